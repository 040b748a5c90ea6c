#pragma once
// The password cipher of protected files: a key derived from the password and a salt (PBKDF2
// with HMAC-SHA1, 1000 rounds), AES-256-CBC with PKCS#7 padding over the UTF-16LE bytes of the
// text. The IV is the first 16 bytes of the same derivation, so equal texts under one password
// give equal cipher bytes; the files it guards are kept from casual editing, not from an attacker.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

class EncryptionHelper {
public:
    static constexpr int ITERATIONS = 1000;

    // `salt` needs at least 4 characters (8 bytes); a shorter one raises CryptoError.
    static std::vector<std::uint8_t> Encrypt(std::string_view dataToEncrypt, std::string_view password, std::u16string_view salt);
    // A wrong password or damaged bytes raise Platform::Crypto::CryptoError.
    static std::string Decrypt(std::span<const std::uint8_t> dataToDecrypt, std::string_view password, std::u16string_view salt);
};

} // namespace Velto::Pellora
