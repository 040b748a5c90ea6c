#pragma once
// One GET of an http://, https:// or file:// address; a file:// address is followed by a local
// path exactly as it stands ("file:///data/my songs/100%.mid"), never by percent-escapes. WebClient creates it and fills it in from
// its Poll() on the main thread; whoever holds the shared_ptr reads it between polls. The client
// keeps the request alive while it runs, so dropping every other reference never cuts a transfer
// short; Abort() does.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Velto::Platform {

struct WebRequestOptions {
    // Seconds allowed for opening the connection; zero or less leaves curl's default.
    double connectTimeoutSeconds { 0 };
    // The request fails with "Request timed out" when not a single byte (header or body) arrives
    // for this many seconds; zero or less never gives up on a quiet server.
    double stallTimeoutSeconds { 0 };
    // The request fails with "Request timed out" when fewer than this many bytes a second arrive
    // over a whole window of lowSpeedWindowSeconds: a server that trickles a byte now and then
    // never goes quiet, so only a rate catches it. Zero or less in either turns the check off.
    double minBytesPerSecond { 0 };
    double lowSpeedWindowSeconds { 0 };
    // The request fails with TOO_LARGE_ERROR as soon as the body would pass this many bytes
    // (announced or not); zero means no bound.
    std::uint64_t maxBodyBytes { 0 };
    // When set, the body is written to this file as it arrives instead of being held in memory,
    // and read back into Bytes() only after a success (within maxBodyBytes). The file is removed
    // when the request fails or is aborted; after a success it is the caller's, flushed to disk.
    std::filesystem::path bodyFile;
};

class WebRequest {
public:
    static constexpr const char* TIMED_OUT_ERROR = "Request timed out";
    static constexpr const char* ABORTED_ERROR = "Request aborted";
    static constexpr const char* TOO_LARGE_ERROR = "Response too large";

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return url; }
    bool IsDone() const { return done; }
    bool HasError() const { return !error.empty(); }
    bool Succeeded() const { return done && error.empty(); }
    // curl's own text for a transfer failure, "HTTP <code>" for an error status, one of the texts
    // above, or a cut-short body; empty while running and after success.
    const std::string& Error() const { return error; }
    // Status of the final HTTP response; 0 before any response and for file:// addresses.
    int StatusCode() const { return statusCode; }

    // Fraction of the body received, 0..1, and exactly 1 once done without error. When the server
    // announces no size the fraction still rises with every byte that arrives (without reaching 1
    // before the end), so a caller that watches it for stalls sees a live transfer moving.
    float Progress() const;
    std::uint64_t BytesReceived() const { return received; }
    // The body size the server announced, or -1 when it announced none (chunked replies).
    std::int64_t BytesExpected() const { return bytesExpected; }

    // What arrived: the whole body after success; after an error whatever came (an error page,
    // part of a body), never to be taken for the file asked for.
    const std::vector<std::uint8_t>& Bytes() const { return body; }
    std::string Text() const { return std::string(body.begin(), body.end()); }

    // Ends the transfer at once: the request is done with the error "Request aborted", its body
    // file is gone, and the client lets go of it on its next Poll(). No effect once done.
    void Abort();

    ~WebRequest();

private:
    friend class WebClient;
    explicit WebRequest(std::string url) : url(std::move(url)) {}
    // A failure also closes and removes the body file: a failed request never leaves one.
    void Finish(std::string errorText);
    bool OpenBodyFile(const std::filesystem::path& path);
    bool AppendBody(const char* data, std::size_t length);
    // After a successful transfer: flushes the body file to disk and reads it back into `body`;
    // the error text when that fails. Nothing to do for a body held in memory.
    std::string CompleteBodyFile();
    void DiscardBodyFile();

    std::string url;
    std::vector<std::uint8_t> body;
    std::uint64_t received { 0 };
    std::FILE* bodyFile { nullptr }; // open while a body goes to a file
    std::filesystem::path bodyPath;
    std::string error;
    std::int64_t bytesExpected { -1 };
    int statusCode { 0 };
    bool done { false };
};

} // namespace Velto::Platform
