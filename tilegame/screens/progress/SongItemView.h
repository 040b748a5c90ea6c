#pragma once
// One song's row: title, author, position number, star or crown marks, a hot or new banner and,
// while the song is locked, the stars still missing and its price in diamonds with a buy button.
// The song list, the unlock pop-up and the result screen show songs with it. Lives with its row
// object; the parts it shows are the row's children, any of which a layout may leave out.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "tilegame/model/SongDataModel.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Velto::Platform {
class GameObject;
class Label;
class ToggleMark;
} // namespace Velto::Platform

namespace Velto::Pellora {

class SongItemView final : public Platform::Component {
public:
    // Tall enough for a locked song's two lines of missing stars over its buy button at 150 % text.
    static constexpr float ROW_HEIGHT = 128;
    static constexpr float ROW_SPACING = 12;

    enum class Parts { Full, ResultPanel };
    // A row of the theme's look under `parent`; ResultPanel leaves out the number and the lock.
    static SongItemView& Build(Platform::GameObject& parent, Parts parts = Parts::Full);

    Platform::Handle<Platform::Label> lbSongTitle;
    Platform::Handle<Platform::Label> lbAuthor;
    Platform::Handle<Platform::Label> lbIndex;
    std::vector<Platform::Handle<Platform::ToggleMark>> starImages;
    std::vector<Platform::Handle<Platform::ToggleMark>> crownImages;
    Platform::Handle<Platform::GameObject> bannerHot;
    Platform::Handle<Platform::GameObject> bannerNew;
    Platform::Handle<Platform::GameObject> lockedGroup;
    Platform::Handle<Platform::GameObject> unlockedGroup;
    Platform::Handle<Platform::Label> lblDeficientStar;
    Platform::Handle<Platform::Label> priceRuby;

    std::function<void(const SongDataModel&)> OnSongSelected;
    std::function<void(SongItemView&)> OnTryToBuySong;

    const SongDataModel& Model() const { return model; }
    void SetModel(SongDataModel song)
    {
        model = std::move(song);
        hasModel = true;
    }
    bool HasModel() const { return hasModel; }
    std::int32_t Index() const { return index; }
    void SetIndex(std::int32_t value) { index = value; }

    void RefreshView();
    // RefreshView and the marks; only for an item that has a song and is shown.
    void RefreshItemView();
    void SetTitle(const std::string& title);
    void SetNumStars(std::int32_t stars);
    void SetNumCrowns(std::int32_t crowns);

    // The row's button and its buy button.
    void OnSongItemClicked();
    void OnSongBuyItemClicked();

    const char* TypeName() const override { return "SongItemView"; }

private:
    SongDataModel model;
    bool hasModel { false };
    std::int32_t index { 0 };
};

} // namespace Velto::Pellora
