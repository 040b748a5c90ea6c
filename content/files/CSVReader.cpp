/*
 * Splits CSV text in one pass, with a flag for being inside quotes deciding whether commas and
 * line feeds separate or belong to the field. Each finished line goes to the callback before the
 * next is read, so an exception thrown there stops the reading.
 */
#include "content/files/CSVReader.h"

namespace Velto::Pellora {

void CSVReader::LoadFromString(std::string_view text, const ReadLineDelegate& line_reader)
{
    std::string field;
    std::vector<std::string> line;
    bool inQuotes = false;
    int lineIndex = 0;

    auto endField = [&] {
        line.push_back(field);
        field.clear();
    };
    // Counts lines handed over, not line feeds: one inside quotes does not advance the index.
    auto endLine = [&] {
        line_reader(lineIndex++, line);
        line.clear();
    };

    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = text[i];
        // Text need not end in a line feed, so the last character may have to close its field and
        // line too: "a,b" and "a,b\n" both give one line of two fields.
        const bool last = i + 1 == size;
        switch (c) {
        case '\r': break;
        case '\n':
        case ',':
            if (inQuotes) {
                // Text that ends inside an open quote still ends its field and line.
                field.push_back(c);
                if (last) {
                    endField();
                    endLine();
                }
            } else {
                endField();
                if (c == '\n' || last)
                    endLine();
            }
            break;
        case '"':
            if (!inQuotes) {
                inQuotes = true;
                if (last) {
                    endField();
                    endLine();
                }
            } else if (last) {
                // A closing quote that ends the text ends its field and line.
                inQuotes = false;
                endField();
                // Looking one character ahead is valid because the last position was handled
                // above. The extra step skips the second quote of the pair.
                endLine();
            } else if (text[i + 1] == '"') {
                field.push_back('"');
                ++i;
            } else {
                inQuotes = false;
            }
            break;
        default:
            field.push_back(c);
            if (last) {
                endField();
                endLine();
            }
            break;
        }
    }
}

} // namespace Velto::Pellora
