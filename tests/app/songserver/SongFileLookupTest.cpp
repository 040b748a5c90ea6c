/*
 * Checks how a request path is turned into a file and a status, using real files and symbolic
 * links in a temporary folder. One table drives one loop: 200 comes with a file inside the root,
 * while 400, 403 and 404 come with an empty file path.
 */
#include "app/songserver/SongFileLookup.h"

#include "tests/app/songserver/SongServerTestFolder.h"

#include <gtest/gtest.h>

namespace Velto::Pellora {
namespace {

struct LookupCase {
    // A `std::string` and not a C string, because one case holds a zero byte in the middle: its 14
    // bytes are 9 for "/song.mid", the zero and 4 for ".txt".
    std::string path;
    int status;
    const char* servedFile; // relative to the folder, for status 200
};

TEST(SongFileLookupTest, ServesFilesInsideTheFolderAndRefusesEveryWayOut)
{
    Testing::SongServerTestFolder folder;
    // The root is resolved first, so that the expected paths match even where the temporary folder
    // is itself reached through a link.
    const auto root = std::filesystem::canonical(folder.root);
    const std::vector<LookupCase> cases {
        { "/song.mid", 200, "song.mid" },
        { "/sub/other.mid", 200, "sub/other.mid" },
        { "/link-in", 200, "song.mid" },
        { "/missing.mid", 404, nullptr },
        { "/sub", 404, nullptr },
        { "/", 404, nullptr },
        { "/../secret.txt", 403, nullptr },
        { "/sub/../song.mid", 403, nullptr },
        { "/./song.mid", 403, nullptr },
        { "/sub/", 403, nullptr },
        { "//" + (folder.temp / "secret.txt").string(), 403, nullptr },
        { "/..\\secret.txt", 403, nullptr },
        { "/link-out", 403, nullptr },
        { "/dir-out/secret.txt", 403, nullptr },
        { std::string("/song.mid\0.txt", 14), 400, nullptr },
        { "song.mid", 400, nullptr },
        { "", 400, nullptr },
    };
    for (const auto& [path, status, servedFile] : cases) {
        SCOPED_TRACE(path);
        const SongFileLookup lookup = LookUpSongFile(root, path);
        EXPECT_EQ(lookup.status, status);
        // For "/link-in" the file expected is the link's target, song.mid, not the link's own
        // name.
        if (servedFile)
            EXPECT_EQ(lookup.file, root / servedFile);
        else
            EXPECT_TRUE(lookup.file.empty());
    }
}

} // namespace
} // namespace Velto::Pellora
