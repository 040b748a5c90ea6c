#pragma once
// The command line of pellora-content: positional words and "--name value" options. Numbers are
// read whole or refused, so a typo never turns into a silent 0.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velto::Pellora::ContentTool {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Arguments {
public:
    // `argv` after the subcommand. Every option takes a value.
    Arguments(int argc, char** argv, int first);

    const std::vector<std::string>& Positional() const { return positional; }
    std::optional<std::string> Text(const std::string& option) const;
    std::optional<int> Int(const std::string& option) const;
    std::optional<float> Float(const std::string& option) const;
    // A comma-separated list of integers, "0,1".
    std::optional<std::vector<int>> IntList(const std::string& option) const;
    std::optional<std::vector<std::string>> TextList(const std::string& option) const;
    // Refuses options that the subcommand does not know.
    void AllowOnly(const std::vector<std::string>& known) const;

private:
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

int ParseInt(const std::string& text, const std::string& what);
float ParseFloat(const std::string& text, const std::string& what);

} // namespace Velto::Pellora::ContentTool
