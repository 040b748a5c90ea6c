#include "app/songserver/SongServer.h"

#include "app/songserver/SongFileLookup.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace Velto::Pellora {

namespace {

using Platform::Log;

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

SongServer::SongServer(std::filesystem::path root)
    : root(std::move(root))
{
    server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(request, response);
    });
    // One request per connection: the game fetches a song now and then, and a connection left
    // idle would hold up a clean shutdown until it timed out.
    server.set_keep_alive_max_count(1);
    server.set_keep_alive_timeout(2);
    // Headers and body go out as separate writes; without this a small song can sit waiting
    // for the client's delayed acknowledgement of the headers.
    server.set_tcp_nodelay(true);
    server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        // A HEAD reply carries the headers of the file but none of its bytes.
        const size_t sent = request.method == "HEAD" ? 0 : response.body.size();
        Log::Info(request.method + " " + Printable(request.path) + " " + std::to_string(response.status) + " "
            + std::to_string(sent) + " bytes");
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

    if (requestedPort == 0) {
        port = server.bind_to_any_port(host);
    } else {
        port = server.bind_to_port(host, requestedPort) ? requestedPort : -1;
    }
    if (port <= 0) {
        Log::Error("Song server cannot listen on " + host + ":" + std::to_string(requestedPort));
        return false;
    }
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
    case 200:
        break;
    case 400:
        return Refuse(response, 400, "Bad request\n");
    case 403:
        return Refuse(response, 403, "Forbidden\n");
    default:
        return Refuse(response, 404, "Not found\n");
    }

    // Read whole, so the announced length is the length of exactly the bytes that are sent
    // even when the file changes while it is served.
    std::ifstream file(lookup.file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || !file.is_open())
        return Refuse(response, 403, "Forbidden\n");
    response.status = 200;
    response.body = std::move(bytes);
    response.set_header("Content-Type", ContentTypeOf(lookup.file));
}

} // namespace Velto::Pellora
