#pragma once
// One of the project's executables run as a child process, with its stderr read here: for the
// tests that need a real second process (a second game on the same data folder, a second song
// server on the same port). Killed when the object dies, if it has not exited by then.
// Header-only.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace Velto::Testing {

class ChildProcess {
public:
    // `environment` entries ("NAME=value") are added to this process's own, replacing a name
    // that is already there.
    ChildProcess(const std::string& executable, const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> all { executable };
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string name = std::string(*entry).substr(0, std::string(*entry).find('='));
            bool replaced = false;
            for (const std::string& given : environment)
                replaced = replaced || given.compare(0, name.size() + 1, name + "=") == 0;
            if (!replaced)
                variables.push_back(*entry);
        }
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        output = pipeEnds[0];
    }
    ~ChildProcess()
    {
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (output >= 0)
            close(output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Reads stderr until `pattern` matches it or the limit passes; the match, or empty.
    std::smatch WaitForOutput(const std::regex& pattern, double limitSeconds = 10)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
        std::smatch match;
        while (!std::regex_search(text, match, pattern) && std::chrono::steady_clock::now() < deadline) {
            pollfd readable { output, POLLIN, 0 };
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            char buffer[1024];
            const ssize_t length = read(output, buffer, sizeof(buffer));
            if (length <= 0)
                break;
            text.append(buffer, static_cast<size_t>(length));
        }
        std::regex_search(text, match, pattern);
        return match;
    }

    // The exit code, or -1 when the process did not exit normally within the limit.
    int WaitForExit(double limitSeconds = 10)
    {
        for (int waited = 0; waited < limitSeconds * 100; ++waited) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return -1;
    }

    pid_t Pid() const { return pid; }
    const std::string& Output() const { return text; }

private:
    pid_t pid { -1 };
    int output { -1 };
    bool exited { false };
    std::string text; // a copy the matches of WaitForOutput point into
};

} // namespace Velto::Testing
