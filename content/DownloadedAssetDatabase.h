#pragma once
// The index of the download cache: one entry per URL fetched through AssetDownloader, naming
// the stored copy and the version it was fetched for. AssetDownloader owns the one instance
// for the life of the app and keeps it in a protected file of the writable folder.

#include "tilegame/model/Json.h"

#include <cstdint>
#include <map>
#include <string>

namespace Velto::Pellora {

struct DownloadedAssetItem {
    std::string url;                // where it was downloaded from; the index key
    std::string localPath;          // full path of the stored copy
    int version { 0 };              // the version the caller asked for
    std::int64_t dateCreated { 0 }; // when it was stored, Unix seconds (UTC)

    bool operator==(const DownloadedAssetItem&) const = default;
};

struct DownloadedAssetDatabase {
    std::map<std::string, DownloadedAssetItem> assets; // URL -> entry

    bool operator==(const DownloadedAssetDatabase&) const = default;
};

void to_json(Json& json, const DownloadedAssetItem& item);
void from_json(const Json& json, DownloadedAssetItem& item);
void to_json(Json& json, const DownloadedAssetDatabase& database);
void from_json(const Json& json, DownloadedAssetDatabase& database);

} // namespace Velto::Pellora
