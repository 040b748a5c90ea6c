// The Learn scene lays itself out for every window shape, in every language and at 150 % text:
// the practice screen and the results panel show no text outside the window, and no two texts
// over one another.

#include "learn/model/PracticeSession.h"
#include "learn/screens/FallingNotesView.h"
#include "learn/screens/LearnScreen.h"
#include "content/MidiPlayer.h"
#include "platform/engine/Accessibility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Singleton.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "tests/support/HarnessTest.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace Velto;
using Platform::GameObject;
using Platform::Label;
using Platform::Rect;

// One window to lay out, in pixels, with its text size in percent. The name goes into both the
// test's name and its screenshots' file names, so it must be unique and hold only letters, digits
// and underscores.
struct Shape {
    const char* name;
    int width;
    int height;
    int textPercent;
};

class LearnLayoutTest : public Testing::HarnessTest, public ::testing::WithParamInterface<Shape> {
protected:
    // At 500000 microseconds a beat of 480 ticks, the notes start at 0 and 0.5 s and the last ends
    // at tick 880, about 0.92 s, so the results come soon. The base SetUp is not called, because
    // the test boots by itself, once for each language.
    void SetUp() override
    {
        Testing::SmfBuilder smf(480);
        smf.AddTrack().Tempo(0, 500000);
        smf.AddTrack().Note(0, 400, 48).Note(480, 400, 72);
        const auto bytes = smf.Build();
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before an engine reads it.
        std::ofstream(song, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    void RegisterScenes(Platform::Engine& engine) override
    {
        Platform::Localization& text = Platform::Localization::Of(engine);
        ASSERT_TRUE(text.LoadShipped());
        text.SetCurrentLanguage(language);
        Platform::Accessibility access = engine.GetAccessibility();
        access.textScalePercent = GetParam().textPercent;
        access.Store(engine.Prefs());
        engine.Prefs().SetInt(Learn::PREF_LEARN_MODE, 1); // Play along: the song ends by itself
        Learn::RegisterLearn(engine, { song, -1, {} }, {});
    }

    // Gathers the labels that draw something, from object downwards. An inactive object, or skip,
    // ends the walk for its whole subtree, while a disabled, empty or zero-width label is left out
    // and its children are still visited.
    static void Collect(const GameObject& object, std::vector<const Label*>& labels, const GameObject* skip)
    {
        if (!object.ActiveInHierarchy() || &object == skip)
            return;
        if (const Label* label = object.GetComponent<Label>(); label && label->Enabled() && !label->text.empty() && label->DrawnSize().x > 0)
            labels.push_back(label);
        for (const GameObject* child : object.Children())
            Collect(*child, labels, skip);
    }

    void Check(const GameObject& root, const GameObject* skip, const std::string& where)
    {
        std::vector<const Label*> labels;
        Collect(root, labels, skip);
        // Without this, a screen with no text at all would pass both checks below.
        ASSERT_FALSE(labels.empty());
        // The view is 960 units high with its origin in the middle, so the half width follows the
        // aspect ratio: 540 by 960 gives 270, 1920 by 1080 about 853.
        const float halfWidth = 480.0f * static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
        constexpr float SLACK = 1;
        std::vector<std::pair<const Label*, Rect>> shown;
        for (const Label* label : labels) {
            const Rect box = label->WorldBounds();
            EXPECT_TRUE(
                box.x >= -halfWidth - SLACK && box.x + box.width <= halfWidth + SLACK && box.y >= -480 - SLACK && box.y + box.height <= 480 + SLACK)
                << where << ": \"" << label->text << "\" leaves the window";
            shown.emplace_back(label, box);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Rect& a = shown[i].second;
                const Rect& b = shown[j].second;
                // Boxes overlap only when they share more than SLACK on both axes: if a spans 0 to
                // 100 and b starts at 99.5, 100.5 < 100 fails and they merely touch.
                const bool overlap = a.x + SLACK < b.x + b.width && b.x + SLACK < a.x + a.width && a.y + SLACK < b.y + b.height
                    && b.y + SLACK < a.y + a.height;
                EXPECT_FALSE(overlap) << where << ": \"" << shown[i].first->text << "\" overlaps \"" << shown[j].first->text << "\"";
            }
    }

    Testing::TempDir folder;
    std::filesystem::path song { folder / "two hands.mid" };
    // Read by RegisterScenes, so it has to be set before Boot.
    std::string language { "English" };
};

TEST_P(LearnLayoutTest, NoTextLeavesTheWindowOrOverlapsInAnyLanguage)
{
    for (const char* chosen : { "English", "Vietnamese", "Russian", "Japanese", "Korean" }) {
        SCOPED_TRACE(chosen);
        language = chosen;
        Boot(GetParam().width, GetParam().height);
        harness->LoadScene(Learn::LEARN_SCENE);
        ASSERT_TRUE(StepUntilInRealTime([] { return Platform::Singleton<Pellora::MidiPlayer>::Instance().IsInitialized(); }));
        Step(20);
        GameObject* root = GetEngine().FindObject(Learn::LEARN_SCENE);
        ASSERT_NE(root, nullptr);
        const GameObject* results = root->Find("Results");
        // The results panel lies under the same root, so it is left out here and checked on its
        // own once it shows.
        Check(*root, results, std::string(chosen) + " practice");
        // Play along waits for no keys, so stepping alone brings the results, within 900 steps.
        ASSERT_TRUE(harness->StepUntil([&] { return results->ActiveInHierarchy(); }, 900));
        Step(5);
        Check(*results, nullptr, std::string(chosen) + " results");
        const auto shots = std::filesystem::path(PELLORA_BINARY_DIR) / "screens" / "learn";
        std::filesystem::create_directories(shots);
        harness->SaveScreenshot(shots / (std::string(GetParam().name) + "-" + chosen + ".png"));
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, LearnLayoutTest,
    ::testing::Values(Shape { "Portrait9x16", 540, 960, 100 }, Shape { "Portrait9x16Text150", 540, 960, 150 },
        Shape { "Full1920x1080", 1920, 1080, 100 }, Shape { "Full1920x1080Text150", 1920, 1080, 150 }, Shape { "Wide21x9", 2520, 1080, 100 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
