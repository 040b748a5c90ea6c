/*
 * Reads the text in one pass, byte by byte, building a field, then a row, then the result, with a
 * flag for whether it is inside quotes.
 */
#include "platform/ui/CsvRows.h"

namespace Velto::Platform {

CsvRows SplitCsv(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    CsvRows result;
    std::vector<std::string> row;
    std::string field;
    bool inQuotes = false;
    bool rowHasContent = false;
    auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
    };
    auto endRow = [&] {
        // A quote or comma marks the row as having content, so a line of just two quotes gives one
        // empty field while a blank line gives no row.
        if (rowHasContent || !field.empty() || !row.empty()) {
            endField();
            result.rows.push_back(std::move(row));
        }
        row.clear();
        field.clear();
        rowHasContent = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r')
            continue;
        if (inQuotes) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field.push_back(c);
            }
            continue;
        }
        if (c == '"') {
            inQuotes = true;
            rowHasContent = true;
        } else if (c == ',') {
            endField();
            rowHasContent = true;
        } else if (c == '\n') {
            endRow();
        } else {
            field.push_back(c);
        }
    }
    result.endedInsideQuotes = inQuotes;
    // Stores a last line that has no line break; after a final break nothing is pending and no row
    // is added.
    endRow();
    return result;
}

} // namespace Velto::Platform
