#pragma once
// The record store's cipher settings, in one place. Every installation must keep these three
// values, or it can no longer read the records it wrote before. They guard the player's files
// from casual editing, not from an attacker, and are never written to a log.

#include <string_view>

namespace Ovo::SecretSettings {

// The pass phrase of the key derivation (its UTF-8 bytes).
inline constexpr std::string_view passwordHash = "みどりのかぜがふくあさにうたうことりたち";
// The salt of the key derivation (its ASCII bytes).
inline constexpr std::string_view saltKey = "&molakitun&xYzQwR";
// The initialisation vector of the cipher: exactly 16 ASCII bytes.
inline constexpr std::string_view viKey = "!ko%v+mi~ta=p&o(";

static_assert(viKey.size() == 16, "the initialisation vector is one AES block");

} // namespace Ovo::SecretSettings
