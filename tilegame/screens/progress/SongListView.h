#pragma once
// The song list's scroll content: every song of the catalog in the toolkit's recycling scroll
// list, row numbers running from 0 at the top downwards, with the two rows the configuration's
// indexNativeAds names given to house cards (a small card for another song of the catalog;
// the game has no advert network) and one row's room left empty below the last row. A song
// starts at most once per showing of the screen. Lives with the song list screen.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tilegame/model/SongDataModel.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Velto::Platform {
class GameObject;
class ScrollList;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SongItemView;
struct StoreDataModel;

class SongListView final : public Platform::Component {
public:
    Platform::Handle<Platform::ScrollList> itemScrollList;
    std::int32_t lastViewStoreVersion { 0 };
    std::vector<SongDataModel> listSongData;
    std::vector<Platform::Handle<SongItemView>> listSongItemViews;
    std::map<std::uint64_t, Platform::Handle<SongItemView>> currentItemList; // by row object (RowKey)
    std::int32_t limmitItemScroll { 0 };
    bool isSpawnEmptyObj { false };
    bool isSpawnAdsFirst { false };
    bool isSpawnAdsLast { false };

    bool ShouldProcessSongItemClick() const { return shouldProcessSongItemClick; }

    void Initialize();
    void RefreshSongList(const StoreDataModel& store);
    void OnSongItemNeedInitialized(Platform::GameObject& row, int slot, int rowNumber);
    void OnSongItemClicked(const SongDataModel& song);
    void OnTryToBuySong(SongItemView& item);

    // The catalog's songs shown as one list, in catalog order: the catalog keeps its hot and
    // new songs apart from the others.
    static std::vector<SongDataModel> AllSongs(const StoreDataModel& store);
    // The rows of the house cards, from the configuration's indexNativeAds (-1 for none).
    static std::pair<int, int> AdvertRows(const std::vector<int>& indexNativeAds);
    static std::uint64_t RowKey(const Platform::GameObject& row);
    // A row of the list: the song's card, and the house card that stands in an advert row.
    static Platform::GameObject& BuildRow(Platform::GameObject& parent);

    void OnEnable() override;
    const char* TypeName() const override { return "SongListView"; }

private:
    void Bind(SongItemView& item);
    void ShowAdvert(Platform::GameObject& row, int advertRow);

    bool shouldProcessSongItemClick { true };
    bool isInitialized { false };
};

} // namespace Velto::Pellora
