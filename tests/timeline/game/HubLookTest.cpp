// The hub as drawn at the largest text scale, in every language and the narrowest and widest
// windows: its cards' titles come out at one size however long each is, and its song ticker
// rests on whole names, moving between them only in short glides.

#include "platform/host/Harness.h"
#include "platform/render/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/ScrollList.h"
#include "timeline/game/HubScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <string>

namespace Velto::Testing {
namespace {

struct HubCase {
    const char* language;
    int width;
    int height;
};

std::unique_ptr<Platform::Harness> OpenHub(const HubCase& test)
{
    Platform::HarnessOptions options;
    options.assetsPath = PELLORA_ASSETS_DIR;
    options.width = test.width;
    options.height = test.height;
    // With the Learn card, three cards share the width and the titles are at their narrowest.
    options.setup = [](Platform::Engine& engine) { Ovo::HubScene::Register(engine, { .openLearn = [] {} }); };
    auto harness = std::make_unique<Platform::Harness>(options);
    harness->GetEngine().SetAccessibility({ .textScalePercent = Platform::Accessibility::MAX_TEXT_SCALE_PERCENT });
    Platform::Localization& texts = Platform::Localization::Of(harness->GetEngine());
    EXPECT_TRUE(texts.LoadShipped());
    EXPECT_TRUE(texts.SetCurrentLanguage(test.language));
    harness->LoadScene(Ovo::HubScene::NAME);
    return harness;
}

void PrintTo(const HubCase& test, std::ostream* out) { *out << test.language << " " << test.width << "x" << test.height; }

class HubLookTest : public ::testing::TestWithParam<HubCase> {};

TEST_P(HubLookTest, TheCardsTitlesAreDrawnAtOneSize)
{
    auto harness = OpenHub(GetParam());
    harness->Step(6);
    Platform::GameObject* hub = harness->GetEngine().FindObject(Ovo::HubScene::NAME);
    ASSERT_NE(hub, nullptr);
    float smallest = std::numeric_limits<float>::infinity();
    float largest = 0;
    for (const char* card : { "TileGame/Title", "TimelineGame/Title", "Learn/Title" }) {
        const Platform::Label* title = hub->Find(card)->GetComponent<Platform::Label>();
        // The type size as drawn: the size asked for, less any shrinking to fit the card.
        const float drawn = title->fontSize * title->DrawnSize().y / title->Footprint().height;
        ASSERT_GT(drawn, 0) << card;
        smallest = std::min(smallest, drawn);
        largest = std::max(largest, drawn);
    }
    EXPECT_LE(largest / smallest, 1.02f) << "titles drawn from " << smallest << " to " << largest << " units";
}

TEST_P(HubLookTest, TheTickerRestsOnWholeNames)
{
    auto harness = OpenHub(GetParam());
    harness->Step();
    Platform::GameObject* ticker = harness->GetEngine().FindObject(Ovo::HubScene::NAME)->Find("TimelineGame/SongTicker");
    ASSERT_NE(ticker, nullptr);
    const Platform::ScrollList* list = ticker->GetComponent<Platform::ScrollList>();
    // The five seconds before a hub left alone comes to rest.
    constexpr int FRAMES = 290;
    int between = 0;
    std::set<long> rows;
    for (int i = 0; i < FRAMES; ++i) {
        harness->Step();
        const float row = list->ScrollOffset() / list->rowHeight;
        if (std::abs(row - std::round(row)) > 0.01f)
            ++between;
        else
            rows.insert(std::lround(row));
    }
    EXPECT_GE(rows.size(), 3u) << "it steps on to further names";
    EXPECT_LE(between, FRAMES / 4) << "frames showing parts of two names";
}

INSTANTIATE_TEST_SUITE_P(Languages, HubLookTest,
    ::testing::Values(HubCase { "English", 480, 1040 }, HubCase { "Vietnamese", 480, 1040 }, HubCase { "Russian", 480, 1040 },
        HubCase { "Japanese", 480, 1040 }, HubCase { "Korean", 480, 1040 }, HubCase { "Russian", 1680, 720 }, HubCase { "Japanese", 1680, 720 }),
    [](const auto& info) {
        return std::string(info.param.language) + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

} // namespace
} // namespace Velto::Testing
