"""Tests of tools/make-songs: the rules that keep an arrangement playable in the game, what the
written song files hold, and the --check mode that keeps the committed files in step.

Run: python3 -m unittest discover -s tests/tools -p '*_test.py'
"""

import contextlib
import csv
import hashlib
import importlib.util
import io
import sys
import tempfile
import unittest
from importlib.machinery import SourceFileLoader
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]


def load_tool():
    # The tool is a script without a .py name, so it is loaded through an explicit loader.
    loader = SourceFileLoader("make_songs", str(REPO / "tools" / "make-songs"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


make_songs = load_tool()

# A song that keeps every rule: 3 passes of a 4-bar section at 60 quarter notes per minute last
# 48 s. Each test swaps one line or header for a faulty one.
HEADER = """\
title: Test Song
author: Nobody
id: 1
storeID: test-song
tempo: 60
time: 4/4
tile: 4
maxBPM: 100
form: A*3
"""
SECTION = """\
[A]
melody: c5:4 d5 e5 f5 | g5:4 g5 [e5 d5]:4 c5 | e5:4 d5 c5 d5 | c5:1
bass:   c3:2 g2 | c3 g2 | c3 g2 | c3:1
"""


def arrangement(folder, header=HEADER, section=SECTION, name="test.song"):
    path = Path(folder) / name
    path.write_text(header + "\n" + section, encoding="utf-8")
    return path


def make(path):
    """Builds one arrangement and applies the game's rules to the bytes written for it."""
    song = make_songs.build_song(make_songs.read_arrangement(path))
    data = make_songs.midi_bytes(song)
    return song, data, make_songs.check_song(song, data)


class RulesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def test_the_reference_song_keeps_every_rule(self):
        _, _, figures = make(arrangement(self.folder.name))
        # Per pass: 12 single or long tiles and the two of a pair.
        self.assertEqual(figures.tiles, 3 * 14)
        self.assertEqual(figures.pairs, 3)
        self.assertAlmostEqual(figures.seconds, 48.0, places=2)

    def test_faults_that_the_game_would_turn_into_lost_or_garbled_notes(self):
        melody = "melody: c5:4 d5 e5 f5 | g5:4 g5 [e5 d5]:4 c5 | e5:4 d5 c5 d5 | c5:1"
        bass = "bass:   c3:2 g2 | c3 g2 | c3 g2 | c3:1"

        def swap(new_melody=melody, new_bass=bass):
            return SECTION.replace(melody, new_melody).replace(bass, new_bass)

        cases = [
            ("an eighth under a quarter-note tile is dropped",
             HEADER, swap(melody.replace("e5 f5 |", "e5 f5:8 f5 |")), "shorter than the 420 ticks"),
            ("a pair after an odd number of melody notes sounds reversed",
             HEADER, swap(melody.replace("g5:4 g5 [e5 d5]:4 c5", "g5:2 [e5 d5]:4 c5")), "odd melody position"),
            ("accompaniment before the first melody note belongs to no tile",
             HEADER, swap(melody.replace("c5:4 d5", "r:4 d5").replace("g5:4 g5 [e5", "g5:2 [e5")), "never sounds"),
            ("accompaniment after a song's closing chord belongs to no tile",
             HEADER, swap(melody.replace("c5:1", "c5+e5+g5:1"), bass.replace("c3:1", "c3:2 g2:4 g2")),
             "never sounds"),
            ("a wide chord among the first two tiles is dropped",
             HEADER, swap(melody.replace("c5:4 d5", "c5:4 d5+f5+a5")), "first two tiles"),
            ("two notes struck together in the melody are a pair",
             HEADER, swap(melody.replace("c5:4 d5", "c5:4 d5+f5")), "write two quick notes as a pair"),
            ("more notes at once than the game has voices",
             HEADER, swap(new_bass=bass.replace("c3:2 g2 |", "c2+c3+e3+g3+c4:2 g2 |", 1)), "more than 5 notes"),
            ("bars of two voices that do not line up",
             HEADER, swap(new_bass=bass.replace("| c3:1", "c3:4 | c3:1")), "do not line up"),
            ("a bar that misses a beat",
             HEADER, swap(melody.replace("g5:4 g5 [e5 d5]:4 c5", "g5:2 g5:4"), bass.replace("| c3 g2 | c3 g2 |", "| c3:2. | c3:2 g2 |")),
             "not 1920"),
            ("a speed ceiling that stops the run before its last crown",
             HEADER.replace("maxBPM: 100", "maxBPM: 90"), SECTION, "maxBPM 90"),
            ("a song shorter than 45 s", HEADER.replace("A*3", "A*2"), SECTION, "the melody lasts 32.0 s"),
            ("a song that its speedModifier makes shorter than 45 s", HEADER + "speedModifier: 1.2\n", SECTION,
             "the melody lasts 40.0 s at speedModifier 1.2"),
            ("a misspelt header", HEADER + "speedmodifier: 1.2\n", SECTION, "unknown header 'speedmodifier'"),
            ("a transposition off the keyboard", HEADER.replace("A*3", "A+48*3"), SECTION, "leaves the piano's keys"),
        ]
        for what, header, section, message in cases:
            with self.subTest(what):
                with self.assertRaises(make_songs.SongError) as caught:
                    make(arrangement(self.folder.name, header, section))
                self.assertIn(message, str(caught.exception))


class SongFileTest(unittest.TestCase):
    """What the two tracks hold, read back with the game's pairing of note-on and note-off."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        section = """\
[A]
melody: c5:4 d5 e5 f5 | g5:2~ g5:4 c5 | [e5 d5]:4 {c5:16 b4 a4 b4} c5:2 | c5:2 c5
bass:   c3:2 g2 | c3 g2 | c3:1 | r:4 c5 c5 g2
"""
        song, data, _ = make(arrangement(folder.name, HEADER, section))
        self.division, (self.playback, self.melody) = make_songs.read_back(data)
        self.pass_length = 4 * 4 * self.division
        self.playback = [(n.tick, n.pitch, n.length) for n in sorted(self.playback, key=lambda n: (n.tick, n.pitch))
                         if n.tick < self.pass_length]
        self.melody = [(n.tick, n.pitch, n.length) for n in sorted(self.melody, key=lambda n: (n.tick, n.pitch))
                       if n.tick < self.pass_length]

    def test_the_melody_track_has_one_entry_per_tile(self):
        q = self.division
        self.assertEqual(self.melody, [
            (0, 72, q), (q, 74, q), (2 * q, 76, q), (3 * q, 77, q),
            (4 * q, 79, 3 * q),                 # the tie makes one long tile
            (7 * q, 72, q),
            (8 * q, 74, q), (8 * q, 76, q),     # a pair: two notes at one onset, as long as the pair
            (9 * q, 72, q),                     # a run: one note as long as the run
            (10 * q, 72, 2 * q), (12 * q, 72, 2 * q), (14 * q, 72, 2 * q)])

    def test_the_playback_track_sounds_the_halves_runs_and_accompaniment_in_time(self):
        q, e = self.division, self.division // 2
        onsets = {}
        for tick, pitch, _ in self.playback:
            onsets.setdefault(tick, []).append(pitch)
        self.assertEqual(onsets[8 * q], [48, 76])            # first half of the pair, with the bass
        self.assertEqual(onsets[8 * q + e], [74])            # its second half
        self.assertEqual([onsets[9 * q + i * e // 2] for i in range(4)], [[72], [71], [69], [71]])
        self.assertNotIn(79, onsets[6 * q])                  # the tied g5 is not struck again

    def test_one_key_sounds_one_note_at_a_time(self):
        q = self.division
        # In the last bar the bass strikes c5 while the melody holds it, and again together with
        # the melody's next c5. The game pairs note-on and note-off by key, so overlapping notes
        # of one key would come back with the wrong lengths: the earlier note ends where the key
        # is struck again, and two strikes at one tick become one, the longer.
        last_bar = [(t, p, l) for t, p, l in self.playback if t >= 12 * q and p == 72]
        self.assertEqual(last_bar, [(12 * q, 72, q), (13 * q, 72, q), (14 * q, 72, 2 * q)])


class CheckModeTest(unittest.TestCase):
    """--check against a temporary copy of the repository layout."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        (root / "tools" / "songs").mkdir(parents=True)
        (root / "assets").mkdir()
        arrangement(root / "tools" / "songs")
        arrangement(root / "tools" / "songs", HEADER.replace("id: 1", "id: 2").replace("test-song", "second"),
                    name="second.song")
        self.root = root
        saved = {name: getattr(make_songs, name) for name in ("ROOT", "SONG_FOLDER", "MIDI_FOLDER", "CATALOG_FILE")}
        self.addCleanup(lambda: [setattr(make_songs, k, v) for k, v in saved.items()])
        make_songs.ROOT = root
        make_songs.SONG_FOLDER = root / "tools" / "songs"
        make_songs.MIDI_FOLDER = root / "songs"
        make_songs.CATALOG_FILE = root / "assets" / "store"

    def run_tool(self, *args):
        out, err = io.StringIO(), io.StringIO()
        saved_argv = sys.argv
        sys.argv = ["make-songs", *args]
        try:
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                status = make_songs.main()
        finally:
            sys.argv = saved_argv
        return status, out.getvalue() + err.getvalue()

    def test_written_files_pass_the_check_and_every_drift_fails_it(self):
        self.assertEqual(self.run_tool()[0], 0)
        song_file = self.root / "songs" / "test-song.mid"
        first = song_file.read_bytes()
        self.assertEqual(self.run_tool("--check")[0], 0)
        self.assertEqual(self.run_tool()[0], 0)
        self.assertEqual(song_file.read_bytes(), first, "the same arrangement must give the same bytes")

        song_file.write_bytes(first[:-1] + b"\x01")
        status, output = self.run_tool("--check")
        self.assertEqual(status, 1)
        self.assertIn("songs/test-song.mid differs", output)

        self.run_tool()
        (self.root / "songs" / "old.mid").write_bytes(first)
        status, output = self.run_tool("--check")
        self.assertEqual(status, 1)
        self.assertIn("songs/old.mid comes from no arrangement", output)

    def test_the_catalog_lists_every_song_in_the_thirteen_columns(self):
        self.run_tool()
        lines = (self.root / "assets" / "store").read_text(encoding="utf-8").splitlines()
        self.assertEqual(lines[0], "ID,name,author,songURL,fileVersion,storeID,price,starsToUnlock,maxBPM,"
                                   "tickPerTile,speedModifier,speedPerStar,type")
        self.assertEqual(lines[1], "1,Test Song,Nobody,http://127.0.0.1:8765/test-song.mid,1,test-song,0,0,100,480,"
                                   "1.0,,0")
        self.assertEqual([line.split(",")[5] for line in lines[1:]], ["test-song", "second"])


class ShippedCatalogTest(unittest.TestCase):
    """The catalog as shipped: the songs players already hold keep their identity, there are
    enough of them, and each one opens with stars the songs before it can give."""

    # ID, storeID and the start of the SHA-256 of the song file of the first catalog's songs:
    # players keep their downloaded files, tile caches and scores under these, at fileVersion 1.
    KEPT = [
        (1, "twinkle-twinkle", "3d72011c307b1aca"),
        (2, "ode-to-joy", "a175ef3d781a6c93"),
        (3, "amazing-grace", "442e082e56ae9cef"),
        (4, "brahms-lullaby", "f23894d40c82445f"),
        (5, "auld-lang-syne", "4766b5f568eb6201"),
        (6, "jingle-bells", "810623af8843142d"),
        (7, "canon-in-d", "720eb88db4d94f38"),
        (8, "spring", "b907d0dbb50d99e0"),
        (9, "greensleeves", "6e201f3615ec3e5f"),
        (10, "swan-lake", "ad5947994d3e1c44"),
        (11, "blue-danube", "f378b5b0bef20a14"),
        (12, "minuet-in-g", "01dea48788187017"),
        (13, "morning-mood", "315ecd6c288a75da"),
        (14, "fur-elise", "6eb036079c8bcf0f"),
        (15, "the-entertainer", "58802e7fce10dfdc"),
        (16, "mountain-king", "bb4d09d3833ca61c"),
        (17, "turkish-march", "9eba4edbc9f16109"),
    ]
    STARS_PER_SONG = 3   # the game counts a song's stars up to three towards unlocking others

    @classmethod
    def setUpClass(cls):
        with open(REPO / "assets" / "store", encoding="utf-8", newline="") as table:
            cls.songs = list(csv.DictReader(table))

    def test_the_first_songs_keep_their_ids_versions_and_files_among_at_least_thirty(self):
        self.assertGreaterEqual(len(self.songs), 30)
        by_id = {int(song["ID"]): song for song in self.songs}
        for ID, store_id, digest in self.KEPT:
            with self.subTest(song=store_id):
                self.assertEqual(by_id[ID]["storeID"], store_id)
                self.assertEqual(by_id[ID]["fileVersion"], "1")
                data = (REPO / "songs" / f"{store_id}.mid").read_bytes()
                self.assertEqual(hashlib.sha256(data).hexdigest()[:16], digest, "a kept song file changed")

    def test_every_song_opens_with_stars_the_easier_songs_give_and_costs_no_less_than_they(self):
        ladder = sorted((int(s["starsToUnlock"]), int(s["price"]), s["name"]) for s in self.songs
                        if int(s["starsToUnlock"]) >= 0)
        self.assertTrue(any(stars == 0 and price == 0 for stars, price, _ in ladder), "a free first song")
        for stars, price, name in ladder:
            with self.subTest(song=name):
                earlier = [entry for entry in ladder if entry[0] < stars]
                self.assertLessEqual(stars, self.STARS_PER_SONG * len(earlier), "more stars than the songs before give")
                self.assertGreaterEqual(price, max((entry[1] for entry in earlier), default=0))
        for song in self.songs:
            if int(song["starsToUnlock"]) < 0:   # bought only: priced with the dearest songs
                self.assertGreaterEqual(int(song["price"]), 50, song["name"])


if __name__ == "__main__":
    unittest.main()
