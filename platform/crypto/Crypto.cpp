/*
 * Sends the four AES functions through RunCipher, which checks the sizes, sets up an OpenSSL
 * context and runs the whole message in one update and one final step; they differ only in
 * direction and padding. Key derivation and Base64 each wrap a single OpenSSL call, and the work
 * around it is sizing the buffers and checking the result.
 */
#include "platform/crypto/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace Velto::Platform::Crypto {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

enum class Padding { Pkcs7, None };

Bytes RunCipher(ByteView key, ByteView iv, ByteView input, bool encrypt, Padding padding = Padding::Pkcs7)
{
    if (key.size() != 32 || iv.size() != 16)
        throw CryptoError("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    // OpenSSL counts in int. The margin of 32 leaves room for the padding block, so neither the
    // cast below nor written + last can overflow.
    if (input.size() > static_cast<std::size_t>(INT32_MAX) - 32)
        throw CryptoError("cipher input too large");
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CryptoError("cannot set up AES-256-CBC");
    // OpenSSL pads unless told otherwise, so this must come after the context is set up and before
    // any data goes in. Checking the length first gives a partial block its own message instead of
    // a failure in the final step.
    if (padding == Padding::None) {
        if (input.size() % 16 != 0)
            throw CryptoError("AES-256-CBC without padding needs whole 16-byte blocks");
        EVP_CIPHER_CTX_set_padding(context.get(), 0);
    }
    // PKCS#7 adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32 and 32 bytes
    // to 48. The resize at the end cuts off what was not used.
    Bytes output(input.size() + 16);
    int written = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CryptoError("AES-256-CBC failed");
    int last = 0;
    // Padding is judged only here, after the other blocks are already decrypted, so the output
    // means nothing until this step succeeds.
    if (EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1)
        throw CryptoError(encrypt ? "AES-256-CBC failed" : "bad padding: wrong password or damaged data");
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

// The password goes in with its length, so zero bytes inside it count as part of it.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length)
{
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(password.data()), static_cast<int>(password.size()), salt.data(),
            static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length), key.data())
        != 1)
        throw CryptoError("PBKDF2 failed");
    return key;
}

Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain) { return RunCipher(key, iv, plain, true); }

Bytes AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher) { return RunCipher(key, iv, cipher, false); }

Bytes AesCbcEncryptZeroFilled(ByteView key, ByteView iv, ByteView plain)
{
    Bytes filled(plain.begin(), plain.end());
    // Rounds up to whole blocks: 20 bytes become 32, while 16 stay 16 and 0 stay 0. The original
    // length is not recorded, so whoever decrypts must know it or recognise the fill.
    filled.resize((filled.size() + 15) / 16 * 16, 0);
    return RunCipher(key, iv, filled, true, Padding::None);
}

Bytes AesCbcDecryptUnpadded(ByteView key, ByteView iv, ByteView cipher) { return RunCipher(key, iv, cipher, false, Padding::None); }

std::string Base64Encode(ByteView data)
{
    // Four characters for every three bytes begun, plus one for the terminating NUL that
    // EVP_EncodeBlock writes: 5 bytes need 9, and the resize then drops the NUL to leave 8.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

Bytes Base64Decode(std::string_view text)
{
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c))
            compact.push_back(c);
    if (compact.size() % 4 != 0)
        throw CryptoError("bad Base64: length is not a multiple of 4");
    // Padding may only close the text: "=" or "==" at the very end.
    std::size_t padding = 0;
    while (padding < 2 && padding < compact.size() && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    // Without any '=' find returns npos, which passes. "ab==" passes too, as its first '=' is
    // where the padding starts; "a===" fails, because only two signs count as padding and the
    // first one lies before them.
    if (compact.find('=') < compact.size() - padding)
        throw CryptoError("bad Base64: padding inside the text");
    Bytes data(compact.size() / 4 * 3);
    int length = EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (length < 0)
        throw CryptoError("bad Base64: character outside the alphabet");
    // EVP_DecodeBlock counts padding as decoded zero bytes, so they are taken off here: "TWE="
    // reports 3 and leaves 2.
    data.resize(static_cast<std::size_t>(length) - padding);
    return data;
}

} // namespace Velto::Platform::Crypto
