// pellora-songserver: serves the song files the game downloads, from a folder on this machine.
// scripts/play starts it beside the game; it stops cleanly on SIGINT or SIGTERM.

#include "app/songserver/SongServer.h"
#include "platform/core/Log.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

using Velto::Platform::Log;

constexpr const char* USAGE = "Usage: pellora-songserver [--root DIR] [--host ADDRESS] [--port N]\n"
                              "  --root DIR      folder whose files are served (default: songs in the working\n"
                              "                  directory, which is the repository's songs/ folder when\n"
                              "                  started from the repository's top; failing that, the\n"
                              "                  installed share/pellora/songs)\n"
                              "  --host ADDRESS  address to listen on (default: 127.0.0.1, this machine only)\n"
                              "  --port N        port to listen on, 0 for any free one (default: 8765)\n";

#ifndef PELLORA_INSTALLED_SONGS
#define PELLORA_INSTALLED_SONGS "../share/pellora/songs"
#endif

// "songs" of the working directory, else the copy installed beside this executable.
std::string DefaultRoot()
{
    std::error_code error;
    if (std::filesystem::is_directory("songs", error))
        return "songs";
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed = (executable.parent_path() / PELLORA_INSTALLED_SONGS).lexically_normal();
        if (std::filesystem::is_directory(installed, error))
            return installed.string();
    }
    return "songs";
}

struct Options {
    std::string root { DefaultRoot() };
    std::string host { "127.0.0.1" };
    int port { 8765 };
};

bool ParsePort(const std::string& text, int& port)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

int BadCommandLine(const std::string& problem)
{
    std::fprintf(stderr, "pellora-songserver: %s\n%s", problem.c_str(), USAGE);
    // The usual exit code of command-line tools for a command line they cannot use.
    return 2;
}

// The exit code when the program should end at once, or -1 to go on serving.
int ParseArguments(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (argument != "--root" && argument != "--host" && argument != "--port")
            return BadCommandLine("unknown option: " + argument);
        if (i + 1 >= argc)
            return BadCommandLine("missing value after " + argument);
        const std::string value = argv[++i];
        if (argument == "--root")
            options.root = value;
        else if (argument == "--host")
            options.host = value;
        else if (!ParsePort(value, options.port))
            return BadCommandLine("not a port: " + value);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const int exitCode = ParseArguments(argc, argv, options); exitCode >= 0)
        return exitCode;

    // The stop signals are taken by one waiting thread rather than a handler, so stopping the
    // server runs as ordinary code. The mask is set before any thread exists, so every thread
    // the server starts inherits it.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A player closing the game mid-download must not take the server down with it.
    signal(SIGPIPE, SIG_IGN);

    Velto::Pellora::SongServer server(options.root);
    if (!server.Bind(options.host, options.port))
        return 1;
    Log::Info("Song server serving " + server.Root().string() + " on http://" + options.host + ":" + std::to_string(server.Port()));

    std::atomic<bool> finished { false };
    std::thread signalWaiter([&] {
        const timespec pollInterval { 0, 100'000'000 };
        while (!finished) {
            const int signalNumber = sigtimedwait(&stopSignals, nullptr, &pollInterval);
            if (signalNumber > 0) {
                Log::Info("Song server stopping on signal " + std::to_string(signalNumber));
                server.Stop();
                return;
            }
        }
    });

    const bool served = server.Run();
    finished = true;
    signalWaiter.join();
    if (!served) {
        Log::Error("Song server stopped after an error");
        return 1;
    }
    Log::Info("Song server stopped");
    return 0;
}
