#include "content/DownloadedAssetDatabase.h"

namespace Velto::Pellora {

void to_json(Json& json, const DownloadedAssetItem& item)
{
    json = Json::object();
    json["url"] = item.url;
    json["localPath"] = item.localPath;
    json["version"] = item.version;
    json["dateCreated"] = item.dateCreated;
}

void from_json(const Json& json, DownloadedAssetItem& item)
{
    ExpectObject(json, "DownloadedAssetItem");
    ReadMember(json, "url", item.url);
    ReadMember(json, "localPath", item.localPath);
    ReadMember(json, "version", item.version);
    ReadMember(json, "dateCreated", item.dateCreated);
}

// The map is a JSON object keyed by URL, so the file reads like the index it is.
void to_json(Json& json, const DownloadedAssetDatabase& database)
{
    json = Json::object();
    Json assets = Json::object();
    for (const auto& [url, item] : database.assets)
        assets[url] = item;
    json["assets"] = std::move(assets);
}

void from_json(const Json& json, DownloadedAssetDatabase& database)
{
    ExpectObject(json, "DownloadedAssetDatabase");
    database.assets.clear();
    auto it = json.find("assets");
    if (it == json.end())
        return;
    ExpectObject(*it, "assets");
    for (const auto& [url, entry] : it->items())
        database.assets[url] = entry.get<DownloadedAssetItem>();
}

} // namespace Velto::Pellora
