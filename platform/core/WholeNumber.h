#pragma once
// Whether a number read from a file fits an integer field. Converting a double outside the
// integer's range is undefined behaviour, so every reader checks with this first and refuses a
// number that does not fit, the way a damaged member is refused.

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace Velto::Platform {

// Whether `value`, cut towards zero, lies within T's range (never for an infinity or NaN).
template<std::integral T>
bool WholeNumberFits(double value)
{
    // 2^digits is one past the largest value and -2^digits the smallest (signed); both are exact
    // in a double.
    const double whole = std::trunc(value);
    const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double lower = std::is_signed_v<T> ? -upper : 0.0;
    return std::isfinite(whole) && whole >= lower && whole < upper;
}

} // namespace Velto::Platform
