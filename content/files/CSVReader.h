#pragma once
// Reads comma-separated text in one pass and hands each line's fields to a callback, numbering
// lines from 0 (the header). Double quotes guard commas and line feeds, two double quotes inside
// quotes stand for one, and carriage returns are dropped wherever they are.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Velto::Pellora {

class CSVReader {
public:
    // The same `line` object comes with every call and is emptied afterwards: copy what you keep.
    using ReadLineDelegate = std::function<void(int line_index, const std::vector<std::string>& line)>;

    static void LoadFromString(std::string_view file_contents, const ReadLineDelegate& line_reader);
};

} // namespace Velto::Pellora
