#pragma once
// Comma- and tab-separated tables as spreadsheet programs and Python's csv module write them.
// Quoting makes a plain split at the separator wrong, so every reader of such tables shares
// this one.

#include <string>
#include <string_view>
#include <vector>

// Reads the records of a table one at a time. A field that begins with a double quote runs to
// the closing quote and may hold separators, line breaks and doubled quotes ("" for ");
// anything after its closing quote up to the separator is kept. A record ends at LF, CR LF or
// CR outside quotes. An unterminated quote runs to the end of the text.
class TDelimitedTextReader {
public:
    TDelimitedTextReader(std::string_view text, char separator)
        : m_text(text), m_separator(separator) {}

    // Fills fields with the next record; false, leaving fields empty, after the last one.
    // An empty line is a record with one empty field.
    bool Next(std::vector<std::string>& fields);

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    char m_separator;
};
