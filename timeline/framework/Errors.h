#pragma once
// The failures the framework raises where the game's code expects an exception: a missing data
// asset or single instance, a key no store or pool lists, and a malformed format or value. The
// engine logs what escapes a component call or a routine step and goes on with the next frame.

#include <stdexcept>

namespace Ovo {

// A data asset or single instance that is not there was used.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A key that the pool, event or key-value store does not hold was read.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A composite format or a number shortening that cannot be done.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Ovo
