/*
 * Measures real time as seconds since the clock was made.
 */
#include "platform/engine/Time.h"

#include <chrono>

namespace Velto::Platform {

namespace {
std::int64_t SteadyNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

RealClock::RealClock() : startNanoseconds(SteadyNanoseconds()) {}

// Subtracting whole nanoseconds first keeps precision; 1,500,000,000 gives 1.5.
double RealClock::Now() const { return (SteadyNanoseconds() - startNanoseconds) * 1e-9; }

} // namespace Velto::Platform
