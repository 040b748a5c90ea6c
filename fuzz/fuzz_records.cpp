// Any bytes through the loaders of stored records: the JSON of a tile sequence, and the Base64 and
// cipher path of a password-protected file. Each must end in a value or its documented error.

#include "content/files/EncryptionHelper.h"
#include "content/files/FileUtilities.h"
#include "content/files/SecretSettings.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "tilegame/model/SongTileData.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Velto::Pellora;
    namespace Crypto = Velto::Platform::Crypto;
    static const bool quiet = [] {
        Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto record = FileUtilities::DeserializeObjectFromText<SongTileData>(text))
        (void)FileUtilities::ToJsonText(Json(*record));
    try {
        Crypto::Bytes cipher = Crypto::Base64Decode(text);
        // The key derivation is slow by design; only inputs that could be cipher text pay for it.
        if (!cipher.empty() && cipher.size() % 16 == 0 && cipher.size() <= 4096)
            (void)EncryptionHelper::Decrypt(cipher, "fuzz", SecretSettings::FILE_SALT);
    } catch (const Crypto::CryptoError&) {
    }
    return 0;
}
