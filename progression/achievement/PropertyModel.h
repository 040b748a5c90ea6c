#pragma once
// The stored form of one achievement property: a named integer counter.

#include <cstdint>
#include <string>

namespace Achievement {

struct PropertyModel {
    std::string ID;
    std::int32_t initValue { 0 };
    std::int32_t currentValue { 0 };
    std::string tag; // groups properties that are reset together; may be empty
};

} // namespace Achievement
