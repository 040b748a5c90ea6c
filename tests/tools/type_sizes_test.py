"""The rules of scripts/check-type-sizes: what it takes for a size of a text's own, what it lets
through as the theme's, and that the screen folders of the repository pass it."""

import importlib.machinery
import importlib.util
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
_loader = importlib.machinery.SourceFileLoader("check_type_sizes", str(ROOT / "scripts" / "check-type-sizes"))
_spec = importlib.util.spec_from_loader("check_type_sizes", _loader)
guard = importlib.util.module_from_spec(_spec)
_loader.exec_module(guard)


class TypeSizesTest(unittest.TestCase):
    def test_a_size_of_its_own_is_found_on_its_line(self):
        cases = {  # the source, and the line the size is on
            "one line": ('Ui::CreateLabel(box, "Title", Ui::Key { "t" }, 36, Theme::TEXT);', 1),
            "over lines": ('Ui::CreateLabel(box, "Title",\n    Ui::Key { "t" },\n    36.0f, Theme::TEXT);', 3),
            "a choice of two": ("Ui::CreateLabel(box, name, text, popup ? 40.0f : 52.0f, TITLE);", 1),
            "a constant of the file": ("constexpr float SIZE = 32;\nvoid F() { Ui::CreateLabel(box, n, t, SIZE, c); }", 2),
            "a label of the parts": ('ScreenParts::KeyLabel(row, "Caption", key, 22, Theme::STAR_ON);', 1),
            "a text field": ('Ui::CreateTextInput(box, "Email", { 440, 72 }, Ui::Key { "k" }, 26, { 0, -30 });', 1),
            "a style's field": ("Ui::ButtonStyle style;\nstyle.fontSize = 24;", 2),
            "a default": ("TextInput& CreateTextInput(GameObject& p, Vec2 size, Key k, float fontSize = 30, Vec2 at = {});", 1),
            "a shrink floor": ("label.GetComponent<TextFit>()->minFontSize = 9;", 1),
            "a style spelt out": ("Ui::ButtonStyle style { { 200, 72 }, Theme::BUTTON_PRIMARY,\n 18, Theme::TEXT, 24 };", 2),
        }
        for name, (source, line) in cases.items():
            with self.subTest(name):
                findings = guard.Check("f.cpp", source)
                self.assertEqual(len(findings), 1, findings)
                self.assertTrue(findings[0].startswith(f"f.cpp:{line}: "), findings[0])

    def test_the_theme_and_what_is_worked_out_from_it_pass(self):
        cases = {
            "a step": 'Ui::CreateLabel(box, "Title", Ui::Key { "t" }, Theme::TYPE_TITLE, Theme::TEXT, { 0, 300 });',
            "worked out": "style.fontSize = std::min(Theme::TYPE_CAPTION, pitch * 0.36f);",
            "a floor": "float minFontSize { Platform::Theme::TYPE_CAPTION * 2 / 3 };",
            "a parameter": "Label& Text(GameObject& parent, std::string name, std::string text, float fontSize, Color color);",
            "picked from a table": "Ui::CreateLabel(box, n, t, sizes[0], c);",
            "numbers in words": 'Ui::CreateLabel(box, "Day", "Day 7, 12 (3)", Theme::TYPE_BODY, c); // was 24, then 30',
            "a comparison": "if (label->fontSize <= 14) return;",
            "not known yet": "float ownFontSize { 0 };",
            "another text": "const auto text = args.Text(option, 3, 4, 5);",
        }
        for name, source in cases.items():
            with self.subTest(name):
                self.assertEqual(guard.Check("f.cpp", source), [])

    def test_the_screen_folders_take_their_sizes_from_the_theme(self):
        self.assertEqual(guard.main([]), 0)


if __name__ == "__main__":
    unittest.main()
