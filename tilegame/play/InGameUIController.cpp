/*
 * Runs the track of the game screen: notes stand still, the camera climbs past them, and touches,
 * keys and misses are judged against the first clickable note. Input goes through the finger table
 * to a phase handler, while ProcessUpdate moves the view, finds misses or presses notes by itself,
 * fills long notes and trades finished notes for new rows. Both paths share listNoteActive, whose
 * bottom-to-top order decides which note is next, and cacheDeltaMove, which turns camera movement
 * into hold progress. Setup must run before play, and ResetForNewGame before a further run on the
 * same screen.
 */
#include "tilegame/play/InGameUIController.h"

#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Singleton.h"
#include "platform/midiin/MidiInput.h"
#include "platform/tween/Tweening.h"
#include "tilegame/play/NoteBonus.h"
#include "tilegame/play/NoteDie.h"
#include "tilegame/play/NoteMulti.h"
#include "tilegame/play/NoteSimple.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/NoteTouchEffect.h"
#include "tilegame/play/PelloraGamePlay.h"
#include "tilegame/play/RunServices.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Velto::Pellora {

using Platform::Vec2;
using Platform::Vec3;
using State = PelloraGamePlay::GameState;

namespace {

constexpr float RAY_LENGTH = 100.0f;
constexpr float WRONG_TAP_PAUSE_SECONDS = 0.4f;
constexpr float GAME_OVER_MOVE_SECONDS = 0.5f;
constexpr float WRONG_TAP_SETTLE_SECONDS = 0.8f;
constexpr float MISS_SETTLE_SECONDS = 0.4f;
constexpr float BLINK_SECONDS = 0.1f;
// An even count, since odd changes hide the note and even ones show it: the eighth leaves it
// visible. At 0.1 s a change the blink lasts 0.8 s.
constexpr int BLINK_CHANGES = 8;
constexpr float BLINK_WAIT_SECONDS = 0.5f;
// How far beyond the left edge of the view the unused glows are parked, in the camera's units.
constexpr float PARKED_GLOW_MARGIN = 300.0f;

// Object names are matched without regard to case, the way the hit test names them.
bool NameContains(std::string_view name, std::string_view part)
{
    if (part.size() > name.size())
        return false;
    for (std::size_t start = 0; start + part.size() <= name.size(); ++start) {
        std::size_t i = 0;
        // Only the name is lowered, so part must be given in lower case: "simple_" matches
        // "Simple_3", but "Simple_" would match nothing.
        while (i < part.size() && std::tolower(static_cast<unsigned char>(name[start + i])) == part[i])
            ++i;
        if (i == part.size())
            return true;
    }
    return false;
}

// Continue is not a moving state: the run then waits for a tap, so holds earn nothing and a
// background tap is no mistake.
bool IsRunMoving(State state) { return state == State::Playing || state == State::AutoPlay; }

float TrackY(const NoteSimple& note) { return note.GetTransform().LocalPosition().y; }

} // namespace

InGameUIController* InGameUIController::Instance() { return Platform::Singleton<InGameUIController>::Existing(); }

void InGameUIController::Awake()
{
    const Vec2 screen = GetEngine().ScreenSize();
    // A screen wider than the track's own shape sees the track at that shape, centred.
    screenRatioCurrent = std::min(screen.y > 0 ? screen.x / screen.y : screenRatioDefault, screenRatioDefault);
    // Never below 1, because the ratio is capped at the default. A 9:16 screen gives 0.5625 /
    // 0.5625 = 1; a taller one with ratio 0.45 gives 1.25.
    scale = screenRatioDefault / screenRatioCurrent;
    // Room is taken up front so that placing notes during play seldom has to reallocate.
    listNoteActive.reserve(200);
    listBonusTiles.reserve(8);
    recycleScratch.reserve(200);
    dicTouch.reserve(TouchCoverTable::CAPACITY);
    playKeys.SetBindings(PlayKeys::Bindings(GetEngine().Prefs()));
}

void InGameUIController::Setup(PelloraGamePlay& runController)
{
    gameplay = &runController;
    noteTouchEffect.Setup(noteCamera, templates.touchEffect);
    // Made new, never taken from the pool being filled, so each pool ends up holding them all.
    for (int i = 0; i < maxCacheDefault; ++i) {
        NoteSimple& simple = MakeSimple();
        // The name is more than a label: OnTouchBegan tells ordinary from long notes by "simple_"
        // and "multi_" in it. The "_buffer" names given by the makers match as well.
        simple.GetGameObject().SetName("simple_" + std::to_string(i));
        poolNoteSimple.Push(&simple);
        NoteMulti& multi = MakeMulti();
        multi.GetGameObject().SetName("multi_" + std::to_string(i));
        poolNoteMulti.Push(&multi);
    }
    if (NoteStart* start = startObj.Get()) {
        start->controller = this;
        // The start tile joins the track with its scale set to 1, so its position and size count
        // in track units like those of the notes.
        start->GetGameObject().SetParent(lineRoot.Get(), Platform::Reparent::KeepLocalPosition);
        start->GetTransform().SetLocalScale({ 1, 1, 1 });
        // The remainder keeps the column in range even if the random upper bound were ever
        // returned. Column 2 puts the tile's left edge at 544.
        const int column = runController.Random().Range(0, PelloraGamePlay::TILE_COLUMN) % PelloraGamePlay::TILE_COLUMN;
        start->GetTransform().SetLocalPosition({ tileWidth * static_cast<float>(column), 0, 0 });
    }
}

NoteSimple& InGameUIController::TakeSimple()
{
    if (NoteSimple* pooled = poolNoteSimple.Take())
        return *pooled;
    return MakeSimple();
}

NoteSimple& InGameUIController::MakeSimple()
{
    // Both are checked before the maker is called, since it needs a parent to build under. A scene
    // set up without them stops here with a clear message.
    if (!templates.simple || !poolRoot)
        throw std::logic_error("The note controller has no template for ordinary notes");
    NoteSimple& made = templates.simple(*poolRoot.Get());
    made.GetGameObject().SetName("simple_buffer");
    made.controller = this;
    made.poolRoot = poolRoot;
    return made;
}

NoteMulti& InGameUIController::TakeMulti()
{
    if (NoteMulti* pooled = poolNoteMulti.Take())
        return *pooled;
    return MakeMulti();
}

NoteMulti& InGameUIController::MakeMulti()
{
    if (!templates.multi || !poolRoot)
        throw std::logic_error("The note controller has no template for long notes");
    NoteMulti& made = templates.multi(*poolRoot.Get());
    made.GetGameObject().SetName("multi_buffer");
    made.controller = this;
    made.poolRoot = poolRoot;
    // PushToPool and the hold code cast to NoteMulti on the strength of this flag alone, so a long
    // note must carry it from the start.
    made.isLongNote = true;
    return made;
}

// Does not take the note off listNoteActive; the caller must, or the track would go on judging a
// note that lies in the pool.
void InGameUIController::PushToPool(NoteSimple& note)
{
    if (note.isLongNote) {
        auto& multi = static_cast<NoteMulti&>(note);
        // The glow is given back before the reset, so it does not stay tied to a note that is
        // about to serve another row.
        noteTouchEffect.Release(multi);
        multi.Reset();
        poolNoteMulti.Push(&multi);
    } else {
        note.Reset();
        poolNoteSimple.Push(&note);
    }
}

// The note is handed the address of data, so the tile must stay where it is for as long as the
// note is on the track.
void InGameUIController::CreateNewNote(TileData& data, Vec3 spawnPos, int tileIndex, int column, int height, bool withBonusTile, BonusType bonusType)
{
    NoteSimple* note = nullptr;
    if (data.type == TileType::LongNote) {
        NoteMulti& multi = TakeMulti();
        multi.SetupLong(&data, spawnPos, tileIndex, column, height);
        note = &multi;
    } else {
        NoteSimple& simple = TakeSimple();
        simple.Setup(&data, spawnPos, tileIndex, column, height);
        note = &simple;
    }
    // A note may stand in the list once, and at the end: the judging and the early exits of the
    // loops depend on placement order.
    std::erase(listNoteActive, note);
    listNoteActive.push_back(note);

    // The bonus shares the row's tile and height but has its own list, so it can neither be missed
    // nor be the next note to tap.
    if (withBonusTile && templates.bonus && lineRoot) {
        NoteBonus& bonus = templates.bonus(*lineRoot.Get());
        bonus.GetGameObject().SetName("bonus");
        bonus.controller = this;
        bonus.poolRoot = poolRoot;
        bonus.isLongNote = false;
        bonus.isBonus = true;
        bonus.bonusType = bonusType;
        // Two columns away from the note, to the left if there is room: columns 0, 1, 2, 3 give 2,
        // 3, 0, 1.
        const int bonusColumn = column - 2 >= 0 ? column - 2 : column + 2;
        bonus.Setup(&data, spawnPos, tileIndex, bonusColumn, height);
        listBonusTiles.push_back(&bonus);
    }
}

void InGameUIController::ClearTrack()
{
    // Stopped first, since a game-over sequence works on the notes that are about to leave and
    // would end by reporting to the run.
    gameOverSequence.Stop();
    for (NoteSimple* note : listNoteActive)
        PushToPool(*note);
    listNoteActive.clear();
    // Bonus tiles have no pool; they are made for their row and destroyed here.
    for (NoteBonus* bonus : listBonusTiles)
        GetEngine().Destroy(bonus->GetGameObject());
    listBonusTiles.clear();
    // The held notes have just gone back to the pool, so a finger still down must not go on
    // filling them.
    dicTouch.clear();
}

void InGameUIController::ResetForNewGame()
{
    // A game-over sequence of the last run must not end the new one.
    cameraMove.Kill();
    if (Platform::Camera* camera = noteCamera.Get())
        camera->GetTransform().SetLocalPosition({ 0, 0, 0 });
    // Cleared so that a hold cannot be credited with the last movement of the previous run.
    oldPos = newPos = cacheDeltaMove = {};
    if (NoteStart* start = startObj.Get()) {
        // PlayAutoGame hides the start tile and a played run may leave it faded or finished, so
        // its whole state is put back.
        start->GetGameObject().SetActive(true);
        start->StopFaceFade();
        start->SetFaceAlpha(1);
        start->isClickable = true;
        start->isFinish = false;
    }
    ClearTrack();
    gameStarted = false;
    dicTouchCover.Clear();
    // The screen is kept between runs; keys chosen in the settings meanwhile count from this run.
    playKeys.SetBindings(PlayKeys::Bindings(GetEngine().Prefs()));
    // Half a view left of the centre plus the margin: a view 1080 wide parks the glows at x =
    // -840.
    float parkX = -PARKED_GLOW_MARGIN;
    if (Platform::Camera* camera = noteCamera.Get())
        parkX -= camera->ViewRect().width * 0.5f;
    noteTouchEffect.ReleaseAll(parkX);
}

// --- Touches -------------------------------------------------------------------------------

void InGameUIController::OnProcessInputControl()
{
    if (!canTouch)
        return;
    // Keys come before the finger check because they must work on a frame without any touch.
    JudgeKeys();
    const Platform::Input& input = GetEngine().GetInput();
    if (input.TouchCount() == 0) {
        // Keeps a record for finger 0 while nothing touches the screen; ProcessUpdate passes that
        // record to the notes it presses by itself.
        dicTouchCover.FindOrCreate(0);
        return;
    }
    for (const Platform::Touch& touch : input.Touches()) {
        TouchCover* cover = dicTouchCover.FindOrCreate(touch.fingerId);
        // Without a free record the finger is ignored for this frame.
        if (!cover)
            continue;
        cover->phase = touch.phase;
        cover->position = touch.position;
        ProcessControlTouch(*cover);
    }
}

void InGameUIController::ProcessControlTouch(TouchCover& touch)
{
    // The records above are still kept up to date before the game has started, but nothing is
    // judged.
    if (!gameStarted)
        return;
    switch (touch.phase) {
    case Platform::TouchPhase::Moved:
    case Platform::TouchPhase::Stationary: OnHoldTouch(touch); break;
    case Platform::TouchPhase::Ended:
    case Platform::TouchPhase::Canceled: ResetTouch(touch); break;
    case Platform::TouchPhase::Began: OnTouchBegan(touch); break;
    }
}

void InGameUIController::OnTouchBegan(TouchCover& touch)
{
    Platform::Camera* camera = noteCamera.Get();
    PelloraGamePlay* run = gameplay.Get();
    if (!camera || !run)
        return;
    // The canvas is asked first, so pressing a button lying over the track is never judged as a
    // wrong tap.
    if (const Platform::Camera* canvas = uiCamera.Get())
        if (Platform::Physics2D::OverlapPoint(canvas->ScreenToWorldPoint(touch.position).XY(), canvas->cullingMask))
            return;
    // Two forms of the same point: world coordinates for the physics queries, track coordinates
    // for comparison with note positions.
    const Vec3 world = camera->ScreenToWorldPoint(touch.position);
    const Vec3 track = ScreenToTrack(touch.position);

    if (auto hit = Platform::Physics2D::Raycast(world.XY(), {}, RAY_LENGTH, Platform::LayerBit(NOTES_LAYER))) {
        Platform::GameObject& object = hit.collider->GetGameObject();
        NoteSimple* note = object.GetComponent<NoteSimple>();
        // Enlarged hit areas overlap a little; a touch inside the next note's own area is meant
        // for it, even where a later note's area lies on top.
        if (note && !CanTouchNote(*note) && !dynamic_cast<NoteStart*>(note))
            if (NoteSimple* next = FirstClickable(); next && next->box && next->box->WorldBounds().Contains(world.XY()))
                note = next;
        // Read after the possible swap above, so the branches below go by the note that is meant
        // and not by the object that was hit.
        const std::string& name = note ? note->Name() : object.Name();

        if (run->CurrentGameStage() != State::Playing && NameContains(name, "start"))
            if (NoteStart* start = startObj.Get())
                start->Press(&touch);
        // Read again because pressing the start tile can change the stage, and the rest must
        // follow the new one.
        const State state = run->CurrentGameStage();
        if (state != State::Playing && state != State::Continue && state != State::AutoPlay)
            return;
        // A tap on a note both resumes a continued run and goes on to be judged as a tap on that
        // note.
        if (state == State::Continue)
            run->StartGame();
        if (!note)
            return;
        if (NameContains(name, "simple_")) {
            // A note that is not next yet is left alone: touching it neither scores nor ends the
            // run.
            if (CanTouchNote(*note))
                note->Press(&touch);
        } else if (NameContains(name, "multi_")) {
            if (CanTouchNote(*note) && note->isLongNote) {
                auto& multi = static_cast<NoteMulti&>(*note);
                multi.Press(&touch);
                multi.OnShowUIWhenPress(track);
            }
        } else if (NameContains(name, "bonus")) {
            // A bonus may be taken in any order and is not held, so it gets no finger record.
            note->Press(nullptr);
        }
        return;
    }

    // Reached only when no object on the notes layer was hit, so a tap on a note can never count
    // as a wrong one.
    if (!Platform::Physics2D::Raycast(world.XY(), {}, RAY_LENGTH, Platform::LayerBit(BACKGROUND_LAYER)))
        return;
    const State state = run->CurrentGameStage();
    if (IsRunMoving(state)) {
        // While the run moves, a background tap is a mistake only if it is level with a note but
        // beside it. In Continue it just resumes the run.
        if (CheckGameOver(track))
            GameOverByPressWrong(track);
    } else if (state == State::Continue) {
        run->StartGame();
    }
}

// --- Keys -----------------------------------------------------------------------------------

void InGameUIController::JudgeKeys()
{
    const Platform::MidiInput* midi = Platform::MidiInput::Find(GetEngine());
    // keyTouches is filled anew with this frame's keys; without a MIDI input the null leaves the
    // ordinary keys to be read alone.
    playKeys.Read(GetEngine().GetInput(), midi ? &midi->NotesThisFrame() : nullptr, keyTouches);
    for (const PlayKeys::KeyTouch& key : keyTouches)
        JudgeKeyTouch(key);
}

void InGameUIController::JudgeKeyTouch(const PlayKeys::KeyTouch& key)
{
    TouchCover* cover = dicTouchCover.FindOrCreate(key.fingerId);
    if (!cover)
        return;
    cover->phase = key.phase;
    // The place is worked out on the press and then kept for the hold and the release. With no row
    // to play, the record is dropped at once so it does not occupy the table.
    if (key.phase == Platform::TouchPhase::Began && !KeyTouchPoint(key, cover->position)) {
        dicTouchCover.Remove(key.fingerId);
        return;
    }
    ProcessControlTouch(*cover);
    // A key's record goes with its release even before play, so keys never crowd fingers out.
    if (key.phase == Platform::TouchPhase::Ended || key.phase == Platform::TouchPhase::Canceled)
        dicTouchCover.Remove(key.fingerId);
}

bool InGameUIController::KeyTouchPoint(const PlayKeys::KeyTouch& key, Vec2& screen) const
{
    const PelloraGamePlay* run = gameplay.Get();
    const NoteStart* start = startObj.Get();
    // The start tile is the target only while it is visible, clickable and the run is not playing;
    // after that, keys aim at the first clickable note.
    const bool startWaits = start && start->isClickable && start->GetGameObject().ActiveInHierarchy() && run
        && run->CurrentGameStage() != State::Playing;
    const NoteSimple* row = startWaits ? start : (key.startTileOnly ? nullptr : FirstClickable());
    if (!row)
        return false;
    const float foot = TrackY(*row);
    const float height = static_cast<float>(row->height > 0 ? row->height : NoteSimple::NOTE_HEIGHT);
    // The column of the row itself is found from its left edge: x = 544 gives 544 / 272 = 2,
    // rounded so that float error cannot drop it to 1.
    const int column = key.column == PlayKeys::NEXT_TILE_COLUMN || key.startTileOnly
        ? static_cast<int>(std::lround(row->GetTransform().LocalPosition().x / tileWidth))
        : key.column;
    // Where a finger would go: low in the row's ordinary-note height, but on the screen.
    const float half = std::min(static_cast<float>(NoteSimple::NOTE_HEIGHT) / 2, height / 2);
    // For a foot at 1000 and height 480 this is 1240. If the screen starts at 1300 it becomes
    // 1301, and it never passes 1479, just inside the note's top.
    const float y = std::min(std::max(foot + half, ScreenBottomInTrack() + 1), foot + height - 1);
    screen = TrackToScreen({ tileWidth * static_cast<float>(column) + tileWidth / 2, y });
    return true;
}

void InGameUIController::OnHoldTouch(TouchCover& touch)
{
    NoteMulti* note = nullptr;
    for (const HeldNote& held : dicTouch)
        if (held.fingerId == touch.fingerId)
            note = held.note.Get();
    // Fingers that hold no long note, and those whose note is gone, have nothing to fill.
    if (!note)
        return;
    if (note->isMoveComplete) {
        ResetTouch(touch);
        return;
    }
    // The fill follows the moving view; once the run has stopped (lost, paused) a finger that
    // stays down must not go on earning the rest of the note.
    const PelloraGamePlay* run = gameplay.Get();
    if (!run || !IsRunMoving(run->CurrentGameStage()))
        return;
    note->OnKeepTouch();
    // The camera moves in world units and the fill counts track units: a move of 10 at scale 1.25
    // adds 8.
    note->cacheYHeight += cacheDeltaMove.y / scale;
    if (note->cacheYHeight < static_cast<float>(note->height)) {
        note->DrawFill();
    } else {
        // The head is set full before the last drawing, and the release comes after it, so the
        // note is shown complete when it is let go.
        note->SetHeadFull();
        note->DrawFill();
        note->OnReleaseTouch();
    }
}

void InGameUIController::ResetTouch(const TouchCover& touch)
{
    // Copied because touch may be the table's own record, which is removed at the end.
    const int fingerId = touch.fingerId;
    for (std::size_t i = 0; i < dicTouch.size(); ++i) {
        if (dicTouch[i].fingerId != fingerId)
            continue;
        if (NoteMulti* note = dicTouch[i].note.Get()) {
            note->EndHoldEffects();
            noteTouchEffect.Release(*note);
        }
        dicTouch.erase(dicTouch.begin() + static_cast<std::ptrdiff_t>(i));
        // Steps back over the erased entry. At index 0 the unsigned value wraps around and the
        // loop's increment brings it back to 0.
        --i;
    }
    dicTouchCover.Remove(fingerId);
}

void InGameUIController::CacheTouchForNote(const TouchCover& touch, NoteMulti& note)
{
    // One long note per finger: a newly pressed note replaces the one the finger held before.
    for (HeldNote& held : dicTouch)
        if (held.fingerId == touch.fingerId) {
            held.note = NoteRef<NoteMulti>(&note);
            return;
        }
    dicTouch.push_back({ touch.fingerId, NoteRef<NoteMulti>(&note) });
}

void InGameUIController::ShowHoldGlow(NoteMulti& note, Vec2 screenPosition)
{
    Platform::Camera* camera = noteCamera.Get();
    if (!camera)
        return;
    const Vec3 world = camera->ScreenToWorldPoint(screenPosition);
    // Given relative to the camera, so the glow stays under the finger while the view moves up.
    noteTouchEffect.Show(note, world - camera->GetTransform().Position());
}

bool InGameUIController::CheckGameOver(Vec3 track) const
{
    const NoteStart* start = startObj.Get();
    // Taps up to the top of the start tile are never wrong; with the tile at 0 that is 480 and
    // below.
    const float startTop = (start ? TrackY(*start) : 0.0f) + static_cast<float>(NoteSimple::NOTE_HEIGHT);
    if (track.y <= startTop)
        return false;
    const std::size_t count = std::min(WRONG_TAP_LOOKAHEAD, listNoteActive.size());
    for (std::size_t i = 0; i < count; ++i) {
        const NoteSimple& note = *listNoteActive[i];
        const float y = TrackY(note);
        // The first note level with the tap decides. For a note at x = 272, a tap at 300 lies
        // within its column and is forgiven, while one at 600 is past 544 and ends the run.
        if (track.y >= y && track.y <= y + static_cast<float>(note.height)) {
            const float x = note.GetTransform().LocalPosition().x;
            return track.x < x || track.x > x + tileWidth;
        }
    }
    return false; // between rows
}

// --- Moving, misses and recycling ----------------------------------------------------------

void InGameUIController::ProcessUpdate(float speed)
{
    Platform::Camera* camera = noteCamera.Get();
    PelloraGamePlay* run = gameplay.Get();
    if (!camera || !run)
        return;
    Platform::Transform& view = camera->GetTransform();
    oldPos = view.LocalPosition();
    newPos = oldPos + Vec3 { 0, speed * GetEngine().GetTime().smoothDeltaTime, 0 };
    view.SetLocalPosition(newPos);
    cacheDeltaMove = newPos - oldPos;

    // Read after the camera has moved, so misses and recycling are judged by the view of this
    // frame.
    const float bottom = ScreenBottomInTrack();
    const bool listening = run->isListenThisSong;
    for (std::size_t i = 0; i < listNoteActive.size(); ++i) {
        NoteSimple* note = listNoteActive[i];
        if (note->isFinish)
            continue;
        const float y = TrackY(*note);
        // In play a note is missed once its foot plus its allowance is below the edge. In
        // listening it is pressed up to 200 before: with the edge at 1000, a foot at 1150 gives
        // 950 and is pressed.
        const float passLine = listening ? y - AUTO_PRESS_DISTANCE : y + note->GetDistanceAcceptPass();
        // The notes are ordered upwards, so once one has not reached the line the later ones need
        // no look.
        if (passLine >= bottom)
            break;
        if (!listening) {
            // The state changes before the sequence starts, and the early return leaves filling
            // and recycling undone, so the missed note stays on the track to be shown again.
            run->ChangeStatusToGameOver();
            gameOverSequence = StartRoutine(RoutineGameOverByMissing(NoteRef<NoteSimple>(note)));
            return;
        }
        note->Press(dicTouchCover.Find(0));
        // The fill of a long note pressed by itself starts at the note's own foot.
        if (note->isLongNote)
            static_cast<NoteMulti*>(note)->OnShowUIWhenPress({ 0, y, 0 });
    }
    // Fills come before recycling, so a long note gets this frame's movement before it can leave
    // the track.
    FillAutomaticHolds();
    Recycle(bottom);
}

void InGameUIController::FillAutomaticHolds()
{
    for (NoteSimple* note : listNoteActive) {
        if (!note->isLongNote)
            continue;
        auto& multi = static_cast<NoteMulti&>(*note);
        if (!multi.isActiveAuto || multi.isMoveComplete)
            continue;
        multi.cacheYHeight += cacheDeltaMove.y / scale;
        // Tested twice on purpose: the head must be full before the drawing, and the release must
        // follow it.
        if (multi.cacheYHeight >= static_cast<float>(multi.height))
            multi.SetHeadFull();
        multi.DrawFill();
        if (multi.cacheYHeight >= static_cast<float>(multi.height))
            multi.OnReleaseTouch();
    }
}

void InGameUIController::Recycle(float bottom)
{
    recycleScratch.clear();
    for (NoteSimple* note : listNoteActive) {
        if (!note->isFinish)
            continue;
        // With foot 0 and height 480, a note leaves once the screen's edge is above 880. The first
        // finished note still too high ends the search, as those after it stand higher.
        if (TrackY(*note) + static_cast<float>(note->height) + RECYCLE_MARGIN >= bottom)
            break;
        recycleScratch.push_back(note);
    }
    PelloraGamePlay* run = gameplay.Get();
    // Works from the scratch list because both the erasing and the new tile change listNoteActive.
    for (NoteSimple* note : recycleScratch) {
        std::erase(listNoteActive, note);
        // Pooled before the next tile is asked for, so the new row can reuse this very note.
        PushToPool(*note);
        if (run)
            run->GenerateNextTile();
    }
}

// --- Game over -----------------------------------------------------------------------------

void InGameUIController::GameOverByPressWrong(Vec3 track)
{
    RunServices::CountAchievement("totalMiss");
    // The state leaves Playing first, so fingers still down stop earning while the sequence runs.
    if (PelloraGamePlay* run = gameplay.Get())
        run->ChangeStatusToGameOver();
    gameOverSequence = StartRoutine(C_GameOverByPressWrong(track));
}

Platform::Routine InGameUIController::C_GameOverByPressWrong(Vec3 track)
{
    const NoteSimple* row = nullptr;
    for (const NoteSimple* note : listNoteActive)
        if (track.y >= TrackY(*note) && track.y <= TrackY(*note) + static_cast<float>(note->height))
            row = note;
    if (row && templates.wrongTapMarker && lineRoot) {
        NoteDie& marker = templates.wrongTapMarker(*lineRoot.Get());
        // Column of the tap, kept on the track: x = 600 gives 2, and a tap left of the track gives
        // 0.
        const float column = std::clamp(std::floor(track.x / tileWidth), 0.0f, static_cast<float>(PelloraGamePlay::TILE_COLUMN - 1));
        marker.GetTransform().SetLocalPosition({ tileWidth * column, TrackY(*row), 0 });
        // The marker is stretched from the ordinary height to the row's: a row 960 high gives a
        // factor of 2.
        marker.GetTransform().SetLocalScale({ 1, static_cast<float>(row->height) / static_cast<float>(NoteSimple::NOTE_HEIGHT), 1 });
    }
    RunServices::PlayGameOverNote(PIANO_NOTE_GAME_OVER);
    co_await Platform::WaitForSeconds { WRONG_TAP_PAUSE_SECONDS };

    if (listNoteActive.size() > 1) {
        // The note to tap next comes down to the screen's lower edge, so a continue starts there.
        NoteSimple* next = FirstClickable();
        // With no clickable note left, the lowest one on the track is taken and made clickable, so
        // a continued run has a note to begin with.
        if (!next)
            next = listNoteActive.front();
        next->isClickable = true;
        // Track distance turned into a camera move: a foot at 1300 over an edge at 1000, at scale
        // 1.25, raises the view by 375.
        const float distance = (TrackY(*next) - ScreenBottomInTrack()) * scale;
        MoveCamera(distance, GAME_OVER_MOVE_SECONDS);
        co_await Platform::WaitForSeconds { WRONG_TAP_SETTLE_SECONDS };
    }
    // Reported last, after the view has settled; the run is looked up again because time has
    // passed since the sequence began.
    if (PelloraGamePlay* run = gameplay.Get())
        run->ProcessGameOverEvent();
}

Platform::Routine InGameUIController::RoutineGameOverByMissing(NoteRef<NoteSimple> missed)
{
    RunServices::PlayGameOverNote(PIANO_NOTE_GAME_OVER);
    co_await Platform::WaitForSeconds { WRONG_TAP_PAUSE_SECONDS };

    // The view backs down so the missed note shows again above the lower edge.
    const NoteSimple* note = missed.Get();
    // A note is missed when its foot lies this allowance below the edge, so backing down by it
    // brings the foot to about the edge. If the note is gone, an ordinary note's height is used.
    const float distance = (note ? note->GetDistanceAcceptPass() : static_cast<float>(NoteSimple::NOTE_HEIGHT)) * scale;
    MoveCamera(-distance, GAME_OVER_MOVE_SECONDS);
    co_await Platform::WaitForSeconds { MISS_SETTLE_SECONDS };

    // Runs beside this sequence, which waits for part of the blink and then goes on.
    StartRoutine(C_Blink(missed));
    co_await Platform::WaitForSeconds { BLINK_WAIT_SECONDS };

    // The missed note is where a continued run starts.
    if (NoteSimple* again = missed.Get())
        again->isClickable = true;
    if (PelloraGamePlay* run = gameplay.Get())
        run->ProcessGameOverEvent();
}

Platform::Routine InGameUIController::C_Blink(NoteRef<NoteSimple> target)
{
    // A flashing tile is what reduced motion spares: the missed note simply stays in view.
    if (GetEngine().GetAccessibility().reducedMotion)
        co_return;
    for (int change = 1; change <= BLINK_CHANGES; ++change) {
        // Looked up anew at each change, since the note may be gone after a wait.
        if (NoteSimple* note = target.Get())
            note->SetFaceVisible(change % 2 == 0);
        co_await Platform::WaitForSeconds { BLINK_SECONDS };
    }
}

void InGameUIController::MoveCamera(float deltaY, float seconds)
{
    // Two moves at once would both set the camera's height, so the earlier one ends before the new
    // target is taken from the current position.
    cameraMove.Kill();
    if (Platform::Camera* camera = noteCamera.Get()) {
        Platform::GameObject& view = camera->GetGameObject();
        cameraMove = Platform::Tweening::MoveLocalY(view, view.GetTransform().LocalPosition().y + deltaY, seconds).SetEase(Platform::Ease::OutQuad);
    }
}

// --- Queries -------------------------------------------------------------------------------

NoteSimple* InGameUIController::GetLastNoteGenerate() const
{
    if (listNoteActive.empty()) {
        Platform::Log::Warning("Could return last generated note, returning null");
        return nullptr;
    }
    return listNoteActive.back();
}

NoteSimple* InGameUIController::FirstClickable() const
{
    // Placement order makes this the lowest note still to be tapped, which taps, keys and the
    // game-over sequence treat as next.
    for (NoteSimple* note : listNoteActive)
        if (note->isClickable)
            return note;
    return nullptr;
}

NoteSimple* InGameUIController::GetLastNoteCanTouch() const { return FirstClickable(); }

// Compared by address, so it is false for the start tile and for bonus tiles, which are not in the
// active list.
bool InGameUIController::CanTouchNote(const NoteSimple& note) const { return FirstClickable() == &note; }

void InGameUIController::PlayAutoGame()
{
    PelloraGamePlay* run = gameplay.Get();
    if (!run)
        return;
    // Set before the run starts, so the very first update presses notes instead of counting them
    // as missed.
    run->isListenThisSong = true;
    if (NoteStart* start = startObj.Get())
        start->GetGameObject().SetActive(false);
    run->StartGame();
}

// The reference points into scoreTexts, and a later call with a higher score may move the strings,
// so use or copy it at once.
const std::string& InGameUIController::ScoreLabelText(int score)
{
    const auto index = static_cast<std::size_t>(std::max(score, 0));
    // The score is the index: a first call with 5 makes six empty slots and fills the last.
    // Negative scores share the text "+0".
    if (index >= scoreTexts.size())
        scoreTexts.resize(index + 1);
    if (scoreTexts[index].empty()) {
        scoreTexts[index] = '+';
        scoreTexts[index] += std::to_string(index);
    }
    return scoreTexts[index];
}

Vec3 InGameUIController::ScreenToTrack(Vec2 screen) const
{
    const Platform::Camera* camera = noteCamera.Get();
    const Platform::GameObject* track = lineRoot.Get();
    if (!camera || !track)
        return {};
    const Vec3 world = camera->ScreenToWorldPoint(screen);
    const Vec3 origin = track->GetTransform().Position();
    const Vec3 size = track->GetTransform().LossyScale();
    // Removes the track's origin and then its scale: world x 680 with origin 0 and scale 1.25 is
    // track x 544.
    return { (world.x - origin.x) / size.x, (world.y - origin.y) / size.y, 0 };
}

float InGameUIController::ScreenBottomInTrack() const
{
    const Platform::Camera* camera = noteCamera.Get();
    const Platform::GameObject* track = lineRoot.Get();
    if (!camera || !track)
        return 0;
    // The view's y is its lower edge in world units, converted the same way as a touch so that the
    // two can be compared.
    return (camera->ViewRect().y - track->GetTransform().Position().y) / track->GetTransform().LossyScale().y;
}

Vec2 InGameUIController::TrackToScreen(Vec2 point) const
{
    const Platform::Camera* camera = noteCamera.Get();
    const Platform::GameObject* track = lineRoot.Get();
    if (!camera || !track)
        return {};
    const Vec3 origin = track->GetTransform().Position();
    const Vec3 size = track->GetTransform().LossyScale();
    // The reverse of ScreenToTrack: scale first, then origin. KeyTouchPoint uses it so that a
    // key's touch passes through the same hit test as a finger.
    return camera->WorldToScreenPoint({ origin.x + point.x * size.x, origin.y + point.y * size.y, 0 });
}

} // namespace Velto::Pellora
