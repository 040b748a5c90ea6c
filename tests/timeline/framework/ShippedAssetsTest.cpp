// The data assets the game ships read as the framework expects them.

#include "tests/support/EngineTest.h"
#include "timeline/framework/Device.h"
#include "timeline/framework/Pool.h"

namespace Ovo {
namespace {

// Reads the shipped device and pool assets and compares them with literal values, so an edit that
// drops a log or save flag or changes the file type is caught here.
class ShippedAssetsTest : public Velto::Testing::EngineTest {};

TEST_F(ShippedAssetsTest, TheStoreSettingsAndThePoolEntriesOfTheGameRead)
{
    const Device& device = Device::Require();
    EXPECT_TRUE(HasFlag(device.logType, LogType::Error));
    EXPECT_TRUE(HasFlag(device.saveEvent, SaveEvent::OnPause));
    EXPECT_EQ(device.fileType, ".qv");
    EXPECT_EQ(device.filePath("(Data).qv"), data / "(Data).qv");

    std::vector<std::string> keys;
    for (const PoolData& entry : Pool::Require().initData) {
        keys.push_back(entry.key);
        EXPECT_GT(entry.poolAmount, 0) << entry.key;
        EXPECT_FALSE(entry.source.empty()) << entry.key;
    }
    // Comparing whole vectors fixes the order and the number of entries too: a third pool fails as
    // surely as a renamed one.
    EXPECT_EQ(keys,
        (std::vector<std::string> { std::string(PoolListName(PoolList::NoteTransition)), std::string(PoolListName(PoolList::NoteEffect)) }));
}

} // namespace
} // namespace Ovo
