#pragma once
// Every built-in password, key and salt of the game, in one place, so changing one is one edit
// and a review sees them all. Changing a value makes files written with the old one unreadable.

#include <string_view>

namespace Velto::Pellora::SecretSettings {

// Salt of the key derivation for every password-protected file of the tile game. The derivation
// takes its UTF-16LE bytes and needs at least 8 of them (4 characters).
inline constexpr std::u16string_view FILE_SALT = u"Pell0ra-t1les/salt";

// Password of the game-state, profile and achievement files. Empty: those files are plain UTF-8
// JSON and CSV, readable and repairable by hand; setting it protects every one of them at once.
inline constexpr std::string_view ENCRYPTION_KEY = "";

// Password of the index of downloaded song files. Unlike the player's files it stays protected:
// nobody has a reason to edit it by hand, and an edited entry would point the cache at any file.
inline constexpr std::string_view DOWNLOAD_INDEX_PASSWORD = "pzk5186";

} // namespace Velto::Pellora::SecretSettings
