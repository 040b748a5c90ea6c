#include "app/songserver/SongServer.h"

#include "app/songserver/SongFileLookup.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>

namespace Velto::Pellora {

namespace {

using Platform::Log;

constexpr size_t FILE_CHUNK_BYTES = 64 * 1024;

const char* ContentTypeOf(const std::filesystem::path& file)
{
    const std::string extension = file.extension().string();
    if (extension == ".mid" || extension == ".midi")
        return "audio/midi";
    if (extension == ".json")
        return "application/json";
    if (extension == ".txt" || extension == ".csv")
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

// Request paths come from anyone on the network; control bytes are escaped so a path cannot
// forge extra lines in the log.
std::string Printable(const std::string& text)
{
    std::string printable;
    for (const unsigned char c : text) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", c);
            printable += escaped;
        } else {
            printable += static_cast<char>(c);
        }
    }
    return printable;
}

void Refuse(httplib::Response& response, int status, const char* text)
{
    response.status = status;
    response.set_content(text, "text/plain; charset=utf-8");
}

} // namespace

SongServer::SongServer(std::filesystem::path root, RequestHeadLimits limits) : root(std::move(root)), server(limits)
{
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) { Serve(request, response); });
    // Headers and body go out as separate writes; without this a small song can sit waiting
    // for the client's delayed acknowledgement of the headers.
    server.set_tcp_nodelay(true);
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // A HEAD reply carries the headers of the file but none of its bytes; a file goes out
        // through a provider, so its length is the one announced.
        const size_t length = response.content_provider_ ? response.content_length_ : response.body.size();
        const size_t sent = request.method == "HEAD" ? 0 : length;
        Log::Info(request.method + " " + Printable(request.path) + " " + std::to_string(response.status) + " " + std::to_string(sent) + " bytes");
    });
}

bool SongServer::Bind(const std::string& host, int requestedPort)
{
    std::error_code error;
    const auto canonicalRoot = std::filesystem::canonical(root, error);
    if (error || !std::filesystem::is_directory(canonicalRoot, error)) {
        Log::Error("Song folder not found: " + root.string());
        return false;
    }
    root = canonicalRoot;

    errno = 0;
    if (requestedPort == 0) {
        port = server.bind_to_any_port(host);
    } else {
        port = server.bind_to_port(host, requestedPort) ? requestedPort : -1;
    }
    if (port <= 0) {
        const int reason = errno;
        Log::Error("Song server cannot listen on " + host + ":" + std::to_string(requestedPort)
            + (reason == EADDRINUSE ? ": the port is already in use (is another song server running?)"
                    : reason != 0   ? ": " + std::string(std::strerror(reason))
                                    : std::string()));
        return false;
    }
    server.WidenBacklog();
    return true;
}

bool SongServer::Run()
{
    runStarted = true;
    const bool served = stopRequested || server.listen_after_bind();
    runFinished = true;
    return served;
}

void SongServer::Stop()
{
    stopRequested = true;
    // The server ignores stop() until its accept loop runs, so a Run that is just starting is
    // waited for; a Run not yet called sees stopRequested and returns at once.
    while (runStarted && !runFinished && !server.is_running())
        std::this_thread::yield();
    server.stop();
}

void SongServer::Serve(const httplib::Request& request, httplib::Response& response) const
{
    const SongFileLookup lookup = LookUpSongFile(root, request.path);
    switch (lookup.status) {
    case 200: break;
    case 400: return Refuse(response, 400, "Bad request\n");
    case 403: return Refuse(response, 403, "Forbidden\n");
    default: return Refuse(response, 404, "Not found\n");
    }

    // The length is taken from the open file and exactly that many bytes are sent, in chunks,
    // so a large file never sits whole in memory; a file that shrinks meanwhile ends the
    // connection early, and the client sees a body cut short rather than a wrong one.
    auto file = std::make_shared<std::ifstream>(lookup.file, std::ios::binary | std::ios::ate);
    const std::streamoff size = file->is_open() ? static_cast<std::streamoff>(file->tellg()) : -1;
    if (size < 0)
        return Refuse(response, 403, "Forbidden\n");
    response.status = 200;
    response.set_content_provider(static_cast<size_t>(size), ContentTypeOf(lookup.file),
        [file](size_t offset, size_t length, httplib::DataSink& sink) {
            char chunk[FILE_CHUNK_BYTES];
            file->seekg(static_cast<std::streamoff>(offset));
            file->read(chunk, static_cast<std::streamsize>(std::min(length, sizeof(chunk))));
            const std::streamsize got = file->gcount();
            return got > 0 && sink.write(chunk, static_cast<size_t>(got));
        });
}

} // namespace Velto::Pellora
