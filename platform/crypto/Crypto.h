#pragma once
// The platform's cryptographic primitives, thin over OpenSSL's libcrypto: key derivation, the
// AES cipher and Base64. Stateless functions; failures raise CryptoError.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Platform::Crypto {

// Wrong key, damaged cipher text, bad padding or text that is not Base64.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// PBKDF2 with HMAC-SHA1 (RFC 2898): `length` bytes of key material.
Bytes Pbkdf2HmacSha1(ByteView password, ByteView salt, int iterations, std::size_t length);

// AES-256 in CBC mode with PKCS#7 padding. `key` is 32 bytes, `iv` 16.
Bytes AesCbcEncrypt(ByteView key, ByteView iv, ByteView plain);
Bytes AesCbcDecrypt(ByteView key, ByteView iv, ByteView cipher);

// AES-256 in CBC mode without padding, for formats that fill the last block with zero bytes.
// Encrypting fills a partial last block with zeros (a whole last block gets no extra one);
// decrypting keeps every byte, fill included, and refuses input that is not whole blocks.
Bytes AesCbcEncryptZeroFilled(ByteView key, ByteView iv, ByteView plain);
Bytes AesCbcDecryptUnpadded(ByteView key, ByteView iv, ByteView cipher);

// Base64 with the standard alphabet and padding. Decoding skips white space, as text files
// wrap and end lines, and refuses anything else outside the alphabet.
std::string Base64Encode(ByteView data);
Bytes Base64Decode(std::string_view text);

} // namespace Velto::Platform::Crypto
