#pragma once
// The tally of named integers of the current run ("Score", "Star", ...). The run controller
// writes it; the continue pop-up and the result screen read it after the run. The tally lives
// in the current engine, so it lasts as long as the app and a new engine (a new test) starts
// with an empty one.

#include <string>
#include <string_view>

namespace Velto::Pellora {

class Counter {
public:
    static constexpr const char* KeyScore = "Score";
    static constexpr const char* KeyHeart = "Heart";
    static constexpr const char* KeyBonus = "Bonus";
    static constexpr const char* KeyStar = "Star";
    static constexpr const char* KeyCrown = "Crown";

    // Adds value to the key's total (the key starts at 0) and returns the new total.
    static int Count(std::string_view key, int value);
    // The key's total; 0 for a key never counted.
    static int GetQuantity(std::string_view key);
    static void Clear();
};

} // namespace Velto::Pellora
