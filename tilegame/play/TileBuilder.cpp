#include "tilegame/play/TileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Velto::Pellora {

namespace {

// Tick sums wrap around like the 32-bit arithmetic they model; a wrapped, negative window bound
// then makes no tile instead of being undefined.
int AddTicks(int a, int b) { return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }

template<typename Bound, typename OnsetOf>
int AddConcurrent(TileData& tile, const std::vector<NoteData>& playback, Bound start, Bound end, int startSearchIndex, OnsetOf onsetOf)
{
    if (playback.empty())
        return 0;
    for (std::size_t p = static_cast<std::size_t>(std::max(startSearchIndex, 0)); p < playback.size(); ++p) {
        Bound onset = onsetOf(playback[p]);
        if (onset == start) {
            tile.notes.push_back(playback[p]);
        } else if (onset > start) {
            if (onset >= end)
                return static_cast<int>(p);
            tile.notes.push_back(playback[p]);
        }
    }
    return -1;
}

} // namespace

int AddConcurrentMidiDataByTick(TileData& tile, const std::vector<NoteData>& playbackData, int tickAppear, int tickEnd, int startSearchIndex)
{
    return AddConcurrent(tile, playbackData, tickAppear, tickEnd, startSearchIndex, [](const NoteData& n) { return n.tickAppear; });
}

int AddConcurrentMidiDataByTime(TileData& tile, const std::vector<NoteData>& playbackData, float timeAppear, float timeEnd, int startSearchIndex)
{
    return AddConcurrent(tile, playbackData, timeAppear, timeEnd, startSearchIndex, [](const NoteData& n) { return n.timeAppear; });
}

TileTickLimits ComputeTileTickLimits(int ticksPerTile, float tickTolerance)
{
    const float ticks = static_cast<float>(ticksPerTile);
    // Capped at the largest float below 2^31, so a tile length near the top of int cannot
    // convert out of range.
    constexpr float MOST = 2147483520.0f;
    return { static_cast<int>(std::clamp(std::floor(ticks * (1.0f - tickTolerance)), -MOST, MOST)),
        static_cast<int>(std::clamp(std::ceil(ticks * (1.0f + tickTolerance)), -MOST, MOST)) };
}

TileBuilder::TileBuilder(const std::vector<NoteData>& melody, const std::vector<NoteData>& playback, TileTickLimits limits,
    std::vector<TileData>& tiles)
    : melody(melody)
    , playback(playback)
    , limits(limits)
    , tiles(tiles)
{
    playbackTicksSorted = std::is_sorted(playback.begin(), playback.end(),
        [](const NoteData& a, const NoteData& b) { return a.tickAppear < b.tickAppear; });
}

float TileBuilder::Progress() const { return melody.empty() ? 1.0f : static_cast<float>(next) / static_cast<float>(melody.size()); }

int TileBuilder::ScanStart(int startSearchIndex, int tickAppear) const
{
    if (!playbackTicksSorted || startSearchIndex < 0 || static_cast<std::size_t>(startSearchIndex) >= playback.size())
        return startSearchIndex;
    auto first = std::lower_bound(playback.begin() + startSearchIndex, playback.end(), tickAppear,
        [](const NoteData& note, int tick) { return note.tickAppear < tick; });
    return static_cast<int>(first - playback.begin());
}

void TileBuilder::BuildChord()
{
    const std::size_t g = next;
    const NoteData& c = melody[g];
    std::size_t k = g;
    while (k + 1 < melody.size() && melody[k + 1].timeAppear == c.timeAppear)
        ++k;
    const std::size_t chordSize = k - g + 1;
    // The note after the chord bounds its windows; a chord that ends the song uses one of its own
    // notes, a single last note its own length.
    const NoteData* following = k + 1 < melody.size() ? &melody[k + 1] : chordSize >= 2 ? &melody[k] : nullptr;
    const int windowEnd = following ? following->tickAppear : AddTicks(c.tickAppear, c.durationInTick);

    for (std::size_t j = g; j <= k; ++j) {
        TileData tile;
        tile.type = TileType::Normal;
        tile.subType = TileType::Normal;
        tile.startTime = c.timeAppear;
        tile.startTimeInTicks = static_cast<float>(c.tickAppear);
        int start = c.tickAppear;
        int end = windowEnd;
        if (chordSize == 2) {
            // The two tiles split the note: the even melody position takes the first half.
            tile.subType = TileType::Dual;
            const int half = static_cast<int>(c.durationInTick * 0.5);
            if (j % 2 == 0) {
                end = AddTicks(c.tickAppear, half);
            } else {
                tile.soundDelay = c.duration * 0.5f;
                start = AddTicks(c.tickAppear, half);
            }
        } else if (chordSize == 3) {
            // One tile for the chord: only its first note finds a last tile at another tick. A
            // chord among the first two tiles of the song makes none.
            tile.subType = TileType::Big;
            if (tiles.size() < 2 || tiles.back().startTimeInTicks == static_cast<float>(c.tickAppear))
                continue;
        } else if (chordSize >= 4) {
            continue;
        }
        if (start < 0 || end < 0)
            continue;

        AddConcurrentMidiDataByTick(tile, playback, start, end, ScanStart(static_cast<int>(j), start));
        tile.durationInTicks = c.durationInTick;
        tile.duration = c.duration;
        const int length = tile.durationInTicks;
        if (length < limits.minTickPerTile)
            continue;
        tile.type = length > limits.maxTickPerTile ? TileType::LongNote : TileType::Normal;
        tiles.push_back(std::move(tile));
    }
    next = k + 1;
}

} // namespace Velto::Pellora
