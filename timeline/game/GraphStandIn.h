/*
 * Evaluates a curve of straight lines between keys, held flat before the first key and after the
 * last; without keys it is 0. Keys must come in ascending time, as nothing here sorts them.
 */
#pragma once
// TEMPORARY: stands in for the engine animation curve until it lands in platform/.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace Ovo {

class Graph {
public:
    struct Key {
        float time;
        float value;
    };
    Graph() = default;
    explicit Graph(std::vector<Key> k) : keys(std::move(k)) {}
    static Graph Constant(float value) { return Graph({ { 0, value } }); }
    float Evaluate(float t) const
    {
        if (keys.empty())
            return 0;
        if (!(t > keys.front().time))
            return keys.front().value;
        // Finds the first key later than t and blends from the one before: keys (0, 0) and (2, 10)
        // give 2.5 at 0.5.
        for (std::size_t i = 1; i < keys.size(); ++i)
            if (t < keys[i].time)
                return keys[i - 1].value + (keys[i].value - keys[i - 1].value) * (t - keys[i - 1].time) / (keys[i].time - keys[i - 1].time);
        return keys.back().value;
    }

private:
    std::vector<Key> keys;
};

inline Graph GraphFromJson(const nlohmann::json& json)
{
    std::vector<Graph::Key> keys;
    for (const auto& key : json.at("keys"))
        keys.push_back({ key.at("time").get<float>(), key.at("value").get<float>() });
    return Graph(keys);
}

} // namespace Ovo
