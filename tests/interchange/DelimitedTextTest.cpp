/*
 * Checks that TDelimitedTextReader splits text into records of fields, quoting as spreadsheets do
 * for comma- and tab-separated files. ReadAll drains the reader by calling Next until it returns
 * false.
 */
#include "DelimitedText.h"

#include <gtest/gtest.h>

namespace {

using TRecords = std::vector<std::vector<std::string>>;

TRecords ReadAll(std::string_view text, char separator) {
    TDelimitedTextReader reader(text, separator);
    TRecords records;
    std::vector<std::string> fields;
    while (reader.Next(fields)) {
        records.push_back(fields);
    }
    // When Next returns false it must also leave the field vector empty, so a caller reusing the
    // vector sees no fields from the last record.
    EXPECT_TRUE(fields.empty());
    return records;
}

TEST(DelimitedTextTest, SplitsAsSpreadsheetsQuote) {
    struct TCase {
        const char* name;
        std::string_view text;
        char separator;
        TRecords expected;
    };
    // LF, CR LF or a lone CR each end a record. An empty line is one record with one empty field,
    // while empty input gives no records. A quote counts only at the start of a field: inside a
    // quoted field a doubled quote is one quote, text after the closing quote is appended, and an
    // unterminated quote runs to the end of the input.
    const TCase cases[] = {
        {"plain with LF", "a,b\nc,d\n", ',', {{"a", "b"}, {"c", "d"}}},
        {"CR LF and no final break", "a,b\r\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
        {"CR alone", "a\rb\r", ',', {{"a"}, {"b"}}},
        {"empty fields", ",x,\n", ',', {{"", "x", ""}}},
        {"empty line", "a\n\nb\n", ',', {{"a"}, {""}, {"b"}}},
        {"separator, quote and line break in quotes",
         "\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\"\n",
         ',',
         {{"a,b", "say \"hi\"", "two\r\nlines"}}},
        {"empty quoted field", "\"\",x\n", ',', {{"", "x"}}},
        {"quote inside an unquoted field", "5\" screen,x\n", ',', {{"5\" screen", "x"}}},
        {"text after the closing quote", "\"a\"b,c\n", ',', {{"ab", "c"}}},
        {"unterminated quote", "\"a,b\nc", ',', {{"a,b\nc"}}},
        {"tabs keep commas", "a,b\tc\n", '\t', {{"a,b", "c"}}},
        {"quoted tab", "\"a\tb\"\tc\n", '\t', {{"a\tb", "c"}}},
        {"nothing", "", ',', {}},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ReadAll(c.text, c.separator), c.expected) << c.name;
    }
}

} // namespace
