#pragma once
// The engine's key-value preferences (int, float and string values), kept in one JSON file in
// the data folder. Changes are kept in memory until Save(); the engine saves on quit.

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace Velto::Platform {

class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value) { values[key] = value; }
    void SetFloat(const std::string& key, float value) { values[key] = value; }
    void SetString(const std::string& key, const std::string& value) { values[key] = value; }
    bool HasKey(const std::string& key) const { return values.contains(key); }
    void DeleteKey(const std::string& key) { values.erase(key); }
    void DeleteAll() { values = nlohmann::json::object(); }
    bool Save() const;

private:
    std::filesystem::path file;
    nlohmann::json values = nlohmann::json::object();
};

} // namespace Velto::Platform
