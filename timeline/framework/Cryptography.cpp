/*
 * Encrypt enciphers the text in zero-filled blocks and then writes Base64; Decrypt takes the same
 * steps backwards with the same key and vector.
 */
#include "timeline/framework/Cryptography.h"

#include "platform/crypto/Crypto.h"
#include "timeline/framework/SecretSettings.h"

namespace Ovo {

namespace Crypto = Velto::Platform::Crypto;

namespace {

// A view only: the text must outlive its use.
Crypto::ByteView BytesOf(std::string_view text) { return { reinterpret_cast<const std::uint8_t*>(text.data()), text.size() }; }

// The settings never change while the game runs, so the derivation is done once.
const Crypto::Bytes& Key()
{
    // A local static is initialised by one thread while others wait, so simultaneous first calls
    // share one derivation.
    static const Crypto::Bytes key = Crypto::Pbkdf2HmacSha1(BytesOf(SecretSettings::passwordHash), BytesOf(SecretSettings::saltKey),
        Cryptography::ITERATIONS, 32);
    return key;
}

} // namespace

std::string Cryptography::Encrypt(std::string_view plainText)
{
    return Crypto::Base64Encode(Crypto::AesCbcEncryptZeroFilled(Key(), BytesOf(SecretSettings::viKey), BytesOf(plainText)));
}

std::string Cryptography::Decrypt(std::string_view cipherText)
{
    const Crypto::Bytes plain = Crypto::AesCbcDecryptUnpadded(Key(), BytesOf(SecretSettings::viKey), Crypto::Base64Decode(cipherText));
    std::string text(plain.begin(), plain.end());
    // The fill is still there after deciphering: "abc" comes back as 3 bytes and 13 zeros, and is
    // cut to 3 here.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return text;
}

} // namespace Ovo
