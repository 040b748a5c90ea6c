/*
 * Records SIGINT and SIGTERM in one process-wide flag that the frame loop polls through Received.
 * The handler only sets the flag; the constructor installs it and the destructor puts the earlier
 * handlers back.
 */
#include "platform/host/QuitSignals.h"

namespace Velto::Platform {

namespace {

// A signal handler may only touch a lock-free atomic flag.
volatile std::sig_atomic_t quitSignalled = 0;

void OnQuitSignal(int) { quitSignalled = 1; }

} // namespace

QuitSignals::QuitSignals()
{
    // Cleared before the handlers go in, so a signal from an earlier run does not end this one.
    quitSignalled = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

QuitSignals::~QuitSignals()
{
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool QuitSignals::Received() const { return quitSignalled != 0; }

} // namespace Velto::Platform
