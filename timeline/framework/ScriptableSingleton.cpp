/*
 * Fetches an asset's text from the current engine's resources and parses it; missing or unparsable
 * text ends as a log line and nullopt.
 */
#include "timeline/framework/ScriptableSingleton.h"

namespace Ovo::Detail {

std::optional<Json> LoadDataAssetJson(const std::string& resourceName)
{
    std::optional<std::string> text = CurrentEngine().GetResources().LoadDataAsset(resourceName);
    if (!text) {
        Velto::Platform::Log::Warning("The data asset '" + resourceName + "' is not among the resources");
        return std::nullopt;
    }
    try {
        // Checked before parsing, so over-deep text never reaches the parser; the throw lands in
        // the catch below.
        if (!Velto::Platform::JsonDepthWithin(*text))
            throw std::invalid_argument("it nests too deep");
        return Json::parse(*text);
    } catch (const std::exception& error) {
        Velto::Platform::Log::Error("The data asset '" + resourceName + "' is damaged: " + error.what());
        return std::nullopt;
    }
}

} // namespace Ovo::Detail
