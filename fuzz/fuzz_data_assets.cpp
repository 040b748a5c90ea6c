// Any bytes as the data assets a player can reach in the assets folder: the timeline game's
// "GameConfig", the entries of its "Pool", and the tile game's configuration record. Each must end in a value or its documented error, never a crash,
// a conversion out of range or an allocation without bound.

#include "content/GameConfigModel.h"
#include "platform/core/JsonDepth.h"
#include "platform/core/Log.h"
#include "tilegame/model/LenientJson.h"
#include "timeline/framework/Pool.h"
#include "timeline/game/GameConfig.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ::GameConfig config = ::GameConfig::FromJson(text);
        for (const ::Music& music : config.levelManager.musics)
            (void)music.graph.Evaluate(0.5f);
    } catch (const ::GameConfigError&) {
    }
    const auto pool = Velto::Platform::ParseJsonOrDiscarded<Ovo::Json>(text);
    if (pool.is_object() && pool.contains("initData")) {
        try {
            std::vector<Ovo::PoolData> entries;
            Ovo::FromJson(pool.at("initData"), entries);
        } catch (const nlohmann::json::exception&) {
        }
    }
    const Velto::Pellora::Json tree = Velto::Pellora::LenientJson::Parse(text);
    if (!tree.is_discarded())
        (void)Velto::Pellora::GameConfigModel::FromJson(tree);
    return 0;
}
