#include "content/files/EncryptionHelper.h"

#include "content/files/TextEncoding.h"
#include "platform/crypto/Crypto.h"

namespace Velto::Pellora {

namespace Crypto = Platform::Crypto;

namespace {

constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t IV_BYTES = 16;
constexpr std::size_t MIN_SALT_BYTES = 8;

// The key is the first 32 bytes of the derivation; the IV the first 16 of a fresh one with the
// same inputs, which are the key's own first 16 bytes.
Crypto::Bytes DeriveKey(std::string_view password, std::u16string_view salt)
{
    Crypto::Bytes saltBytes = TextEncoding::Utf16ToUtf16Le(salt);
    if (saltBytes.size() < MIN_SALT_BYTES)
        throw Crypto::CryptoError("the salt must be at least 8 bytes");
    auto passwordBytes = std::span(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    return Crypto::Pbkdf2HmacSha1(passwordBytes, saltBytes, EncryptionHelper::ITERATIONS, KEY_BYTES);
}

} // namespace

std::vector<std::uint8_t> EncryptionHelper::Encrypt(std::string_view dataToEncrypt, std::string_view password, std::u16string_view salt)
{
    Crypto::Bytes key = DeriveKey(password, salt);
    return Crypto::AesCbcEncrypt(key, std::span(key).first(IV_BYTES), TextEncoding::Utf8ToUtf16Le(dataToEncrypt));
}

std::string EncryptionHelper::Decrypt(std::span<const std::uint8_t> dataToDecrypt, std::string_view password, std::u16string_view salt)
{
    Crypto::Bytes key = DeriveKey(password, salt);
    return TextEncoding::Utf16LeToUtf8(Crypto::AesCbcDecrypt(key, std::span(key).first(IV_BYTES), dataToDecrypt));
}

} // namespace Velto::Pellora
