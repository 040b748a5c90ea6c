#pragma once
// The judgement grades of a tap and the wrap rule that maps a note number onto a list (targets,
// timelines, note sounds). Pure functions, shared by the track player and the note objects.

#include <cstddef>

namespace Ovo {

// A note's grade from the fraction of its journey spent when the target was touched.
namespace Grade {
inline constexpr int MISS = -1;
inline constexpr int EARLY = 0;
inline constexpr int GOOD = 1;
inline constexpr int PERFECT = 2;
inline constexpr int COUNT = 3; // the grades that index the judgement words, colours and pictures
} // namespace Grade

constexpr int GradeOf(float evaluate)
{
    if (evaluate < 0.7f)
        return Grade::EARLY;
    if (evaluate < 0.8f)
        return Grade::GOOD;
    if (evaluate <= 0.9f)
        return Grade::PERFECT;
    return Grade::GOOD;
}

// A note number past the end of a list of `size` entries wraps round it; an empty list keeps
// the number (the caller checks the list before indexing).
constexpr std::size_t WrapIndex(int noteNumber, std::size_t size)
{
    const auto index = static_cast<std::size_t>(noteNumber < 0 ? 0 : noteNumber);
    return size != 0 && index >= size ? index % size : index;
}

} // namespace Ovo
