#pragma once
// The record store's cipher: the text's UTF-8 bytes under AES-256-CBC, the last block filled up
// with zero bytes, written as Base64. The key is PBKDF2 with HMAC-SHA1 (1000 rounds, 32 bytes)
// over the settings of SecretSettings.h; the vector is fixed, so equal texts give equal cipher
// texts. Zero fill cannot tell fill from text, so a text's own trailing U+0000 are lost.
//
// Each call keeps its working values to itself, so calls may run on any thread at once.

#include <string>
#include <string_view>

namespace Ovo {

struct Cryptography {
    static constexpr int ITERATIONS = 1000;

    static std::string Encrypt(std::string_view plainText);
    // Raises Velto::Platform::Crypto::CryptoError on text that is not Base64 of whole blocks.
    static std::string Decrypt(std::string_view cipherText);
};

} // namespace Ovo
