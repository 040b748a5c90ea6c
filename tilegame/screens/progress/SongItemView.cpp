/*
 * Fills a song row from its model and the stored best scores, and passes taps on to the callbacks
 * its owner sets. RefreshItemView is the full refresh: RefreshView writes the texts and switches
 * the locked and unlocked groups, then the marks follow from that state. Parts are reached through
 * handles and skipped when absent, so a reduced layout runs the same code.
 */
#include "tilegame/screens/progress/SongItemView.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Toggle.h"
#include "progression/HighScoreManager.h"
#include "progression/SongNames.h"
#include "tilegame/screens/progress/SongPlay.h"

namespace Velto::Pellora {

using namespace Platform;

namespace {

void SetShown(GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// Switches every mark's object on, since HideMarks may have switched it off, and lights the first
// `lit` of them: with 2 of 3, indexes 0 and 1 light up and index 2 shows its off look.
void ShowMarks(std::vector<Handle<ToggleMark>>& marks, std::int32_t lit)
{
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (ToggleMark* mark = marks[i].Get()) {
            mark->GetGameObject().SetActive(true);
            mark->SetIsOn(static_cast<std::int32_t>(i) + 1 <= lit);
        }
}

void HideMarks(std::vector<Handle<ToggleMark>>& marks)
{
    for (Handle<ToggleMark>& mark : marks)
        if (ToggleMark* shown = mark.Get())
            shown->GetGameObject().SetActive(false);
}

} // namespace

void SongItemView::RefreshView()
{
    if (Label* author = lbAuthor.Get())
        author->text = ShownAuthor(GetEngine(), model);
    if (Label* title = lbSongTitle.Get())
        title->text = ShownTitle(GetEngine(), model);
    if (Label* number = lbIndex.Get())
        number->text = std::to_string(index);

    const bool playable = IsSongPlayable(model);
    SetShown(lockedGroup.Get(), !playable);
    SetShown(unlockedGroup.Get(), playable);
    if (!playable) {
        const std::int32_t stars = HighScoreManager::Instance().TotalStars();
        // A negative starsToUnlock leaves the text empty. Otherwise the difference goes before the
        // localized words: 50 needed with 42 owned puts 8 there.
        if (Label* missing = lblDeficientStar.Get())
            missing->text = model.starsToUnlock < 0
                ? std::string()
                : std::to_string(model.starsToUnlock - stars) + Localization::Of(GetEngine()).Get("deficientstarunlocksongs");
        if (Label* price = priceRuby.Get())
            price->text = "x " + std::to_string(model.pricePrimary);
    }

    switch (model.type) {
    case SongItemType::Normal:
        SetShown(bannerHot.Get(), false);
        SetShown(bannerNew.Get(), false);
        break;
    case SongItemType::Hot:
        SetShown(bannerHot.Get(), true);
        SetShown(bannerNew.Get(), false);
        break;
    case SongItemType::New:
        SetShown(bannerHot.Get(), false);
        SetShown(bannerNew.Get(), true);
        break;
    // Any other type leaves both banners as they were.
    default: break;
    }
}

void SongItemView::RefreshItemView()
{
    if (!hasModel || !GetGameObject().ActiveInHierarchy())
        return;
    RefreshView();
    // Reads the state RefreshView has just set, so it must come after that call. A layout without
    // a locked group goes on to show marks even for a song that is not playable.
    if (const GameObject* locked = lockedGroup.Get(); locked && locked->ActiveSelf()) {
        HideMarks(starImages);
        return;
    }
    const HighScoreManager& scores = HighScoreManager::Instance();
    // Crowns take the place of stars: a song with even one crown shows the crown row alone.
    if (const std::int32_t crowns = scores.GetHighScore(model.storeID, ScoreType::Crown); crowns > 0)
        SetNumCrowns(crowns);
    else
        SetNumStars(scores.GetHighScore(model.storeID, ScoreType::Star));
}

void SongItemView::SetTitle(const std::string& title)
{
    if (Label* label = lbSongTitle.Get())
        label->text = title;
}

void SongItemView::SetNumStars(std::int32_t stars)
{
    ShowMarks(starImages, stars);
    HideMarks(crownImages);
}

void SongItemView::SetNumCrowns(std::int32_t crowns)
{
    ShowMarks(crownImages, crowns);
    HideMarks(starImages);
}

void SongItemView::OnSongItemClicked()
{
    // A locked row says what opens it rather than doing nothing.
    if (hasModel && lockedGroup && !IsSongPlayable(model)) {
        ShowLockedSongHint(*this);
        return;
    }
    // The callback is tested first because calling an empty std::function throws.
    if (OnSongSelected && hasModel)
        OnSongSelected(model);
}

void SongItemView::OnSongBuyItemClicked()
{
    if (OnTryToBuySong && hasModel)
        OnTryToBuySong(*this);
}

} // namespace Velto::Pellora
