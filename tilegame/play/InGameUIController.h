#pragma once
// The note controller of the game screen (one per screen, living with it): it holds the notes
// on the track, moves the view over them, reads the touches, judges every tap, hold and miss,
// and plays the two game-over sequences. It reports to the run controller (PelloraGamePlay)
// and gets new rows from its tile placement.
//
// Geometry: notes stand still on a vertical track in track units (a column is 272 wide, an
// ordinary note 480 high, a note's position is its lower-left corner) under lineRoot, whose
// scale is `scale` world units per track unit. The note camera moves up in world units, so
// its own movement divided by `scale` is track units, and a distance in track units times
// `scale` is a camera move. Touches are turned into track coordinates before any comparison.

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"
#include "tilegame/model/Enums.h"
#include "tilegame/model/TileData.h"
#include "tilegame/play/NotePool.h"
#include "tilegame/play/NoteRef.h"
#include "tilegame/play/NoteTouchEffectManagement.h"
#include "tilegame/play/PlayKeys.h"
#include "tilegame/play/TouchCover.h"

#include <functional>
#include <string>
#include <vector>

namespace Velto::Platform {
class Camera;
}

namespace Velto::Pellora {

class NoteBonus;
class NoteDie;
class NoteMulti;
class NoteSimple;
class NoteStart;
class NoteTouchEffect;
class PelloraGamePlay;

// How the scene makes each kind of note object (the scene's templates). Each maker builds one
// object under the given parent, complete with its look and hit area, and returns its note.
struct NoteTemplates {
    std::function<NoteSimple&(Platform::GameObject& parent)> simple;
    std::function<NoteMulti&(Platform::GameObject& parent)> multi;
    std::function<NoteBonus&(Platform::GameObject& parent)> bonus;
    std::function<NoteDie&(Platform::GameObject& parent)> wrongTapMarker;
    std::function<NoteTouchEffect&(Platform::GameObject& parent)> touchEffect;
};

class InGameUIController final : public Platform::Component {
public:
    static constexpr int PIANO_NOTE_GAME_OVER = 36;
    static constexpr float tileWidth = 272.0f;
    static constexpr int NOTES_LAYER = 11;
    static constexpr int BACKGROUND_LAYER = 12;
    // Notes looked at when deciding whether a tap on the background was level with a note.
    static constexpr std::size_t WRONG_TAP_LOOKAHEAD = 6;
    // In listening mode a note is pressed when its corner comes this close to the screen's edge.
    static constexpr float AUTO_PRESS_DISTANCE = 200.0f;
    // A tapped note goes back to its pool once this much track above its top has left the screen.
    static constexpr float RECYCLE_MARGIN = 400.0f;

    // --- Scene content, set by the scene that builds the game screen ------------------------
    Platform::Handle<Platform::Camera> noteCamera;
    // Touches on the UI canvas (its buttons) are the canvas's, never a tap on the track.
    Platform::Handle<Platform::Camera> uiCamera;
    NoteTemplates templates;
    Platform::Handle<Platform::GameObject> poolRoot;
    Platform::Handle<Platform::GameObject> lineRoot;
    Platform::Handle<NoteStart> startObj;

    bool gameStarted { false };
    int maxCacheDefault { 12 };
    Platform::Handle<PelloraGamePlay> gameplay;
    // Spawn heights are given this far below where a note will stand; placing a note adds it
    // back. The row generator and the notes both read it from here, so it is not settable.
    static constexpr int fixStartHeight = 1140;
    float screenRatioDefault { 0.5625f };
    float screenRatioCurrent { 0.5625f };
    bool canTouch { true };
    // World units per track unit: the 9:16 reference ratio over the screen's.
    float scale { 1.0f };

    // The game screen's note controller, or null while no game screen is loaded.
    static InGameUIController* Instance();

    // --- The run controller's calls ---------------------------------------------------------
    void Setup(PelloraGamePlay& runController);
    void ResetForNewGame();
    void OnProcessInputControl();
    void ProcessUpdate(float speed);
    void CreateNewNote(TileData& data, Platform::Vec3 spawnPos, int tileIndex, int column, int height, bool withBonusTile, BonusType bonusType);
    // Every note on the track back to its pool, so none keeps a pointer into a tile list that is
    // about to be replaced.
    void ClearTrack();

    // A key (or a MIDI keyboard's key) judged as a finger: `phase` of finger `fingerId` at
    // `column` (PlayKeys::NEXT_TILE_COLUMN: the next tile's) on the row of the next tile, which
    // is the start tile while that waits for its tap. The keys of PlayKeys come here by
    // themselves each frame; tests call it directly.
    void JudgeKeyTouch(const PlayKeys::KeyTouch& key);
    // The keys the columns are played with (the preferences' choice when the screen opened).
    PlayKeys& Keys() { return playKeys; }

    NoteSimple* GetLastNoteGenerate() const;
    bool CanTouchNote(const NoteSimple& note) const;
    void CacheTouchForNote(const TouchCover& touch, NoteMulti& note);
    // The listening button: the song plays itself.
    void PlayAutoGame();
    int GetCountNoteActive() const { return static_cast<int>(listNoteActive.size()); }
    NoteSimple* GetLastNoteCanTouch() const;
    const std::vector<NoteSimple*>& ActiveNotes() const { return listNoteActive; }
    const std::vector<NoteBonus*>& BonusNotes() const { return listBonusTiles; }
    std::size_t PooledSimpleCount() const { return poolNoteSimple.Count(); }
    std::size_t PooledMultiCount() const { return poolNoteMulti.Count(); }

    // --- The note objects' calls ------------------------------------------------------------
    // "+N" for a long note's score, formatted once per value.
    const std::string& ScoreLabelText(int score);
    void ShowHoldGlow(NoteMulti& note, Platform::Vec2 screenPosition);

    // Track coordinates of a screen position, and of the screen's lower edge.
    Platform::Vec3 ScreenToTrack(Platform::Vec2 screen) const;
    float ScreenBottomInTrack() const;
    // Where a track point is on the screen (tests tap notes where they are drawn).
    Platform::Vec2 TrackToScreen(Platform::Vec2 track) const;
    bool IsGameOverSequenceRunning() const { return gameOverSequence.IsRunning(); }

    void Awake() override;
    const char* TypeName() const override { return "InGameUIController"; }

private:
    void ProcessControlTouch(TouchCover& touch);
    void OnTouchBegan(TouchCover& touch);
    void OnHoldTouch(TouchCover& touch);
    void ResetTouch(const TouchCover& touch);
    bool CheckGameOver(Platform::Vec3 trackPoint) const;
    void GameOverByPressWrong(Platform::Vec3 trackPoint);
    Platform::Routine C_GameOverByPressWrong(Platform::Vec3 trackPoint);
    Platform::Routine RoutineGameOverByMissing(NoteRef<NoteSimple> missed);
    // Moves the view by deltaY of the camera's units, easing out, as the game-over sequences do.
    void MoveCamera(float deltaY, float seconds);
    Platform::Routine C_Blink(NoteRef<NoteSimple> note);
    void FillAutomaticHolds();
    void Recycle(float screenBottom);
    void PushToPool(NoteSimple& note);
    // From the pool, or made new when it is empty.
    NoteSimple& TakeSimple();
    NoteMulti& TakeMulti();
    // A new note from its template, parked under the pool root.
    NoteSimple& MakeSimple();
    NoteMulti& MakeMulti();
    NoteSimple* FirstClickable() const;

    void JudgeKeys();
    // Where a key touch goes down on the screen, or false when there is no row to play.
    bool KeyTouchPoint(const PlayKeys::KeyTouch& key, Platform::Vec2& screen) const;

    PlayKeys playKeys;
    std::vector<PlayKeys::KeyTouch> keyTouches; // reused every frame
    NotePool<NoteMulti> poolNoteMulti;
    NotePool<NoteSimple> poolNoteSimple;
    Platform::Vec3 cacheDeltaMove;
    std::vector<NoteSimple*> listNoteActive; // notes on the track, in placement order; never bonus notes
    std::vector<NoteBonus*> listBonusTiles;
    std::vector<NoteSimple*> recycleScratch; // reused every frame, so recycling allocates nothing
    NoteTouchEffectManagement noteTouchEffect;
    TouchCoverTable dicTouchCover;
    // The long note each finger holds, by finger id.
    struct HeldNote {
        int fingerId;
        NoteRef<NoteMulti> note;
    };
    std::vector<HeldNote> dicTouch;
    std::vector<std::string> scoreTexts;
    Platform::Vec3 oldPos;
    Platform::Vec3 newPos;
    Platform::RoutineHandle gameOverSequence;
    Platform::Tween cameraMove;
};

} // namespace Velto::Pellora
