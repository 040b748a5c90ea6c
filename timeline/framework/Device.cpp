/*
 * Reads the store's settings from JSON and answers where a record goes and which logs are wanted.
 * Flag names become bits through ReadFlags, and Logs tests those bits later.
 */
#include "timeline/framework/Device.h"

#include "timeline/framework/Instances.h"

#include <stdexcept>

namespace Ovo {

namespace {

// Joins the named bits with OR, so order and repeats do not matter: Info and Error give 1 | 2 = 3,
// and an empty list gives 0.
std::int32_t ReadFlags(const Json& names, std::initializer_list<std::pair<const char*, std::int32_t>> known)
{
    if (!names.is_array())
        throw std::invalid_argument("flags must be a list of names");
    std::int32_t flags = 0;
    for (const Json& name : names) {
        const std::string text = name.get<std::string>();
        // Kept apart from the bits because OnQuit is 0: a match on it leaves `flags` unchanged and
        // would otherwise look like an unknown name.
        bool found = false;
        for (const auto& [label, bit] : known)
            if (text == label) {
                flags |= bit;
                found = true;
            }
        if (!found)
            throw std::invalid_argument("unknown flag '" + text + "'");
    }
    return flags;
}

} // namespace

std::filesystem::path Device::path(const std::string& /*directory*/) const { return CurrentEngine().DataPath(); }

std::filesystem::path Device::filePath(const std::string& fileName) const { return path(fileDirectory) / fileName; }

// Fields are stored one by one, so a bad saveEvent raises after logType has already been taken
// over.
void Device::ReadAsset(const Json& asset)
{
    if (!asset.is_object())
        throw std::invalid_argument("the Device asset must be a JSON object");
    if (auto found = asset.find("logType"); found != asset.end())
        logType = static_cast<LogType>(ReadFlags(*found, { { "Info", 1 }, { "Error", 2 } }));
    if (auto found = asset.find("saveEvent"); found != asset.end())
        saveEvent = static_cast<SaveEvent>(ReadFlags(*found, { { "OnQuit", 0 }, { "OnPause", 1 } }));
    if (auto found = asset.find("fileDirectory"); found != asset.end())
        fileDirectory = found->get<std::string>();
    if (auto found = asset.find("fileType"); found != asset.end())
        fileType = found->get<std::string>();
}

bool Device::Logs(LogType kind)
{
    const Device* device = instance();
    return device && HasFlag(device->logType, kind);
}

} // namespace Ovo
