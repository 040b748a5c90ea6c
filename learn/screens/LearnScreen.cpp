/*
 * Runs the screen from opening a song to showing how the attempt went. A song comes from a
 * download or a file, and both ways meet in Begin, which parses it, has NewSession make the
 * practice session and shows the practice stage. From then on Update drives each frame: it lays
 * out again after a resize, reads the shortcuts and lets PlayFrame pass time and notes to the
 * session and play the sounds it gives back. A finished session goes to FinishAttempt, which keeps
 * the attempt and shows the results. The stage decides which widgets show and whether the song
 * moves, so a step that may change it is followed by a fresh check.
 */
#include "learn/screens/LearnScreenParts.h"

#include "content/AssetDownloader.h"
#include "content/LevelLoader.h"
#include "content/MidiPlayer.h"
#include "content/SongHost.h"
#include "learn/model/AttemptHistory.h"
#include "learn/model/PracticeSession.h"
#include "learn/screens/AccuracyChart.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnAchievements.h"
#include "learn/screens/LearnText.h"
#include "learn/screens/PianoTouch.h"
#include "learn/screens/ProgressStrip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/TimelineSettings.h"
#include "platform/engine/WallClock.h"
#include "platform/midi/MidiError.h"
#include "platform/midiin/MidiInput.h"
#include "platform/render/Canvas.h"
#include "platform/render/Label.h"
#include "platform/ui/Button.h"
#include "platform/net/WebRequest.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

namespace Velto::Learn {

using namespace Platform;
using Pellora::MidiPlayer;

namespace Screen {

// The order matters: the stored choices are read first because the toggles are built from them,
// all three Build methods come before Layout because it places widgets of each, and the first
// stage is chosen last because ShowStage and Begin use those widgets and the catalog.
void LearnScreen::Start()
{
    Engine& engine = GetEngine();
    if (!Localization::Of(engine).Loaded())
        Localization::Of(engine).LoadShipped();
    Singleton<MidiPlayer>::Instance().Initialize();
    const Preferences& prefs = engine.Prefs();
    // The numbers are clamped because RefreshControls uses the mode and the hands as indexes into
    // tables of three texts; a stored 7 becomes 2 instead of reading past the end.
    settings.mode = static_cast<PracticeMode>(std::clamp(prefs.GetInt(PREF_LEARN_MODE, 0), 0, 2));
    settings.tempoPercent = std::clamp(prefs.GetInt(PREF_LEARN_TEMPO, PracticeSettings::FULL_TEMPO_PERCENT), PracticeSettings::MIN_TEMPO_PERCENT,
        PracticeSettings::MAX_TEMPO_PERCENT);
    settings.hands = static_cast<HandChoice>(std::clamp(prefs.GetInt(PREF_LEARN_HANDS, 0), 0, 2));
    settings.otherHand = static_cast<OtherHand>(std::clamp(prefs.GetInt(PREF_LEARN_OTHER_HAND, 0), 0, 1));
    settings.metronome = prefs.GetInt(PREF_LEARN_METRONOME, 0) != 0;
    // Stored as a whole percentage and used as a fraction: 60 becomes 0.6. SaveChoices turns it
    // back.
    settings.accompanimentVolume = std::clamp(prefs.GetInt(PREF_LEARN_ACCOMPANIMENT, 60), 0, 100) / 100.0f;
    settings.calibrationSeconds = TimelineSettings::OffsetMs(prefs) / 1000.0;
    showNames = prefs.GetInt(PREF_LEARN_NAMES, 0) != 0;
    keyNotes.reserve(16);

    BuildList();
    BuildPractice();
    BuildResults();
    Layout();
    if (!request.file.empty())
        OpenFile(request.file, request.track);
    else if (!request.catalogStoreId.empty()) {
        // The file wins over the store id when both are given, and an id the catalog does not have
        // ends on the list.
        const auto found = std::find_if(catalog.begin(), catalog.end(), [&](const SongDataModel& s) { return s.storeID == request.catalogStoreId; });
        if (found != catalog.end())
            OpenCatalogSong(*found);
        else
            ShowStage(Stage::List);
    } else {
        ShowStage(Stage::List);
    }
}

// The one place where the stage changes, so the visible widgets, the touches and the heading
// always go with it.
void LearnScreen::ShowStage(Stage next)
{
    // Back on the list, the rows show the attempts just made.
    if (next == Stage::List && stage != Stage::List)
        songList->RefreshRows();
    stage = next;
    list->SetActive(stage == Stage::List);
    // The practice widgets stay visible behind the results, but the piano takes touches in the
    // practice stage alone, so a tap on the results plays no note.
    practice->SetActive(stage == Stage::Practice || stage == Stage::Results);
    results->SetActive(stage == Stage::Results);
    if (touch)
        touch->SetTakesTouches(stage == Stage::Practice);
    loadingText->GetGameObject().SetActive(stage == Stage::Loading);
    if (stage == Stage::List)
        heading->text = Text("learn_title");
    else
        heading->text = title;
}

// Starts a download and returns at once; the song opens in the success callback, some time later.
// By then the player may have gone back, dropped a file or left the scene, so each callback first
// asks current() whether its answer is still wanted.
void LearnScreen::OpenCatalogSong(const SongDataModel& catalogSong)
{
    ShowStage(Stage::Loading);
    loadingText->text = Text("learn_loading");
    title = Text(catalogSong.name.c_str());
    // Each load gets its own number. If this one is 4 and Back raises loadSerial to 5, the late
    // answer finds 5 instead of 4 and does nothing.
    const int serial = ++loadSerial;
    const Handle<LearnScreen> self(this);
    // Gives the screen only while it exists and this load is the latest one; otherwise null.
    auto current = [self, serial]() -> LearnScreen* {
        LearnScreen* screen = self.Get();
        return screen && screen->loadSerial == serial ? screen : nullptr;
    };
    Pellora::AssetDownloader& downloads = Pellora::AssetDownloader::Instance();
    if (!downloads.IsInitialized())
        downloads.Initialize();
    // Copies for the callbacks, which outlive this call and the reference to the song.
    const std::string name = title, id = catalogSong.storeID;
    downloads.DownloadAndCacheAsset(
        catalogSong.songURL, catalogSong.version, {},
        [current, name](const std::string& error) {
            if (LearnScreen* screen = current()) {
                Log::Warning("Cannot download " + name + " to learn it: " + error);
                screen->loadingText->text = screen->Text("learn_cannot_open") + ": " + name;
            }
        },
        [current, name, id](const WebRequest& done) {
            // The bytes are lent for the call only, which is enough because Begin parses them
            // before it returns. Track -1 takes the whole file.
            if (LearnScreen* screen = current())
                screen->Begin(&done.Bytes(), nullptr, -1, name, AttemptHistory::CatalogKey(id), id);
        },
        // Fetched as the tile game fetches its songs: within the same bounds, from the song host
        // the player chose, stored under the catalog's own address.
        true, Pellora::LevelLoader::SONG_DOWNLOAD_TIMEOUT,
        { Pellora::LevelLoader::MAX_SONG_FILE_BYTES, Pellora::LevelLoader::MIN_SONG_BYTES_PER_SECOND },
        Pellora::SongHost::FetchAddress(GetEngine(), catalogSong.songURL));
}

// Reads the file within the call, so unlike a download it needs no serial of its own. The history
// goes by a key made from the path, and the empty store id keeps the song out of the achievements.
void LearnScreen::OpenFile(const std::filesystem::path& file, int track)
{
    ShowStage(Stage::Loading);
    Begin(nullptr, &file, track, file.stem().string(), AttemptHistory::FileKey(file), "");
}

// Needs either bytes or file: when bytes is null, file is read through without a check. The key
// names the song's history, and catalogId is empty for a file of the player's.
void LearnScreen::Begin(const std::vector<std::uint8_t>* bytes, const std::filesystem::path* file, int track, std::string songTitle, std::string key,
    std::string catalogId)
{
    LearnSongOptions options;
    options.track = track;
    try {
        const Midi::MidiFile midi = bytes ? Midi::MidiFile(std::span<const std::uint8_t>(*bytes)) : Midi::MidiFile::Read(*file);
        // Built aside and moved into song only once it has proved playable, so a failure leaves
        // the song and its session as they were. The stage then stays at Loading with the message,
        // and Update does not play.
        auto made = std::make_unique<LearnSong>(MakeLearnSong(midi, options));
        // A file that parses but gives the player nothing to do is thrown into the same handler as
        // a broken one, so both show the same message.
        if (made->PartNoteCount() == 0)
            throw Midi::MidiError("the song has no notes to play");
        song = std::move(made);
    } catch (const std::exception& error) {
        Log::Error("Cannot learn " + songTitle + ": " + error.what());
        ShowStage(Stage::Loading);
        loadingText->text = Text("learn_cannot_open") + ": " + songTitle;
        return;
    }
    song->title = songTitle;
    title = std::move(songTitle);
    songKey = std::move(key);
    storeId = std::move(catalogId);
    Log::Info("Learning " + title + ": " + std::to_string(song->PartNoteCount()) + " notes to play, " + std::to_string(song->bars.size()) + " bars");
    // Comes before the stage change, since the practice stage plays the session and the layout
    // needs the new song's key range.
    NewSession();
    ShowStage(Stage::Practice);
}

// Starts the attempt from scratch. The mode, the hands and the split go through here because they
// change what the player has to do; the tempo, the other hand, the metronome and the volume are
// set on the running session instead.
void LearnScreen::NewSession()
{
    if (!song)
        return;
    session = std::make_unique<PracticeSession>(*song, settings);
    // The computer keys start on the octave of the notes the player is to play.
    std::vector<int> part;
    // Asks the new session which notes are the player's, so it must already be made with the
    // current hands.
    for (const LearnNote& note : song->notes)
        if (session->IsPlayersNote(note))
            part.push_back(note.pitch);
    piano.SetBaseNote(ComputerPiano::BaseFor(part));
    // The session the view and the strip read is replaced: they are told at once, in this frame.
    view->session = session.get();
    strip->session = session.get();
    SaveChoices();
    // The song sets the range of the keyboard and whether the split control shows, so everything
    // is placed again.
    Layout();
}

// Writes all the choices, whichever one changed, and then refreshes the texts, so a control's
// handler needs only this call to bring both up to date.
void LearnScreen::SaveChoices()
{
    Preferences& prefs = GetEngine().Prefs();
    prefs.SetInt(PREF_LEARN_MODE, static_cast<int>(settings.mode));
    prefs.SetInt(PREF_LEARN_TEMPO, settings.tempoPercent);
    prefs.SetInt(PREF_LEARN_HANDS, static_cast<int>(settings.hands));
    prefs.SetInt(PREF_LEARN_OTHER_HAND, static_cast<int>(settings.otherHand));
    prefs.SetInt(PREF_LEARN_METRONOME, settings.metronome ? 1 : 0);
    prefs.SetInt(PREF_LEARN_NAMES, showNames ? 1 : 0);
    // Rounded because steps of a fraction drift: 0.29999 is kept as 30, where a plain cast would
    // make it 29.
    prefs.SetInt(PREF_LEARN_ACCOMPANIMENT, static_cast<int>(std::lround(settings.accompanimentVolume * 100)));
    RefreshControls();
}

void LearnScreen::RefreshControls()
{
    // The texts stand in the order of the enum values, 0 to 2. The clamps in Start and the modulo
    // 3 in the buttons keep the index within them.
    const char* modeKeys[] = { "learn_mode_wait", "learn_mode_play", "learn_mode_listen" };
    const char* handKeys[] = { "learn_hands_both", "learn_hands_left", "learn_hands_right" };
    if (Label* text = TextOf(*mode))
        text->text = Text(modeKeys[static_cast<int>(settings.mode)]);
    if (Label* text = TextOf(*hands))
        text->text = Text(handKeys[static_cast<int>(settings.hands)]);
    if (Label* text = TextOf(*restart))
        text->text = Text("learn_restart");
    if (Label* text = TextOf(*otherHand))
        text->text = Text(settings.otherHand == OtherHand::Played ? "learn_other_played" : "learn_other_silent");
    tempo->text = Text("learn_tempo") + " " + std::to_string(settings.tempoPercent) + "%";
    accompaniment->text = Text("learn_accompaniment") + " " + std::to_string(static_cast<int>(std::lround(settings.accompanimentVolume * 100))) + "%";
    // Without a song there is no split note to name; the control is hidden then as well.
    if (song)
        split->text = Text("learn_split") + " " + std::string(NoteName(song->splitNote)) + std::to_string(OctaveOf(song->splitNote));
    view->showNoteNames = showNames;
}

// Goes back one step: from the results to the song, from a song chosen on the list or dropped to
// the list, and from anything else out of the mode.
void LearnScreen::StepBack()
{
    if (stage == Stage::Results) {
        ShowStage(Stage::Practice);
        // The session has reached its end, so it is rewound before the next frame; otherwise
        // PlayFrame could find it finished and record the attempt again.
        session->Restart();
        return;
    }
    // An empty request means the mode was opened on the list, or that a dropped file has replaced
    // the song asked for.
    if ((stage == Stage::Practice || stage == Stage::Loading) && request.file.empty() && request.catalogStoreId.empty()) {
        ++loadSerial; // a download under way is no longer wanted
        session.reset();
        // The view and the strip hold plain pointers to the session just destroyed, so they are
        // cleared before anything draws.
        view->session = nullptr;
        strip->session = nullptr;
        ShowStage(Stage::List);
        return;
    }
    if (hooks.leave) {
        // Moved out and emptied before the call, so a second Back before the scene is gone finds
        // no hook and does nothing.
        auto leave = std::move(hooks.leave);
        hooks.leave = nullptr;
        leave(); // loads the next scene at the end of the frame, which destroys this one
    }
}

// Back comes first and a dropped file second, and either ends the method, as both can change the
// stage and the session the remaining keys act on.
void LearnScreen::ReadShortcuts()
{
    Input& input = GetEngine().GetInput();
    if (input.TakeBackKey()) {
        StepBack();
        return;
    }
    // A file dropped on the window is the next song to learn; Back then returns to the list.
    if (!input.DroppedFiles().empty()) {
        // When several files are dropped together, the last one is taken. The path is copied, so
        // it does not depend on the input's list.
        const std::filesystem::path dropped = input.DroppedFiles().back();
        Log::Info("Learning the dropped file " + dropped.filename().string());
        // Gives up a download under way, which would otherwise open over the dropped song when it
        // arrives.
        ++loadSerial;
        // The song asked for is replaced: Back from the dropped one goes to the list.
        request.file.clear();
        request.catalogStoreId.clear();
        OpenFile(dropped, -1);
        return;
    }
    if (stage != Stage::Practice || !session)
        return;
    for (const KeyEvent& key : input.KeyEvents()) {
        if (!key.pressed)
            continue;
        if (key.name == "[")
            session->MarkLoopStart();
        else if (key.name == "]")
            session->MarkLoopEnd();
        else if (key.name == "Backspace")
            session->ClearLoop();
        else if (key.name == "-" || key.name == "=") {
            settings.tempoPercent = std::clamp(settings.tempoPercent + (key.name == "-" ? -TEMPO_STEP : TEMPO_STEP),
                PracticeSettings::MIN_TEMPO_PERCENT, PracticeSettings::MAX_TEMPO_PERCENT);
            // The running session takes the new tempo, so the player keeps the place in the song.
            session->SetTempoPercent(settings.tempoPercent);
            SaveChoices();
        }
    }
}

// Time moves on first, then the notes of this frame are fed in from the MIDI keyboard, the
// computer keys and the touches, and only then are the sounds read, so that they include the
// answers to those notes.
void LearnScreen::PlayFrame()
{
    Engine& engine = GetEngine();
    session->Advance(engine.GetTime().unscaledDeltaTime);
    if (const MidiInput* midi = MidiInput::Find(engine)) {
        // Empty when the pedal did not move in this frame; the session then keeps the pedal as it
        // was.
        if (const std::optional<bool> pedal = midi->PedalThisFrame())
            session->SetPedal(*pedal);
        session->Feed(midi->NotesThisFrame());
    }
    // The buffer is reused from frame to frame, and clear() keeps its memory.
    keyNotes.clear();
    for (const KeyEvent& key : engine.GetInput().KeyEvents())
        if (const auto note = piano.Translate(key.name, key.pressed))
            keyNotes.push_back(*note);
    session->Feed(keyNotes);
    session->Feed(touch->Pending());
    // Emptied once fed, or the same touches would count again in the next frame.
    touch->Pending().clear();

    MidiPlayer& player = Singleton<MidiPlayer>::Instance();
    for (const SoundEvent& sound : session->Sounds()) {
        // A held note sounds until its Damp event, so its handle is kept under its pitch; Damp
        // takes the handle out and leaves an empty one, so a later strike cannot release the old
        // note again. Other notes are played without keeping a handle, and what remains are the
        // metronome's two clicks.
        if (sound.kind == SoundKind::Note && sound.held) {
            // A key struck again stops its last note, as its string is struck anew.
            auto& sounding = keysSounding[static_cast<std::size_t>(sound.pitch)];
            player.ReleasePianoNote(sounding);
            sounding = player.PlayHeldPianoNote(sound.pitch, sound.volume);
        } else if (sound.kind == SoundKind::Note)
            player.PlayPianoNote(sound.pitch, sound.volume);
        else if (sound.kind == SoundKind::Damp)
            player.ReleasePianoNote(std::exchange(keysSounding[static_cast<std::size_t>(sound.pitch)], {}));
        else
            player.PlayPianoNote(sound.kind == SoundKind::AccentClick ? ACCENT_PITCH : CLICK_PITCH, CLICK_VOLUME);
    }
    // Checked after the sounds, so those of the last frame are still played.
    if (session->Finished())
        FinishAttempt();
}

// Shows the results of every finished attempt but stores only graded ones: listening, or a result
// without notes, leaves no mark in the history.
void LearnScreen::FinishAttempt()
{
    const PracticeResult result = session->Result();
    const std::filesystem::path file = AttemptHistory::PathFor(GetEngine().DataPath(), songKey);
    // Loaded before the new attempt is appended, so learnedBefore speaks of earlier attempts only.
    std::vector<Attempt> before = AttemptHistory::Load(file);
    const bool learnedBefore = std::any_of(before.begin(), before.end(), CountsAsLearned);
    Attempt attempt;
    attempt.unixSeconds = static_cast<std::int64_t>(Utils::WallClock::Current().UnixNow());
    attempt.mode = settings.mode;
    attempt.tempoPercent = settings.tempoPercent;
    attempt.hands = settings.hands;
    // Kept to one decimal: 87.46 becomes 874.6, rounds to 875 and is stored as 87.5.
    attempt.accuracyPercent = std::round(result.AccuracyPercent() * 10) / 10;
    const bool graded = settings.mode != PracticeMode::Listen && result.notes > 0;
    if (graded) {
        AttemptHistory::Append(file, attempt);
        // Added to the loaded list too, so the chart ends with this attempt without reading the
        // file again.
        before.push_back(attempt);
    }
    // True only for the first attempt that counts, so a song adds to the achievements once however
    // often it is repeated. A file of the player's has no store id: it gets the line on the
    // results but is not counted.
    const bool learnedNow = graded && CountsAsLearned(attempt) && !learnedBefore;
    if (learnedNow && !storeId.empty()) {
        Log::Info("Learnt the catalog song " + storeId);
        CountLearnedSong(GetEngine());
    }
    resultsLines[0]->text = graded ? LearnText::Percent(result.AccuracyPercent()) : Text("learn_mode_listen");
    resultsLines[1]->text = LearnText::Counts(Localization::Of(GetEngine()), result);
    resultsLines[2]->text = LearnText::Timing(Localization::Of(GetEngine()), result);
    resultsLines[3]->text = LearnText::HardestBars(Localization::Of(GetEngine()), result);
    chart->attempts = std::move(before);
    learnedLine->text = learnedNow ? Text("learn_learned") : "";
    ShowStage(Stage::Results);
}

void LearnScreen::Update()
{
    if (GetEngine().ScreenSize() != laidOutFor)
        Layout();
    // May leave the stage or drop the session, hence the check that follows.
    ReadShortcuts();
    if (stage != Stage::Practice || !session)
        return;
    // The song falls, counts in, or waits with its keys lit for a MIDI keyboard, whose notes come
    // through no window event: a resting host would hear them only when it next looked in.
    GetEngine().KeepAwake();
    const bool midiKeyboard = [&] {
        const MidiInput* midi = MidiInput::Find(GetEngine());
        return midi && !midi->OpenDevices().empty();
    }();
    // With a MIDI device open the view gets -1 in place of a base note, and the hint below changes
    // with it. Devices are looked up each frame, so plugging one in takes effect during a song.
    view->computerKeysBase = midiKeyboard ? -1 : piano.BaseNote();
    // The song stands still until the player is ready, so none of its notes pass unheard.
    if (!Singleton<MidiPlayer>::Instance().IsInitialized()) {
        status->text = Text("loading");
        return;
    }
    PlayFrame();
    // PlayFrame may have just finished the attempt; the practice texts are then left alone.
    if (stage != Stage::Practice)
        return;
    // Time can run past the end, so the clock stops at the length: at 91 of 90 seconds it still
    // shows 90.
    status->text = session->Waiting() ? Text("learn_waiting") : LearnText::Clock(std::min(session->Now(), song->length), song->length);
    hint->text = Text(midiKeyboard ? "learn_midi_hint" : "learn_keys_hint");
}

} // namespace Screen

// The scene is built by the lambda each time it is loaded. The lambda keeps its own request and
// hooks and gives the screen copies, so a screen that empties its leave hook or its request does
// not change what the next load starts with.
void RegisterLearn(Engine& engine, LearnRequest request, LearnHooks hooks)
{
    if (!engine.GetService<AudioDevice>())
        AttachAudio(engine, {});
    engine.RegisterScene(LEARN_SCENE, [request = std::move(request), hooks = std::move(hooks)](Engine& current) {
        GameObject& backdrop = current.CreateObject("Backdrop");
        Camera& background = backdrop.AddComponent<Camera>();
        background.backgroundColor = Theme::BACKGROUND;
        // With no layer to draw, this camera only fills the background behind the canvas.
        background.cullingMask = 0;
        Camera& canvas = CreateCanvasCamera(current);
        canvas.GetGameObject().SetParent(&backdrop, Reparent::KeepLocalPosition);
        UiEvents::Of(current).SetCamera(&canvas);
        GameObject& root = Ui::CreateRoot(current, LEARN_SCENE);
        Screen::LearnScreen& screen = root.AddComponent<Screen::LearnScreen>();
        // Set right after the component is added, as Start reads the request to choose the first
        // stage.
        screen.request = request;
        screen.hooks = hooks;
    });
}

void OpenLearn(Engine& engine, LearnRequest request, LearnHooks hooks)
{
    RegisterLearn(engine, std::move(request), std::move(hooks));
    engine.LoadScene(LEARN_SCENE);
}

} // namespace Velto::Learn
