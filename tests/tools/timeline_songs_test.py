"""Tests of the timeline game's content: the rules of tools/make-timeline-songs, what its files
hold, its --check mode, and the shipped configuration with its songs, sounds, words and colours.

Run: python3 -m unittest discover -s tests/tools -p 'timeline_*_test.py'
"""

import contextlib
import importlib.util
import io
import itertools
import json
import shutil
import struct
import sys
import tempfile
import unittest
from importlib.machinery import SourceFileLoader
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"


def load_tool():
    loader = SourceFileLoader("make_timeline_songs", str(REPO / "tools" / "make-timeline-songs"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


tool = load_tool()

# 16 bars of 4/4 at 60 quarter notes per minute: 64 s. Each rule test swaps one line for a faulty one.
SONG = """\
title: Test Song
author: Nobody
order: 1
tempo: 60
time: 4/4
instruments: melody 12, bass 32
maxFrequency: 0.5
graph: 0 0 0 0, 1 1 0 0
form: A*4

[A]
melody: c5:4 d5 e5+g5 f5 | g5:2 r:2 | e5:4 d5 c5 d5 | c5:1
bass:   c3:1 | g2:1 | c3:1 | c3:1
"""


def write_song(folder, text=SONG, name="test-song.song"):
    path = Path(folder) / name
    path.write_text(text, encoding="utf-8")
    return path


class RulesTest(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_the_chart_keeps_the_highest_note_of_each_onset_in_time(self):
        song = tool.build_song(write_song(self.folder))
        division, tracks = tool.notation_tool.read_back(tool.chart_bytes(song))
        self.assertEqual(len(tracks), 1)
        q = division
        first_bar = [(n.tick, n.pitch, n.length) for n in sorted(tracks[0], key=lambda n: n.tick)][:5]
        # The chord e5+g5 becomes its g5; the bass never reaches the chart.
        self.assertEqual(first_bar, [(0, 72, q), (q, 74, q), (2 * q, 79, q), (3 * q, 77, q), (4 * q, 79, 2 * q)])
        self.assertEqual(len(tracks[0]), 4 * 10)
        self.assertAlmostEqual(song.seconds(song.end_tick), 64.0)

    def test_the_arrangement_has_every_voice_on_its_own_channel_and_instrument(self):
        song = tool.build_song(write_song(self.folder))
        data = tool.arrangement_bytes(song, tail_seconds=2)
        _, tracks = tool.notation_tool.read_back(data)
        self.assertEqual([len(t) for t in tracks], [0, 4 * 11, 4 * 4])
        for channel, program in ((0, 12), (1, 32)):
            self.assertIn(bytes([0xC0 | channel, program]), data)

    def test_faults_are_refused_with_the_place_to_mend_them(self):
        cases = [
            ("form: A*4", "form: A*3", "lasts 48.0 s"),
            ("form: A*4", "form: A*8", "lasts 128.0 s"),
            ("graph: 0 0 0 0, 1 1 0 0", "graph: 0 0.5 0 0, 0.5 1 0 0, 1 0.2 0 0", "the graph falls"),
            ("graph: 0 0 0 0, 1 1 0 0", "graph: 0 0 0 0, 1 1 4 0", "the graph leaves 0..1"),
            ("graph: 0 0 0 0, 1 1 0 0", "graph: 0 0.6 0 0, 1 0.6 0 0", "end harder than it starts"),
            ("graph: 0 0 0 0, 1 1 0 0", "graph: 0 0 0, 1 1 0 0", "a graph key is 'time value"),
            ("graph: 0 0 0 0, 1 1 0 0", "graph: 1 1 0 0, 0 0 0 0", "in order of time"),
            ("maxFrequency: 0.5", "maxFrequency: 0", "maxFrequency is a gap"),
            ("instruments: melody 12, bass 32", "instruments: melody 12, bass 32, drums 0", "'drums', which no"),
            ("instruments: melody 12, bass 32", "chart: lead", "the chart voice 'lead' has no notes"),
            ("order: 1", "order: 1\nspeed: 2", "unknown header 'speed'"),
            ("bass:   c3:1 | g2:1 | c3:1 | c3:1", "bass:   c3:1 | g2:2 | c3:1 | c3:1", "the bars of 'bass' do not line up with those of 'melody'"),
        ]
        for old, new, message in cases:
            with self.subTest(new=new):
                self.assertIn(old, SONG)
                path = write_song(self.folder, SONG.replace(old, new))
                with self.assertRaises(tool.SongError) as raised:
                    tool.build_song(path)
                self.assertIn(message, str(raised.exception))

    def test_the_launch_figure_follows_the_thinning_rule(self):
        # A note every 0.2 s for 64 s. With no thinning every one launches. At the widest gap of
        # 0.5 s the game drops notes until 0.5 s have passed since the last launch (or since the
        # start), so it launches every third note from the one at 0.6 s on.
        text = SONG.replace("tempo: 60", "tempo: 75").replace("form: A*4", "form: A*5").replace(
            "melody: c5:4 d5 e5+g5 f5 | g5:2 r:2 | e5:4 d5 c5 d5 | c5:1", "melody: " + " | ".join(["(c5:16 d5 e5 f5)*4"] * 4))
        song = tool.build_song(write_song(self.folder, text))
        for difficulty, expected in ((1, 320), (0, 106)):
            song.graph = [{"time": 0, "value": difficulty, "inTangent": 0, "outTangent": 0}]
            self.assertEqual(tool.launches(song, song.seconds(song.end_tick) + 1), expected, difficulty)


class CheckModeTest(unittest.TestCase):
    """The generator and --check against a temporary copy of the repository layout."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        (root / "tools" / "timeline-songs").mkdir(parents=True)
        (root / "assets" / "Data").mkdir(parents=True)
        write_song(root / "tools" / "timeline-songs")
        write_song(root / "tools" / "timeline-songs", SONG.replace("order: 1", "order: 0").replace("Test Song", "Zweite"),
                   name="second.song")
        (root / "assets" / "Data" / "GameConfig.json").write_text(
            '{"noteTransition": {"movingDuration": 1}, "levelManager": {"musics": []}, "kept": [1, 2]}\n')
        self.root = root
        names = ("ROOT", "SONG_FOLDER", "MIDI_FOLDER", "CONFIG_FILE")
        saved = {name: getattr(tool, name) for name in names}
        self.addCleanup(lambda: [setattr(tool, k, v) for k, v in saved.items()])
        tool.ROOT = root
        tool.SONG_FOLDER = root / "tools" / "timeline-songs"
        tool.MIDI_FOLDER = root / "assets" / "Midi"
        tool.CONFIG_FILE = root / "assets" / "Data" / "GameConfig.json"

    def run_tool(self, *args):
        out = io.StringIO()
        saved_argv, sys.argv = sys.argv, ["make-timeline-songs", *args]
        try:
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
                status = tool.main()
        finally:
            sys.argv = saved_argv
        return status, out.getvalue()

    def test_written_files_pass_the_check_and_every_drift_fails_it(self):
        self.assertEqual(self.run_tool()[0], 0)
        chart = self.root / "assets" / "Midi" / "test-song.mid"
        first = chart.read_bytes()
        self.assertEqual(self.run_tool("--check")[0], 0)
        self.run_tool()
        self.assertEqual(chart.read_bytes(), first, "the same arrangement must give the same bytes")

        chart.write_bytes(first[:-1] + b"\x01")
        status, output = self.run_tool("--check")
        self.assertEqual(status, 1)
        self.assertIn("assets/Midi/test-song.mid differs", output)

        self.run_tool()
        (self.root / "assets" / "Midi" / "old.mid").write_bytes(first)
        status, output = self.run_tool("--check")
        self.assertEqual(status, 1)
        self.assertIn("assets/Midi/old.mid comes from no arrangement", output)

    def test_the_song_list_is_written_in_order_and_the_rest_of_the_config_is_kept(self):
        self.run_tool()
        config = json.loads((self.root / "assets" / "Data" / "GameConfig.json").read_text(encoding="utf-8"))
        self.assertEqual(config["kept"], [1, 2])
        self.assertEqual([m["midiFileName"] for m in config["levelManager"]["musics"]], ["second", "test-song"])
        self.assertEqual(config["levelManager"]["musics"][1], {
            "name": "Test Song", "author": "Nobody", "maxFrequency": 0.5,
            "graph": {"keys": [{"time": 0.0, "value": 0.0, "inTangent": 0.0, "outTangent": 0.0},
                               {"time": 1.0, "value": 1.0, "inTangent": 0.0, "outTangent": 0.0}]},
            "midiFileName": "test-song", "music": "Timeline/Music/test-song"})


# ---------------------------------------------------------------------------------------------
# The shipped content
# ---------------------------------------------------------------------------------------------

GRADES = 3                       # too early 0, good 1, perfect 2
DARK_BACKGROUND = "#1D2B53"      # the lightest background the words are drawn on
LANGUAGES = 5


def linear(channel):
    return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4


def rgb(text):
    return [linear(int(text[i:i + 2], 16) / 255) for i in (1, 3, 5)]


def luminance(colour):
    return 0.2126 * colour[0] + 0.7152 * colour[1] + 0.0722 * colour[2]


def lab(colour):
    x, y, z = (sum(m * c for m, c in zip(row, colour)) for row in
               ((0.4124, 0.3576, 0.1805), (0.2126, 0.7152, 0.0722), (0.0193, 0.1192, 0.9505)))
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    fx, fy, fz = f(x / 0.95047), f(y), f(z / 1.08883)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


# Full-severity colour-vision deficiencies (Machado, Oliveira and Fernandes 2009), in linear RGB.
VISIONS = {
    "typical": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216), (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413), (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602), (0.004733, 0.691367, 0.303900)),
}


def seen(colour, vision):
    return [min(1, max(0, sum(m * c for m, c in zip(row, colour)))) for row in VISIONS[vision]]


def ogg_vorbis_seconds(path):
    """The length of an Ogg Vorbis file: the last page's granule position over the sample rate."""
    data = path.read_bytes()
    header = data.index(b"\x01vorbis")
    rate = struct.unpack("<I", data[header + 12:header + 16])[0]
    last_page = data.rindex(b"OggS")
    return struct.unpack("<q", data[last_page + 6:last_page + 14])[0] / rate


class ShippedContentTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.config = json.loads((ASSETS / "Data" / "GameConfig.json").read_text(encoding="utf-8"))
        rows = (ASSETS / "Localization").read_text(encoding="utf-8").splitlines()
        cls.words = {row.split(",")[0]: row.split(",")[1:] for row in rows[1:]}

    def test_every_song_has_its_chart_and_a_recording_long_enough_for_its_last_note(self):
        songs = {song.name: song for song in tool.load_songs()}
        musics = self.config["levelManager"]["musics"]
        self.assertGreaterEqual(len(musics), 12)
        travel = self.config["noteTransition"]["movingDuration"]
        for music in musics:
            with self.subTest(song=music["name"]):
                song = songs[music["midiFileName"]]
                self.assertTrue((ASSETS / "Midi" / f"{music['midiFileName']}.mid").is_file())
                recording = ogg_vorbis_seconds(ASSETS / f"{music['music']}.ogg")
                self.assertAlmostEqual(recording, tool.recording_seconds(song, tool.recording_lead(
                    json.dumps(self.config))), delta=0.05, msg="render the recordings again")
                last_note = song.seconds(song.chart_notes()[-1][0])
                self.assertGreater(recording, last_note + travel, "the last note must finish its journey")

    def test_the_sounds_and_grades_cover_what_the_game_indexes(self):
        self.assertEqual(len(self.config["noteSounds"]), 12)
        for name in self.config["noteSounds"] + [self.config["missingSound"]]:
            self.assertTrue((ASSETS / f"{name}.ogg").is_file(), name)
        effect = self.config["noteEffect"]
        self.assertEqual(len(effect["noteEvaluate"]), GRADES)
        self.assertEqual(len(effect["colorEvaluate"]), GRADES)

    def test_every_word_is_translated_into_every_language(self):
        ui = self.config["uIConfig"]
        keys = self.config["noteEffect"]["noteEvaluate"] + [self.config["noteEffect"]["noteMissing"]]
        keys += [ui[name] for name in ("combo", "maxCombo", "perfect", "miss")]
        for key in keys:
            with self.subTest(key=key):
                self.assertEqual(len(self.words.get(key, [])), LANGUAGES)
                self.assertTrue(all(self.words[key]))
                if key.startswith("tl_counter"):
                    self.assertTrue(all(ui["pattern"] in text for text in self.words[key]))

    def test_grade_colours_stand_out_on_a_dark_background_and_apart_in_every_colour_vision(self):
        colours = self.config["noteEffect"]["colorEvaluate"] + [self.config["noteEffect"]["missingColor"]]
        background = luminance(rgb(DARK_BACKGROUND))
        for colour in colours:
            contrast = (luminance(rgb(colour)) + 0.05) / (background + 0.05)
            self.assertGreaterEqual(contrast, 3.0, colour)
        for vision, (first, second) in itertools.product(VISIONS, itertools.combinations(colours, 2)):
            distance = sum((a - b) ** 2 for a, b in zip(lab(seen(rgb(first), vision)), lab(seen(rgb(second), vision))))
            self.assertGreaterEqual(distance ** 0.5, 20, f"{first} and {second} look alike with {vision}")


if __name__ == "__main__":
    unittest.main()
