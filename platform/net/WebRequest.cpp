#include "platform/net/WebRequest.h"

#include "platform/engine/Resources.h"

#include <algorithm>
#include <system_error>

#include <unistd.h>

namespace Velto::Platform {

namespace {

// With no size announced, progress follows received / (received + this): it rises with every
// byte, passes one half at this many bytes, and stays below 1 until the transfer ends.
constexpr double UNKNOWN_SIZE_HALFWAY_BYTES = 64 * 1024;

} // namespace

float WebRequest::Progress() const
{
    if (Succeeded())
        return 1.0f;
    const auto receivedBytes = static_cast<double>(received);
    if (bytesExpected > 0)
        return static_cast<float>(std::clamp(receivedBytes / static_cast<double>(bytesExpected), 0.0, 1.0));
    if (bytesExpected == 0)
        return 0.0f;
    return static_cast<float>(receivedBytes / (receivedBytes + UNKNOWN_SIZE_HALFWAY_BYTES));
}

void WebRequest::Abort() { Finish(ABORTED_ERROR); }

void WebRequest::Finish(std::string errorText)
{
    if (done)
        return;
    error = std::move(errorText);
    done = true;
    if (!error.empty())
        DiscardBodyFile();
}

WebRequest::~WebRequest()
{
    if (bodyFile)
        DiscardBodyFile();
}

bool WebRequest::OpenBodyFile(const std::filesystem::path& path)
{
    // "e": the descriptor is not inherited by anything the game starts.
    bodyFile = std::fopen(path.c_str(), "wbe");
    if (bodyFile)
        bodyPath = path;
    return bodyFile != nullptr;
}

bool WebRequest::AppendBody(const char* data, std::size_t length)
{
    if (bodyFile) {
        if (std::fwrite(data, 1, length, bodyFile) != length)
            return false;
    } else {
        body.insert(body.end(), reinterpret_cast<const std::uint8_t*>(data), reinterpret_cast<const std::uint8_t*>(data) + length);
    }
    received += length;
    return true;
}

std::string WebRequest::CompleteBodyFile()
{
    if (!bodyFile)
        return {};
    // fsync before the caller renames it, or a power cut could leave the name on an empty file.
    const bool flushed = std::fflush(bodyFile) == 0 && ::fsync(::fileno(bodyFile)) == 0;
    const bool closed = std::fclose(bodyFile) == 0;
    bodyFile = nullptr;
    if (!flushed || !closed)
        return "Cannot write the download to " + bodyPath.string();
    auto bytes = Platform::ReadFileBytes(bodyPath);
    if (!bytes || bytes->size() != received)
        return "Cannot read back the download from " + bodyPath.string();
    body = std::move(*bytes);
    return {};
}

void WebRequest::DiscardBodyFile()
{
    if (bodyFile) {
        std::fclose(bodyFile);
        bodyFile = nullptr;
    }
    if (!bodyPath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(bodyPath, ignored);
        bodyPath.clear();
    }
}

} // namespace Velto::Platform
