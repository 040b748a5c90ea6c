#include "platform/net/WebClient.h"

#include "platform/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

namespace Velto::Platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

// curl_global_init is process-wide and must run once before the first handle; it is never
// undone, because curl_global_cleanup is unsafe while any other thread might still use curl.
bool CurlReady()
{
    static const bool ready = [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (code != CURLE_OK)
            Log::Error(std::string("Web requests unavailable: ") + curl_easy_strerror(code));
        return code == CURLE_OK;
    }();
    return ready;
}

// The game names its stored copies "file://" followed by the path as it stands, and a data
// folder may hold spaces, "%" or any script. curl wants a URL, so every byte of the path but
// the unreserved ones and "/" is escaped; a file:// address is therefore never read as escaped.
std::string CurlAddress(const std::string& url)
{
    constexpr std::string_view FILE_SCHEME = "file://";
    if (url.compare(0, FILE_SCHEME.size(), FILE_SCHEME) != 0)
        return url;
    std::string escaped(FILE_SCHEME);
    for (const unsigned char c : url.substr(FILE_SCHEME.size())) {
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' || c == '.'
            || c == '_' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof(hex), "%%%02X", c);
            escaped += hex;
        }
    }
    return escaped;
}

CURLM* AsMulti(void* handle) { return static_cast<CURLM*>(handle); }

} // namespace

// The curl side of one running request. It lives in the client, exactly as long as its easy
// handle is attached to the multi handle.
struct WebClient::Transfer {
    std::shared_ptr<WebRequest> request;
    CURL* easy { nullptr };
    char errorBuffer[CURL_ERROR_SIZE] {};
    double stallTimeoutSeconds { 0 };
    std::uint64_t maxBodyBytes { 0 };
    bool tooLarge { false };
    bool bodyWriteFailed { false };
    // The latest response's body is compressed on the wire (Content-Encoding): its announced
    // length counts compressed bytes, never the ones that arrive here.
    bool encodedBody { false };
    // Unset until the first Poll, so time spent before the client first runs never counts as
    // the server's silence.
    std::optional<SteadyClock::time_point> lastActivity;

    static size_t OnBody(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        const size_t length = size * count;
        WebRequest& request = *transfer.request;
        transfer.lastActivity = SteadyClock::now();
        // Returning fewer bytes than given ends the transfer with a write error, which the
        // outcome below names for what it is.
        if (transfer.maxBodyBytes > 0 && request.received + length > transfer.maxBodyBytes) {
            transfer.tooLarge = true;
            return 0;
        }
        if (!request.AppendBody(data, length)) {
            transfer.bodyWriteFailed = true;
            return 0;
        }
        return length;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* self)
    {
        auto& transfer = *static_cast<Transfer*>(self);
        transfer.lastActivity = SteadyClock::now();
        const std::string_view line(data, size * count);
        // Each response of a redirect chain starts with its status line.
        if (line.starts_with("HTTP/"))
            transfer.encodedBody = false;
        else if (HeaderNamed(line, "content-encoding") && !HeaderNamed(line, "content-encoding: identity"))
            transfer.encodedBody = true;
        return size * count;
    }

    // Header names are case-insensitive; `name` is given in lower case.
    static bool HeaderNamed(std::string_view line, std::string_view name)
    {
        return line.size() >= name.size()
            && std::equal(name.begin(), name.end(), line.begin(), [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    }

    bool Stalled(SteadyClock::time_point now) const
    {
        return stallTimeoutSeconds > 0 && lastActivity && std::chrono::duration<double>(now - *lastActivity).count() >= stallTimeoutSeconds;
    }

    // The body's size as it arrives here, or -1 when unknown (chunked, or compressed on the wire).
    std::int64_t AnnouncedSize() const
    {
        if (encodedBody)
            return -1;
        curl_off_t size = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK)
            return -1;
        return size;
    }

    // The outcome of a transfer curl reports as complete; a body written to a file is flushed
    // to disk and read back after a success.
    std::string Complete(CURLcode code)
    {
        std::string error = ErrorFor(code);
        return error.empty() ? request->CompleteBodyFile() : error;
    }

    std::string ErrorFor(CURLcode code)
    {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        request->statusCode = static_cast<int>(status);
        request->bytesExpected = AnnouncedSize();
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            return WebRequest::TOO_LARGE_ERROR;
        if (bodyWriteFailed)
            return "Cannot write the download to " + request->bodyPath.string();
        // The low-speed limit and the connect time-out both end here.
        if (code == CURLE_OPERATION_TIMEDOUT)
            return WebRequest::TIMED_OUT_ERROR;
        if (code != CURLE_OK)
            return errorBuffer[0] != '\0' ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
        // Redirects are followed, so a 3xx that ends here (a 304 to a request that was not
        // conditional, a redirect without its address) brought no file either.
        if (status >= 300)
            return "HTTP " + std::to_string(status);
        // curl already fails an HTTP body that ends early; this also catches a file that
        // shrank while it was read, so a short body is never reported as a success.
        const std::int64_t expected = request->bytesExpected;
        if (expected >= 0 && static_cast<std::uint64_t>(expected) != request->received)
            return "Body cut short: " + std::to_string(request->received) + " of " + std::to_string(expected) + " bytes";
        return {};
    }
};

WebClient::WebClient()
{
    if (CurlReady())
        multi = curl_multi_init();
    if (!multi)
        Log::Error("Web requests unavailable: could not create the transfer set");
}

WebClient::~WebClient()
{
    for (auto& transfer : transfers) {
        transfer->request->Finish(WebRequest::ABORTED_ERROR);
        Release(*transfer);
    }
    if (multi)
        curl_multi_cleanup(AsMulti(multi));
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url, const WebRequestOptions& options)
{
    std::shared_ptr<WebRequest> request(new WebRequest(url));
    CURL* easy = multi ? curl_easy_init() : nullptr;
    if (!easy) {
        request->Finish("Web requests unavailable");
        return request;
    }

    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = easy;
    transfer->stallTimeoutSeconds = options.stallTimeoutSeconds;
    transfer->maxBodyBytes = options.maxBodyBytes;
    if (!options.bodyFile.empty() && !request->OpenBodyFile(options.bodyFile)) {
        curl_easy_cleanup(easy);
        request->Finish("Cannot write the download to " + options.bodyFile.string());
        return request;
    }

    curl_easy_setopt(easy, CURLOPT_URL, CurlAddress(url).c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    // Signals are no way to time out a transfer in a game with other threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A web server must never be able to send the game into its own files.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Pellora");
    // Every encoding curl can decode is offered (a web server may compress a song on the way),
    // and the body arrives decoded.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (options.connectTimeoutSeconds > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, static_cast<long>(options.connectTimeoutSeconds * 1000.0)));

    if (options.maxBodyBytes > 0)
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    if (options.minBytesPerSecond > 0 && options.lowSpeedWindowSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(std::ceil(options.minBytesPerSecond)));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(options.lowSpeedWindowSeconds))));
    }

    const CURLMcode added = curl_multi_add_handle(AsMulti(multi), easy);
    if (added != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->Finish(curl_multi_strerror(added));
        return request;
    }
    transfers.push_back(std::move(transfer));
    return request;
}

void WebClient::Poll()
{
    // Requests aborted since the last poll leave before curl can add to their bodies.
    ReleaseFinished();
    if (transfers.empty())
        return;

    const auto started = SteadyClock::now();
    for (auto& transfer : transfers) {
        if (!transfer->lastActivity)
            transfer->lastActivity = started;
    }

    int running = 0;
    const CURLMcode performed = curl_multi_perform(AsMulti(multi), &running);
    if (performed != CURLM_OK)
        Log::Warning(std::string("Web requests: ") + curl_multi_strerror(performed));

    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(AsMulti(multi), &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char* privateData = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &privateData);
        auto* transfer = reinterpret_cast<Transfer*>(privateData);
        // A request aborted by its holder keeps the outcome it was given.
        if (!transfer->request->done)
            transfer->request->Finish(transfer->Complete(message->data.result));
    }

    const auto now = SteadyClock::now();
    for (auto& transfer : transfers) {
        if (transfer->request->done)
            continue;
        transfer->request->bytesExpected = transfer->AnnouncedSize();
        if (transfer->Stalled(now))
            transfer->request->Finish(WebRequest::TIMED_OUT_ERROR);
    }

    ReleaseFinished();
}

void WebClient::ReleaseFinished()
{
    std::erase_if(transfers, [this](std::unique_ptr<Transfer>& transfer) {
        if (!transfer->request->done)
            return false;
        Release(*transfer);
        return true;
    });
}

void WebClient::Release(Transfer& transfer)
{
    curl_multi_remove_handle(AsMulti(multi), transfer.easy);
    curl_easy_cleanup(transfer.easy);
    transfer.easy = nullptr;
}

} // namespace Velto::Platform
