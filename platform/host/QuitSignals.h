#pragma once
// Turns SIGINT and SIGTERM into a quit request the frame loop picks up, so Ctrl+C or a service
// manager's stop ends the game through its normal quit (and its save) in every mode. The
// handlers are taken even where the parent left SIGINT ignored (a game started in the
// background of a script still quits on Ctrl+C). One per Application::Run; the previous handlers
// come back when it ends.

#include <csignal>

namespace Velto::Platform {

class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once either signal has come.
    bool Received() const;

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};

} // namespace Velto::Platform
