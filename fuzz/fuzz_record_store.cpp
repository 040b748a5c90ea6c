// Any bytes as a record file of the timeline game's store: the record stream, the cipher and
// the JSON of the key-value store, and the same bytes as plain JSON. Each step must end in a
// value or its documented error, which the store answers by keeping the file aside.

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "timeline/framework/Cryptography.h"
#include "timeline/framework/Nrbf.h"
#include "timeline/framework/PlayerPrefs.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace {

void ReadPrefs(std::string_view json)
{
    try {
        Ovo::PlayerPrefs prefs;
        Ovo::ReadJsonText(json, prefs);
        (void)Ovo::JsonText(prefs);
    } catch (const nlohmann::json::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        Velto::Platform::Log::SetConsoleLevel(Velto::Platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    ReadPrefs(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        ReadPrefs(Ovo::Cryptography::Decrypt(Ovo::Nrbf::ReadString(std::span(data, size))));
    } catch (const Ovo::Nrbf::FormatError&) {
    } catch (const Velto::Platform::Crypto::CryptoError&) {
    }
    return 0;
}
