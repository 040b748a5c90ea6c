#pragma once
// A served folder for the song server's tests: a few song files, one in a subfolder, a secret
// beside the folder that must never be served, and symbolic links that lead in and out.

#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Velto::Testing {

struct SongServerTestFolder {
    SongServerTestFolder()
    {
        std::filesystem::create_directories(root / "sub");
        Write(root / "song.mid", SONG);
        Write(root / "sub" / "other.mid", "MThd other");
        Write(temp / "secret.txt", SECRET);
        std::filesystem::create_symlink(temp / "secret.txt", root / "link-out");
        std::filesystem::create_symlink(temp.Path(), root / "dir-out");
        std::filesystem::create_symlink("song.mid", root / "link-in");
    }

    static void Write(const std::filesystem::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    static inline const std::string SONG = std::string("MThd\0\0\0\6", 8) + std::string(3000, 'n');
    static inline const std::string SECRET = "the player's secret";

    TempDir temp;
    std::filesystem::path root { temp / "songs" };
};

} // namespace Velto::Testing
