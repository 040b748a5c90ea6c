#include "tilegame/play/PelloraGamePlay.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Label.h"
#include "platform/render/ParticleSystem.h"
#include "progression/SongNames.h"
#include "tilegame/play/Counter.h"
#include "tilegame/play/InGameUIController.h"
#include "tilegame/play/InfoTile.h"
#include "tilegame/play/NoteBonus.h"
#include "tilegame/play/NoteStart.h"
#include "tilegame/play/RecordView.h"
#include "tilegame/play/RunServices.h"
#include "tilegame/play/ScorePulse.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Velto::Pellora {

using Platform::Log;
using Platform::NextFrame;
using Platform::Routine;
using Platform::WaitForSeconds;

namespace {

constexpr float STAR_RAMP_SECONDS = 3.0f;
constexpr float CONTINUE_RAMP_SECONDS = 5.0f;
constexpr float RAMP_STEP_SECONDS = 0.1f;
constexpr float LOADING_WAIT_SECONDS = 0.5f;
constexpr float STATE_CHANGE_DELAY_SECONDS = 0.5f;
constexpr float RECORD_FADE_SECONDS = 0.25f;
constexpr float RECORD_SHOW_SECONDS = 1.25f;
constexpr int FIRST_TILES = 12;

void SetActive(const Platform::Handle<Platform::GameObject>& object, bool active)
{
    if (auto* target = object.Get())
        target->SetActive(active);
}

void Trigger(const Platform::Handle<Platform::Animator>& animator, const char* name)
{
    if (auto* target = animator.Get())
        target->SetTrigger(name);
}

void ShowParticles(const Platform::Handle<Platform::ParticleSystem>& particles, bool shown)
{
    if (auto* system = particles.Get()) {
        if (shown)
            system->Show();
        else
            system->Hide();
    }
}

} // namespace

InGameUIController* PelloraGamePlay::Controller() const { return uiController.Get(); }

void PelloraGamePlay::Awake() { speedTableNotes.reserve(DEFAULT_SPEED_TABLE.size()); }

void PelloraGamePlay::Initialize()
{
    if (isInit)
        return;
    isInit = true;
    if (auto* controller = Controller())
        controller->Setup(*this);
}

void PelloraGamePlay::Update()
{
    InGameUIController* controller = Controller();
    if (!controller)
        return;
    controller->OnProcessInputControl();
    // A touch may just have ended the run; the track then stands still from this frame on.
    if (currentState == GameState::Playing || currentState == GameState::AutoPlay)
        controller->ProcessUpdate(currentRunSpeed);
}

void PelloraGamePlay::PrepareNewGame()
{
    ResetGame();
    for (int i = 0; i < FIRST_TILES; ++i)
        GenerateNextTile();
    loadingWait.Stop();
    if (auto* start = noteStart.Get())
        start->ShowLoading(true);
    loadingWait = StartRoutine(C_LoadingWait());
}

Routine PelloraGamePlay::C_LoadingWait()
{
    // This system shows no adverts, so the second half-second wait of an advert build never applies.
    co_await WaitForSeconds { LOADING_WAIT_SECONDS };
    if (auto* start = noteStart.Get())
        start->ShowLoading(false);
}

void PelloraGamePlay::ResetGame()
{
    Counter::Clear();
    speedRamp.Stop();
    isIncreasingSpeed = false;
    // A continue or a resume still waiting from the last run must not reach into this one.
    continueLater.Stop();

    isListenThisSong = false;
    SetActive(btnStopAutoPlay, false);

    PrepareSpeedTableNotes();

    for (const auto& strip : { recordviewCrowns, recordviewStars })
        if (RecordView* view = strip.Get(); view && view->GetGameObject().ActiveInHierarchy()) {
            view->ShowRecord(0);
            view->HideImmediately();
        }
    endlessLabelTimer.Stop();
    starsFadeTimer.Stop();
    SetActive(endlessLabel, false);

    currentNumStar = 0;
    tileRowHeight = normalTileHeightScreenRatio169;
    numTileConsumed = 0;
    numTileGenerated = 0;
    lastDualTileIndex = -1;
    const int n = GetTotalTitles();
    starRecords = { n / 3, (n / 3) * 2, n, (n / 3) * 4, 2 * n, 3 * n, 100000 * n };

    IncreaseAndShowScore(0);

    numContinue = 0;
    diamondDropped = 0;

    Trigger(bgAnimator, "Reset");
    ShowParticles(particleBubble, false);
    ShowParticles(particleSnow, false);
    // Snow is played afresh by the first crown; stopping it here keeps it from falling unseen.
    if (auto* snow = particleSnow.Get()) {
        snow->Stop();
        snow->Clear();
    }

    if (auto* info = infoTile.Get()) {
        info->SetTitle(ShownTitle(GetEngine(), currentLevelData.songData));
        info->SetComposer(ShownAuthor(GetEngine(), currentLevelData.songData));
        info->SetBestScore(RunServices::BestScore(currentLevelData.songData.storeID));
    }

    ComputeSpeedFigures();
    currentRunSpeed = targetSpeed = baseRunSpeed * speedTableNotes[0];
    // A fast song starts at the continue speed and climbs to its own during its first seconds.
    if (currentRunSpeed >= speedAfterContinue)
        IncreaseGameSpeed(speedAfterContinue, currentRunSpeed, STAR_RAMP_SECONDS, RAMP_STEP_SECONDS);
    else
        isIncreasingSpeed = false;

    speedRatio = speedModifier;
    currentState = GameState::Initialized;

    switch (n % 3) {
    case 1: dataCountUsedInSpeedCalculating = n - 1; break;
    case 2: dataCountUsedInSpeedCalculating = n + 1; break;
    default: dataCountUsedInSpeedCalculating = n; break;
    }

    SetActive(tilesContainer, true);
    if (auto* controller = Controller())
        controller->ResetForNewGame();
    // The runtime's full collection request has no counterpart here: memory is freed as it goes.
}

void PelloraGamePlay::ComputeSpeedFigures()
{
    const auto* markHigh = tileMarkArray[0].Get();
    const auto* markLow = tileMarkArray[1].Get();
    tileLengthInUnit = markHigh && markLow ? markHigh->GetTransform().Position().y - markLow->GetTransform().Position().y : 0.0f;

    const float bpm = currentLevelData.BPM;
    const float ticksPerQuarter = static_cast<float>(currentLevelData.tickPerQuarterNote);
    const float beatsPerWhole = std::ldexp(1.0f, currentLevelData.denominator);
    const float tilesPerSecond = ticksPerTile > 0 ? (bpm / 60.0f * ticksPerQuarter * 4.0f / beatsPerWhole) / static_cast<float>(ticksPerTile) : 0.0f;

    baseRunSpeed = speedModifier * (tileLengthInUnit * tilesPerSecond);
    baseLocalRunSpeed = speedModifier * (tilesPerSecond * static_cast<float>(tileRowHeight));
    // The ceiling is needed by the starting ramp of the same reset, so it is set here, first.
    maxRunSpeed = bpm > 0 ? baseRunSpeed * (currentLevelData.songData.maxBPM / bpm) : baseRunSpeed;
}

void PelloraGamePlay::StartGame()
{
    if (isListenThisSong) {
        ShowParticles(particleBubble, true);
        Trigger(bgAnimator, "SecondCrown");
        ShowParticles(particleSnow, true);
        if (auto* snow = particleSnow.Get())
            snow->Play();
        SetActive(btnStopAutoPlay, true);
        currentState = GameState::AutoPlay;
        currentRunSpeed = targetSpeed;
    } else {
        currentState = GameState::Playing;
        if (auto* controller = Controller())
            controller->gameStarted = true;
    }
    SetActive(tilesContainer, false);
}

void PelloraGamePlay::PauseGame() { currentState = GameState::Paused; }

void PelloraGamePlay::OnApplicationPause(bool paused)
{
    if (paused) {
        // A continue already paid for and waiting out its delay is a run in progress: it must
        // come back after the pause, not stay lost.
        if (currentState != GameState::Paused)
            stateBeforePause = continueLater.IsRunning() ? GameState::Continue : currentState;
        continueLater.Stop();
        currentState = GameState::Paused;
        return;
    }
    if (currentState != GameState::Paused)
        return;
    // A run in progress waits for a touch after the pause; a run that was lost, or not yet
    // started, goes back to where it was, so resuming the app never revives a lost run.
    if (stateBeforePause == GameState::Playing || stateBeforePause == GameState::AutoPlay || stateBeforePause == GameState::Continue)
        continueLater = StartRoutine(C_EnterContinueLater());
    else
        currentState = stateBeforePause;
}

void PelloraGamePlay::ContinueGame(bool afterPausing)
{
    if (!afterPausing) {
        ++numContinue;
        // The run drops to the continue speed and climbs back to its speed over a few seconds.
        if (currentRunSpeed > speedAfterContinue)
            IncreaseGameSpeed(speedAfterContinue, targetSpeed, CONTINUE_RAMP_SECONDS, RAMP_STEP_SECONDS);
    }
    continueLater.Stop();
    continueLater = StartRoutine(C_EnterContinueLater());
}

Routine PelloraGamePlay::C_EnterContinueLater()
{
    co_await WaitForSeconds { STATE_CHANGE_DELAY_SECONDS };
    currentState = GameState::Continue;
}

bool PelloraGamePlay::CanContinue() const
{
    if (currentState == GameState::AutoPlay || isListenThisSong)
        return false;
    return numContinue < RunServices::MaxContinuePerGame();
}

int PelloraGamePlay::GetPriceForContinuePlaying() const
{
    const float price = std::pow(static_cast<float>(RunServices::StartingPriceToContinue()), static_cast<float>(numContinue + 1));
    return static_cast<int>(price);
}

int PelloraGamePlay::GetNumTileTillNextStar(int currentStar) const
{
    if (currentStar < 0 || currentStar >= static_cast<int>(starRecords.size()))
        return -1;
    return starRecords[static_cast<std::size_t>(currentStar)] - numTileConsumed;
}

void PelloraGamePlay::ChangeStatusToGameOver()
{
    currentState = GameState::GameOver;
    // A listening run lost by a wrong tap has nothing left to stop.
    SetActive(btnStopAutoPlay, false);
}

void PelloraGamePlay::ProcessGameOverEvent()
{
    // The state is set before the event so that a handler that starts a new run keeps it.
    currentState = GameState::GameOver;
    OnGameOver.Raise();
}

void PelloraGamePlay::StopAutoPlay()
{
    currentState = GameState::GameOver;
    SetActive(btnStopAutoPlay, false);
    OnGameOver.Raise();
}

void PelloraGamePlay::IncreaseAndShowScore(int score)
{
    if (isListenThisSong || score < 0)
        return;
    if (auto* pulse = anmScoreDisplay.Get())
        pulse->Play();
    const int total = Counter::Count(Counter::KeyScore, score);
    if (auto* label = lbScoreDisplay.Get())
        label->text = std::to_string(total);
    TryIncreaseSpeed();
}

void PelloraGamePlay::TryIncreaseSpeed()
{
    if (isIncreasingSpeed || currentRunSpeed >= maxRunSpeed)
        return;

    // The last entry of starRecords only closes the range of the third crown: no seventh award.
    const int next = currentNumStar + 1;
    if (next < static_cast<int>(starRecords.size()) && starRecords[static_cast<std::size_t>(currentNumStar)] <= numTileConsumed
        && numTileConsumed < starRecords[static_cast<std::size_t>(next)]) {
        currentNumStar = Counter::Count(Counter::KeyStar, 1);
        ShowRecordProgress(currentNumStar);
        if (currentNumStar >= 3) {
            targetSpeed = baseRunSpeed * speedTableNotes[static_cast<std::size_t>(currentNumStar - 2)];
            IncreaseGameSpeed(currentRunSpeed, targetSpeed, STAR_RAMP_SECONDS, RAMP_STEP_SECONDS);
            return;
        }
    }

    // After the third crown the run grows by the table's last entry every third of the song.
    const int period = dataCountUsedInSpeedCalculating;
    if (currentNumStar >= 6 && period > 0 && ((numTileConsumed - period) * 3) % period == 0) {
        targetSpeed = currentRunSpeed * (1.0f + speedTableNotes.back());
        IncreaseGameSpeed(currentRunSpeed, targetSpeed, STAR_RAMP_SECONDS, RAMP_STEP_SECONDS);
    }
}

void PelloraGamePlay::IncreaseGameSpeed(float startSpeed, float target, float duration, float timeStep)
{
    if (timeStep > duration || timeStep <= 0 || duration < 0) {
        char text[160];
        std::snprintf(text, sizeof text, "Invalid arguments when trying to increase game speed. Duration: %g, TimeStep: %g",
            static_cast<double>(duration), static_cast<double>(timeStep));
        Log::Warning(text);
        return;
    }
    const float capped = std::min(target, maxRunSpeed);
    if (capped <= startSpeed) {
        isIncreasingSpeed = false;
        return;
    }
    speedRamp.Stop();
    isIncreasingSpeed = true;
    const float step = (capped - startSpeed) / duration * timeStep;
    currentRunSpeed = startSpeed;
    speedRamp = StartRoutine(C_IncreaseSpeed(capped, step, timeStep));
}

Routine PelloraGamePlay::C_IncreaseSpeed(float capped, float step, float timeStep)
{
    // The ramp holds still outside Playing (pauses, the continue wait) and goes on afterwards.
    while (currentRunSpeed < capped) {
        co_await WaitForSeconds { timeStep };
        if (currentState == GameState::Playing) {
            currentRunSpeed += step;
            speedRatio = currentRunSpeed / baseRunSpeed * speedModifier;
        }
    }
    isIncreasingSpeed = false;
}

void PelloraGamePlay::ShowRecordProgress(int stars)
{
    switch (stars) {
    case 1: Trigger(bgAnimator, "FirstStar"); break;
    case 2:
        if (auto* bubble = particleBubble.Get()) {
            bubble->SetMaxParticles(10);
            ShowParticles(particleBubble, true);
        }
        break;
    case 3:
        if (auto* bubble = particleBubble.Get())
            bubble->SetMaxParticles(50);
        break;
    case 4:
        Trigger(bgAnimator, "FirstCrown");
        ShowParticles(particleSnow, true);
        if (auto* snow = particleSnow.Get())
            snow->Play();
        break;
    case 5: Trigger(bgAnimator, "SecondCrown"); break;
    case 6: Trigger(bgAnimator, "ThirdCrown"); break;
    default: break;
    }

    // Stars light up on the star strip; from the first crown on the crown strip takes over and
    // the star strip fades away behind it.
    if (stars <= 3) {
        if (auto* view = recordviewStars.Get())
            view->FadeIn(RECORD_FADE_SECONDS, stars);
    } else {
        if (auto* view = recordviewCrowns.Get())
            view->FadeIn(RECORD_FADE_SECONDS, stars - 3);
        starsFadeTimer.Stop();
        starsFadeTimer = StartRoutine(C_FadeOutStarsLater());
    }
    if (stars == 3) {
        SetActive(endlessLabel, true);
        endlessLabelTimer.Stop();
        endlessLabelTimer = StartRoutine(C_ShowEndlessLabel());
    }
}

Routine PelloraGamePlay::C_FadeOutStarsLater()
{
    co_await WaitForSeconds { RECORD_SHOW_SECONDS };
    if (auto* view = recordviewStars.Get())
        view->FadeOut(RECORD_FADE_SECONDS);
}

Routine PelloraGamePlay::C_ShowEndlessLabel()
{
    co_await WaitForSeconds { RECORD_SHOW_SECONDS };
    SetActive(endlessLabel, false);
}

void PelloraGamePlay::ProcessBonusTile(const NoteBonus& bonus)
{
    if (bonus.bonusType == BonusType::Life)
        RunServices::AddLives(1);
    else
        RunServices::AddDiamonds(1);
}

} // namespace Velto::Pellora
