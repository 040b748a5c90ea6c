#pragma once
// One typed store of Ovo::PlayerPrefs: parallel lists of keys and values (position i of Keys
// names position i of Values). A key may stand more than once; each operation says which
// of its entries it touches.

#include "platform/core/Log.h"
#include "timeline/framework/Device.h"
#include "timeline/framework/Errors.h"
#include "timeline/framework/Json.h"
#include "timeline/framework/StringExtensions.h"

#include <string>
#include <vector>

namespace Ovo::PrefsType {

template<typename Value>
struct KeyValuePair {
    std::vector<std::string> Keys;
    std::vector<Value> Values;
    OVO_FIELDS(Keys, Values)

    // Appends the key with `defaultValue` when it is not there yet; otherwise nothing.
    void InitKey(const std::string& key, const Value& defaultValue)
    {
        if (HasKey(key))
            return;
        Keys.push_back(key);
        Values.push_back(defaultValue);
        if (Device::Logs(LogType::Info))
            Velto::Platform::Log::Info(String::format("[PlayerPrefs]Created key [{0}]", key));
    }

    // The value of the key's first entry; KeyNotFoundError when there is none. (A copy, as the
    // booleans' list hands out no references.)
    Value operator[](const std::string& key) const
    {
        for (std::size_t i = 0; i < Keys.size() && i < Values.size(); ++i)
            if (Keys[i] == key)
                return Values[i];
        throw KeyNotFoundError("The given key '" + key + "' was not present in the store");
    }

    // Sets every entry of the key; a missing key is not added.
    void Set(const std::string& key, const Value& value)
    {
        for (std::size_t i = 0; i < Keys.size() && i < Values.size(); ++i)
            if (Keys[i] == key)
                Values[i] = value;
    }

    bool HasKey(const std::string& key) const
    {
        for (const std::string& stored : Keys)
            if (stored == key)
                return true;
        return false;
    }

    // Removes the key's last entry.
    void Delete(const std::string& key)
    {
        for (std::size_t i = Keys.size(); i-- > 0;)
            if (Keys[i] == key) {
                Keys.erase(Keys.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < Values.size())
                    Values.erase(Values.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    void Clear()
    {
        Keys.clear();
        Values.clear();
    }
};

} // namespace Ovo::PrefsType
