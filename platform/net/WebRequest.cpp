#include "platform/net/WebRequest.h"

#include <algorithm>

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

void WebRequest::Abort()
{
    Finish(ABORTED_ERROR);
}

void WebRequest::Finish(std::string errorText)
{
    if (done)
        return;
    error = std::move(errorText);
    done = true;
}

} // namespace Velto::Platform
