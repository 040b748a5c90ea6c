"""Every song of both games is named in every language of the localization table: its title
and its composer each have a row, keyed by the English text the catalog and the song list
hold, with a text in every column.

Run: python3 -m unittest discover -s tests/tools -p 'song_names_test.py'
"""

import csv
import json
import unittest
from pathlib import Path

ASSETS = Path(__file__).resolve().parents[2] / "assets"


class SongNamesTest(unittest.TestCase):
    def test_every_title_and_composer_of_both_games_reads_in_every_language(self):
        with open(ASSETS / "Localization", encoding="utf-8", newline="") as table:
            rows = [row for row in csv.reader(table) if row]
        languages = rows[0][1:]
        self.assertEqual(len(languages), 5)
        words = {row[0]: row[1:] for row in rows[1:]}
        with open(ASSETS / "store", encoding="utf-8", newline="") as table:
            catalog = list(csv.DictReader(table))
        musics = json.loads((ASSETS / "Data" / "GameConfig.json").read_text(encoding="utf-8"))["levelManager"]["musics"]
        names = [("tile", song[column]) for song in catalog for column in ("name", "author")]
        names += [("timeline", music[field]) for music in musics for field in ("name", "author")]
        self.assertGreaterEqual(len(names), 2 * (30 + 12))
        for game, name in names:
            with self.subTest(game=game, name=name):
                texts = words.get(name)
                self.assertIsNotNone(texts, "no row in the localization table")
                self.assertEqual(len(texts), len(languages))
                self.assertTrue(all(text.strip() for text in texts), texts)
                self.assertEqual(texts[0], name, "the English column repeats the key")


if __name__ == "__main__":
    unittest.main()
