#pragma once
// Splits comma-separated text into rows of fields, for the tables the UI toolkit loads. Double
// quotes guard commas and line breaks, two double quotes inside quotes stand for one, carriage
// returns are dropped and a UTF-8 byte order mark at the start is skipped. Empty lines give no
// row. Text that ends inside quotes keeps what was read and says so, so a caller can warn.

#include <string>
#include <string_view>
#include <vector>

namespace Velto::Platform {

struct CsvRows {
    std::vector<std::vector<std::string>> rows;
    bool endedInsideQuotes { false };
};

CsvRows SplitCsv(std::string_view text);

} // namespace Velto::Platform
