#include "tilegame/play/LocalSong.h"

#include "content/LevelNotes.h"
#include "content/MidiParser.h"
#include "platform/core/FileRead.h"
#include "platform/core/Log.h"
#include "platform/engine/Resources.h"
#include "platform/midi/MidiFile.h"
#include "tilegame/play/TileBuilder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <map>

namespace Velto::Pellora {

namespace {

// The speed may climb to twice the song's own tempo before it stops rising.
constexpr float MAX_TEMPO_FACTOR = 2.0f;
constexpr float TILE_LENGTH_PERCENTILE = 0.15f;

std::uint32_t Fnv1a(std::span<const std::uint8_t> bytes)
{
    std::uint32_t hash = 2166136261u;
    for (std::uint8_t byte : bytes)
        hash = (hash ^ byte) * 16777619u;
    return hash;
}

std::string KeyOf(const std::filesystem::path& file, std::uint32_t contentHash)
{
    std::string stem = file.stem().string();
    for (char& c : stem)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '-';
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", contentHash);
    return std::string(LOCAL_SONG_KEY_PREFIX) + stem + "-" + hash;
}

// "canon-in-d" reads as "Canon In D" on the song's card.
std::string TitleOf(const std::filesystem::path& file)
{
    std::string title = file.stem().string();
    bool wordStart = true;
    for (char& c : title) {
        if (c == '-' || c == '_')
            c = ' ';
        if (wordStart && std::isalpha(static_cast<unsigned char>(c)))
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = c == ' ';
    }
    return title;
}

// The level of a player's file with its melody in `melodyTrack`. In the game's own layout track 0
// sounds under the taps; anywhere else every track does, so the whole song is heard.
LevelDataModel LevelWithMelody(const MidiData& midi, int melodyTrack, SongDataModel song)
{
    LevelDataModel level;
    level.songData = std::move(song);
    LevelNotes::TakeTracks(midi, level); // the tempo figures, and both tracks when the file has them
    level.noteData = midi.notesData.at(melodyTrack);
    const auto accompaniment = midi.notesData.find(LevelNotes::PlaybackTrack);
    if (melodyTrack == LevelNotes::NoteTrack && accompaniment != midi.notesData.end() && !accompaniment->second.empty()) {
        level.playbackData = accompaniment->second;
    } else {
        level.playbackData.clear();
        for (const auto& [index, notes] : midi.notesData)
            level.playbackData.insert(level.playbackData.end(), notes.begin(), notes.end());
    }
    LevelNotes::SortByOnset(level);
    return level;
}

constexpr std::size_t TRACK_NAME_LIMIT = 40;

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at `at`, or 0 when it is none.
std::size_t Utf8Length(std::span<const std::uint8_t> text, std::size_t at)
{
    const std::uint8_t lead = text[at];
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || (length == 2 && lead < 0xC2) || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((text[at + i] & 0xC0) != 0x80)
            return 0;
    return length;
}

// A track name as the screen can show it: files from older programs often write Latin-1, so a
// name that is not UTF-8 is read as Latin-1; control characters go and the name is cut short.
std::string ReadableTrackName(std::span<const std::uint8_t> raw)
{
    bool utf8 = true;
    for (std::size_t at = 0; at < raw.size() && utf8;) {
        const std::size_t length = Utf8Length(raw, at);
        utf8 = length > 0;
        at += length;
    }
    std::string name;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < raw.size() && characters < TRACK_NAME_LIMIT; ++characters) {
        const std::size_t length = utf8 ? Utf8Length(raw, at) : 1;
        if (raw[at] >= 0x20 && raw[at] != 0x7F) {
            if (utf8)
                name.append(reinterpret_cast<const char*>(raw.data() + at), length);
            else
                AppendUtf8(name, raw[at]);
        }
        at += length;
    }
    const std::size_t first = name.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
}

} // namespace

LocalTracks ListLocalTracks(const std::filesystem::path& file)
{
    LocalTracks result;
    const auto bytes = Platform::ReadFileBytes(file);
    if (!bytes)
        return result;
    MidiData midi;
    std::map<int, std::string> names;
    try {
        MidiParser::ParseNotesData(*bytes, midi, nullptr, StrayNoteOff::Skip);
        const Platform::Midi::MidiFile parsed(*bytes);
        for (const Platform::Midi::MetaEventRef& name : parsed.MetaEvents(Platform::Midi::MetaType::TrackName))
            if (!names.contains(name.track))
                names[name.track] = ReadableTrackName(name.data);
    } catch (const std::exception&) {
        return result; // LoadLocalSong tells the player why
    }
    for (const auto& [index, notes] : midi.notesData)
        if (!notes.empty())
            result.tracks.push_back({ index, names[index], static_cast<int>(notes.size()) });
    result.automatic = ChooseMelodyTrack(midi);
    return result;
}

int ChooseTickPerTile(const std::vector<NoteData>& melody, int tickPerQuarterNote)
{
    const int sixteenth = std::max(1, tickPerQuarterNote / 4);
    std::vector<int> lengths;
    lengths.reserve(melody.size());
    for (const NoteData& note : melody)
        if (note.durationInTick > 0)
            lengths.push_back(note.durationInTick);
    if (lengths.empty())
        return std::max(sixteenth, tickPerQuarterNote);
    const auto at = lengths.begin() + static_cast<std::ptrdiff_t>(TILE_LENGTH_PERCENTILE * static_cast<float>(lengths.size() - 1));
    std::nth_element(lengths.begin(), at, lengths.end());
    return std::max(sixteenth, *at);
}

LevelDataModel LevelFromMidi(std::span<const std::uint8_t> bytes, SongDataModel song)
{
    MidiData midi;
    MidiParser::ParseNotesData(bytes, midi);
    LevelDataModel level;
    level.songData = std::move(song);
    if (!LevelNotes::TakeTracks(midi, level)) {
        // One track: it is both the melody and what sounds.
        auto only = midi.notesData.find(LevelNotes::PlaybackTrack);
        if (only != midi.notesData.end())
            level.noteData = level.playbackData = only->second;
    }
    LevelNotes::SortByOnset(level);
    return level;
}

int ChooseMelodyTrack(const MidiData& midi)
{
    if (auto track = midi.notesData.find(LevelNotes::NoteTrack); track != midi.notesData.end() && !track->second.empty())
        return LevelNotes::NoteTrack;
    int best = -1;
    std::ptrdiff_t bestHigh = -1;
    for (const auto& [index, notes] : midi.notesData) {
        if (notes.empty())
            continue;
        const std::ptrdiff_t high = std::count_if(notes.begin(), notes.end(), [](const NoteData& note) { return note.nodeID >= MIDDLE_C; });
        if (high > bestHigh) { // the map walks tracks in order, so a tie keeps the lower track
            best = index;
            bestHigh = high;
        }
    }
    return best;
}

LocalSong LoadLocalSong(const std::filesystem::path& file, int tickPerTile, int melodyTrack)
{
    LocalSong result;
    std::string reason;
    const auto bytes = Platform::ReadWholeFileBytes(file, &reason);
    if (!bytes) {
        result.error = "Cannot read " + file.string() + ": " + reason;
        return result;
    }
    SongDataModel song;
    song.name = TitleOf(file);
    const std::uint32_t hash = Fnv1a(*bytes);
    song.storeID = KeyOf(file, hash);
    song.version = static_cast<int>(hash & 0x7fffffff);
    song.speedModifier = 1.0f;
    MidiData midi;
    try {
        MidiParser::ParseNotesData(*bytes, midi, nullptr, StrayNoteOff::Skip);
    } catch (const std::exception& error) {
        result.error = file.string() + " is not a song file that can be played: " + error.what();
        return result;
    }
    const int chosen = melodyTrack == ANY_MELODY_TRACK ? ChooseMelodyTrack(midi) : melodyTrack;
    const auto melody = midi.notesData.find(chosen);
    if (melody == midi.notesData.end() || melody->second.empty()) {
        result.error = melodyTrack == ANY_MELODY_TRACK ? file.string() + " has no notes to make tiles from"
                                                       : file.string() + " has no notes in track " + std::to_string(melodyTrack) + " (it has "
                + std::to_string(midi.notesData.size()) + " tracks, counted from 0)";
        return result;
    }
    LevelDataModel level = LevelWithMelody(midi, chosen, std::move(song));
    if (chosen != LevelNotes::NoteTrack)
        Platform::Log::Info("The tiles are made of track " + std::to_string(chosen) + " of " + file.filename().string());
    result.melodyTrack = chosen;
    level.songData.tickPerTile = tickPerTile > 0 ? tickPerTile : ChooseTickPerTile(level.noteData, level.tickPerQuarterNote);
    // Notes do not always make tiles (chords of four and more, notes shorter than a tile make
    // none); a run with no tile at all would never end.
    std::vector<TileData> tiles;
    TileBuilder(level.noteData, level.playbackData, ComputeTileTickLimits(level.songData.tickPerTile, DEFAULT_TICK_TOLERANCE), tiles).Continue([] {
        return false;
    });
    if (tiles.empty()) {
        result.error = file.string() + " makes no tiles with " + std::to_string(level.songData.tickPerTile) + " ticks per tile";
        return result;
    }
    level.songData.maxBPM = level.BPM * MAX_TEMPO_FACTOR;
    result.level = std::move(level);
    return result;
}

} // namespace Velto::Pellora
