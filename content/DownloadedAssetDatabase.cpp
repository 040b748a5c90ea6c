#include "content/DownloadedAssetDatabase.h"

#include "tilegame/model/JsonFields.h"

namespace Velto::Pellora {

namespace {

constexpr auto ITEM_FIELDS = std::tuple {
    JsonField { "url", &DownloadedAssetItem::url },
    JsonField { "localPath", &DownloadedAssetItem::localPath },
    JsonField { "version", &DownloadedAssetItem::version },
    JsonField { "dateCreated", &DownloadedAssetItem::dateCreated },
};

// The map is a JSON object keyed by URL, so the file reads like the index it is.
constexpr auto DATABASE_FIELDS = std::tuple {
    JsonField { "assets", &DownloadedAssetDatabase::assets },
};

} // namespace

void to_json(Json& json, const DownloadedAssetItem& item) { JsonFields::Write(json, item, ITEM_FIELDS); }

void from_json(const Json& json, DownloadedAssetItem& item) { JsonFields::Read(json, item, ITEM_FIELDS, "DownloadedAssetItem"); }

void to_json(Json& json, const DownloadedAssetDatabase& database) { JsonFields::Write(json, database, DATABASE_FIELDS); }

void from_json(const Json& json, DownloadedAssetDatabase& database) { JsonFields::Read(json, database, DATABASE_FIELDS, "DownloadedAssetDatabase"); }

} // namespace Velto::Pellora
