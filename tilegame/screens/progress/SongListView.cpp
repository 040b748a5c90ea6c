/*
 * Turns the store's catalog into numbered rows of a recycling scroll list. RefreshSongList sets up
 * the rows once, takes the songs again when the store's version has changed, and sets the row
 * range. The list then calls OnSongItemNeedInitialized to fill a row, which becomes either a song
 * or a house card. Row numbers run downwards from 0 as 0, -1, -2, so the code works with their
 * negation. Taps come back through the callbacks set in Bind and go on to the shared rules in
 * SongPlay.
 */
#include "tilegame/screens/progress/SongListView.h"

#include "content/GameManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/ScrollList.h"
#include "progression/SongNames.h"
#include "tilegame/screens/progress/SongItemView.h"
#include "tilegame/screens/progress/SongPlay.h"

#include <algorithm>

namespace Velto::Pellora {

using namespace Platform;

// Puts the index in the upper 32 bits and the generation in the lower, so index 3 with generation
// 2 gives 0x300000002. Objects that share an index but differ in generation get different keys.
std::uint64_t SongListView::RowKey(const GameObject& row) { return (static_cast<std::uint64_t>(row.Id().index) << 32) | row.Id().generation; }

std::vector<SongDataModel> SongListView::AllSongs(const StoreDataModel& store)
{
    std::vector<SongDataModel> songs;
    for (const auto* part : { &store.listAllSongs, &store.listHotSongs, &store.listNewSongs })
        songs.insert(songs.end(), part->begin(), part->end());
    // The three parts are joined and then ordered by ID. The stable sort keeps songs with equal
    // IDs in the order all, hot, new, and a song present in two parts appears twice.
    std::stable_sort(songs.begin(), songs.end(), [](const SongDataModel& a, const SongDataModel& b) { return a.ID < b.ID; });
    return songs;
}

std::pair<int, int> SongListView::AdvertRows(const std::vector<int>& indexNativeAds)
{
    // The first card stands at row a0 - 1, the second at row a1; a missing entry (or one that
    // would fall above the list) gives no card.
    const int first = !indexNativeAds.empty() && indexNativeAds[0] >= 1 ? indexNativeAds[0] - 1 : -1;
    // The two entries count differently: { 5, 12 } gives rows 4 and 12. A second entry that lands
    // on the first card's row is dropped, so that row is not counted as two adverts.
    const int second = indexNativeAds.size() > 1 && indexNativeAds[1] >= 0 && indexNativeAds[1] != first ? indexNativeAds[1] : -1;
    return { first, second };
}

// Sets the guard again that StartSongFromList clears when a song starts; without this, no song
// would start after the view is enabled again.
void SongListView::OnEnable() { shouldProcessSongItemClick = true; }

void SongListView::Bind(SongItemView& item)
{
    // The callbacks hold a handle instead of a bare pointer, so a row that calls after this view
    // is gone does nothing.
    const Handle<SongListView> self(this);
    item.OnSongSelected = [self](const SongDataModel& song) {
        if (SongListView* list = self.Get())
            list->OnSongItemClicked(song);
    };
    item.OnTryToBuySong = [self](SongItemView& row) {
        if (SongListView* list = self.Get())
            list->OnTryToBuySong(row);
    };
}

void SongListView::Initialize()
{
    if (isInitialized)
        return;
    // The setup runs once, so itemScrollList must be set before the first refresh: later calls
    // return above.
    isInitialized = true;
    lastViewStoreVersion = 0;
    ScrollList* list = itemScrollList.Get();
    if (!list)
        return;
    const Handle<SongListView> self(this);
    list->SetupNumbered(&SongListView::BuildRow, [self](GameObject& row, int slot, int rowNumber) {
        if (SongListView* view = self.Get())
            view->OnSongItemNeedInitialized(row, slot, rowNumber);
    });
    list->PrepareRows();
    // Binds the rows that exist after PrepareRows. A row that is not in the map yet is bound when
    // it is first filled.
    for (GameObject* row : list->RowObjects()) {
        GameObject* song = row->Find("Song");
        SongItemView* item = song ? song->GetComponent<SongItemView>() : nullptr;
        if (!item)
            continue;
        Bind(*item);
        currentItemList[RowKey(*row)] = item;
        listSongItemViews.emplace_back(item);
    }
}

void SongListView::RefreshSongList(const StoreDataModel& store)
{
    Initialize();
    // A catalog not yet versioned is still shown the first time, so a list is never blank.
    if (store.version != lastViewStoreVersion || listSongData.empty()) {
        std::vector<SongDataModel> songs = AllSongs(store);
        // Returning here keeps the old songs and leaves the version unrecorded, so the next
        // refresh tries again.
        if (songs.empty()) {
            if (GameManager::Instance().printDebug)
                Log::Info("Song list is empty, can't produce list song");
            return;
        }
        listSongData = std::move(songs);
        lastViewStoreVersion = store.version;
    }
    const auto [first, second] = AdvertRows(GameManager::Instance().GameConfigs().indexNativeAds);
    const int adverts = (first >= 0 ? 1 : 0) + (second >= 0 ? 1 : 0);
    // The lowest row number, with 0 as the highest. 20 songs and 2 adverts give 1 - 20 - 2 = -21,
    // so rows 0 to -21 make 22 in all.
    limmitItemScroll = 1 - static_cast<int>(listSongData.size()) - adverts;
    if (ScrollList* list = itemScrollList.Get())
        list->SetRowNumberRange(limmitItemScroll, 0);
    // Redraws the bound rows even when the catalog's version is unchanged, since a song can become
    // playable through stars or a purchase without a new catalog.
    for (Handle<SongItemView>& item : listSongItemViews)
        if (SongItemView* view = item.Get())
            view->RefreshItemView();
}

// Fills one row object for a row number. Row objects are reused, so each path has to switch off
// the card the row may have shown before: the song for an advert row, the advert for a song row.
void SongListView::OnSongItemNeedInitialized(GameObject& row, int, int rowNumber)
{
    // The spacer is the list's bottom padding: one row's room below the last row, so the last
    // song can be scrolled clear of the screen's bottom edge.
    if (rowNumber == limmitItemScroll && !isSpawnEmptyObj)
        isSpawnEmptyObj = true;
    const int r = -rowNumber;
    const auto [first, second] = AdvertRows(GameManager::Instance().GameConfigs().indexNativeAds);
    GameObject* song = row.Find("Song");
    GameObject* advert = row.Find("Advert");
    if (r == first || r == second) {
        (r == first ? isSpawnAdsFirst : isSpawnAdsLast) = true;
        if (song)
            song->SetActive(false);
        ShowAdvert(row, r);
        return;
    }
    if (advert)
        advert->SetActive(false);
    if (song)
        song->SetActive(true);
    // Takes off the adverts standing above this row to get the song's place in listSongData. With
    // adverts at rows 4 and 12, row 3 shows song 3, row 5 shows song 4 and row 13 shows song 11.
    const int d = r - (first >= 0 && r > first ? 1 : 0) - (second >= 0 && r > second ? 1 : 0);
    // The lookup adds an empty entry for a row object not met before, which the block below fills
    // and binds.
    Handle<SongItemView>& entry = currentItemList[RowKey(row)];
    if (!entry.Get() && song)
        if (SongItemView* found = song->GetComponent<SongItemView>()) {
            Bind(*found);
            entry = found;
            listSongItemViews.emplace_back(found);
        }
    SongItemView* item = entry.Get();
    if (!item)
        return;
    // Numbers shown to the player start at 1 and skip the adverts, since d no longer counts them.
    item->SetIndex(d + 1);
    const int count = static_cast<int>(listSongData.size());
    if (d < 0 || d >= count) {
        Log::Info("Index for song: " + std::to_string(d) + " total data count: " + std::to_string(count));
        return;
    }
    item->SetModel(listSongData[static_cast<std::size_t>(d)]);
    item->RefreshItemView();
}

void SongListView::ShowAdvert(GameObject& row, int advertRow)
{
    GameObject* advert = row.Find("Advert");
    if (!advert || listSongData.empty())
        return;
    advert->SetActive(true);
    // The house card points at a song the player has yet to open, else at one further down.
    const SongDataModel* pick = nullptr;
    // The first locked song in ID order is taken, so both house cards name the same song while one
    // is locked.
    for (const SongDataModel& song : listSongData)
        if (!IsSongPlayable(song)) {
            pick = &song;
            break;
        }
    if (!pick)
        pick = &listSongData[static_cast<std::size_t>(advertRow) % listSongData.size()];
    if (GameObject* name = advert->Find("Name"))
        if (Label* label = name->GetComponent<Label>())
            label->text = ShownTitle(GetEngine(), *pick) + " \u2013 " + ShownAuthor(GetEngine(), *pick);
}

// The guard goes by reference, so a start clears it here, while a tap refused for lack of lives or
// a locked song leaves it set.
void SongListView::OnSongItemClicked(const SongDataModel& song) { StartSongFromList(song, shouldProcessSongItemClick, "SONG LIST"); }

void SongListView::OnTryToBuySong(SongItemView& item) { TryToBuySong(item); }

} // namespace Velto::Pellora
