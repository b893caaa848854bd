/*
 * Checks ReadSportscodeXml and WriteSportscodeXml against Sportscode XML edit lists: a file root
 * holding ALL_INSTANCES with instance elements, and, on writing, a ROWS list as well. Reading
 * tolerates loose input from other tools. It keeps each usable instance in a TCodeList, records
 * each unusable one as a TSkippedInstance with its ID and a reason, and throws when the input is
 * not an edit list. Written text is read back both by ReadSportscodeXml and by libxml2, so the
 * escaping is checked by an independent parser as well as by the reader.
 */
#include "SportscodeXml.h"

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Builds the expected instance with its fields in order: id, code, start, end, labels, note.
TCodeInstance Instance(std::string id, std::string code, double start, double end,
                       std::vector<TCodeLabel> labels = {}, std::string note = {}) {
    return {std::move(id), std::move(code), start, end, std::move(labels), std::move(note)};
}

// Gives the message of what ReadSportscodeXml throws for these bytes, as testsupport::ErrorMessage
// reports it.
std::string ErrorOf(std::string_view bytes) {
    return testsupport::ErrorMessage([&] { ReadSportscodeXml(bytes); });
}

// The notes as libxml2, a second parser, reads them; fails the test if it refuses the text
// as XML or as UTF-8.
std::vector<std::string> NotesBySecondParser(const std::string& bytes) {
    std::vector<std::string> notes;
    // XML_PARSE_NONET keeps libxml2 off the network. XML_PARSE_NOERROR stops it printing errors,
    // so the message is taken from xmlGetLastError.
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                       nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (!document) {
        ADD_FAILURE() << "libxml2 refuses the file: " << xmlGetLastError()->message;
        return notes;
    }
    // Skips the text nodes before the root's first element child, which holds the instances as its
    // children.
    xmlNodePtr all = xmlDocGetRootElement(document)->children;
    while (all && all->type != XML_ELEMENT_NODE) {
        all = all->next;
    }
    for (xmlNodePtr instance = all ? all->children : nullptr; instance; instance = instance->next) {
        for (xmlNodePtr child = instance->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE &&
                xmlStrcmp(child->name, reinterpret_cast<const xmlChar*>("free_text")) == 0) {
                // xmlNodeGetContent returns a newly allocated copy of the text with entities
                // resolved, so it is freed with xmlFree after being copied into the vector.
                xmlChar* content = xmlNodeGetContent(child);
                notes.emplace_back(reinterpret_cast<const char*>(content));
                xmlFree(content);
            }
        }
    }
    xmlFreeDoc(document);
    return notes;
}

TEST(SportscodeXmlTest, ReadsWhatToolsWriteAndReportsWhatItSkips) {
    // A declaration naming UTF-16 over UTF-8 bytes, bare "&", children out of order, a team
    // label in other letter case, a group with two values, a flag, unusable instances.
    const TCodeList list = ReadSportscodeXml(
        testsupport::ReadFile(testsupport::DataPath("codes/sportscode-tolerant.xml")));
    // The team label keeps the file's letter case. A group with two values gives two labels in
    // order, a flag has an empty group, and a bare "&" is kept as text.
    const std::vector<TCodeInstance> expected = {
        Instance("1", "Attack", 12.5, 20.25,
                 {{"team", "LIONS"}, {"Zone", "Left"}, {"Zone", "Centre"}, {"", "Key moment"}},
                 "Fast break & finish"),
        Instance("P2", "Tackles & blocks", 80.04, 95, {{"Result", "Won"}}, "Défense haute"),
    };
    EXPECT_EQ(list.instances, expected);
    // Each reason names what is wrong and quotes a value that does not parse, as with "1:30". Code
    // and time faults use WhyUnusable's wording.
    const std::vector<TSkippedInstance> skipped = {
        {"3", "it ends at 120 s, not after its start at 130 s"},
        {"4", "its start time \"1:30\" is not a number"},
        {"5", "it has no code"},
        {"6", "it has no start time"},
        {"#7", "it ends at 200 s, not after its start at 200 s"},
    };
    EXPECT_EQ(list.skipped, skipped);
}

TEST(SportscodeXmlTest, ReadsTheEncodingTheBytesAreIn) {
    const std::string body = "<file><ALL_INSTANCES><instance><ID>1</ID><start>0</start>"
                             "<end>1</end><code>D\xE9"
                             "fense</code></instance></ALL_INSTANCES></file>";
    // UTF-16 as Windows tools write it: little-endian after a byte-order mark.
    auto utf16 = [](std::string_view latin1) {
        std::string bytes = "\xFF\xFE";
        for (char c : latin1) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    struct TCase {
        const char* name;
        std::string bytes;
    };
    // The reader goes by the bytes, not only by the declaration. A byte-order mark decides the
    // encoding, a UTF-16 declaration over single-byte text is not followed, and valid UTF-8 under
    // a Latin-1 declaration is read as UTF-8. Every case must give the same code.
    const TCase cases[] = {
        {"Latin-1 without a declaration", body},
        {"UTF-16 with a byte-order mark",
         utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body)},
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + body},
        {"Latin-1 under a declaration naming UTF-16",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF<file><ALL_INSTANCES><instance><ID>1</ID><start>0</start><end>1</end>"
         "<code>D\xC3\xA9"
         "fense</code></instance></ALL_INSTANCES></file>"},
        {"UTF-8 under a declaration naming Latin-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><file><ALL_INSTANCES><instance>"
         "<ID>1</ID><start>0</start><end>1</end><code>D\xC3\xA9"
         "fense</code></instance></ALL_INSTANCES></file>"},
    };
    for (const TCase& c : cases) {
        const TCodeList list = ReadSportscodeXml(c.bytes);
        // ASSERT ends the test if the count is wrong, so the index below never reads an empty
        // vector.
        ASSERT_EQ(list.instances.size(), 1u) << c.name;
        EXPECT_EQ(list.instances[0].code, "Défense") << c.name;
    }
}

TEST(SportscodeXmlTest, RefusesWhatIsNotAnEditList) {
    // Each refusal is one message with this fixed prefix. For malformed XML the message carries
    // the parser's own text with the line and column.
    const std::string prefix = "The file is not a Sportscode XML edit list: ";
    EXPECT_EQ(ErrorOf("<matches><match/></matches>"),
              prefix + "its root element is \"matches\", not \"file\".");
    EXPECT_EQ(ErrorOf("<file><ROWS/></file>"), prefix + "it has no ALL_INSTANCES element.");
    EXPECT_EQ(ErrorOf("<file>\n<ALL_INSTANCES>\n<instance>\n</file>"),
              prefix + "it is not readable XML (Start-end tags mismatch at line 4, column 3).");
    EXPECT_EQ(ErrorOf("Observation id\tBehavior\n"),
              prefix + "it is not readable XML (No document element found at line 1, column 24).");
    EXPECT_EQ(ErrorOf("\xEF\xBB\xBF<file>\xE9</file>"),
              prefix + "its text cannot be read (the text is marked as UTF-8 but is not valid "
                       "UTF-8).");
    // An empty ALL_INSTANCES is a valid, empty list, not an error.
    EXPECT_TRUE(ReadSportscodeXml("<file><ALL_INSTANCES/></file>").instances.empty());
}

TEST(SportscodeXmlTest, WritesAnEditListWithRowsInFirstUseOrder) {
    // IDs are renumbered from 1 in written order, whatever was given, empty included. ROWS has one
    // row per distinct code in first-use order, so the second Attack adds no row. In text, "&" and
    // "<" are escaped and ">" is left as it is. A flag writes no group element, and an empty note
    // writes no free_text.
    const std::string written = WriteSportscodeXml({
        Instance("17", "Attack", 12.5, 20, {{"Team", "Lions"}, {"", "Key"}}, "Fast & <loud>"),
        Instance("x", "Corner", 30, 31.25),
        Instance("", "Attack", 40, 50),
    });
    EXPECT_EQ(written, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<file>\n"
                       "  <ALL_INSTANCES>\n"
                       "    <instance>\n"
                       "      <ID>1</ID>\n"
                       "      <start>12.5</start>\n"
                       "      <end>20</end>\n"
                       "      <code>Attack</code>\n"
                       "      <label>\n"
                       "        <group>Team</group>\n"
                       "        <text>Lions</text>\n"
                       "      </label>\n"
                       "      <label>\n"
                       "        <text>Key</text>\n"
                       "      </label>\n"
                       "      <free_text>Fast &amp; &lt;loud></free_text>\n"
                       "    </instance>\n"
                       "    <instance>\n"
                       "      <ID>2</ID>\n"
                       "      <start>30</start>\n"
                       "      <end>31.25</end>\n"
                       "      <code>Corner</code>\n"
                       "    </instance>\n"
                       "    <instance>\n"
                       "      <ID>3</ID>\n"
                       "      <start>40</start>\n"
                       "      <end>50</end>\n"
                       "      <code>Attack</code>\n"
                       "    </instance>\n"
                       "  </ALL_INSTANCES>\n"
                       "  <ROWS>\n"
                       "    <row>\n"
                       "      <code>Attack</code>\n"
                       "      <R>65535</R>\n"
                       "      <G>0</G>\n"
                       "      <B>0</B>\n"
                       "    </row>\n"
                       "    <row>\n"
                       "      <code>Corner</code>\n"
                       "      <R>0</R>\n"
                       "      <G>32896</G>\n"
                       "      <B>65535</B>\n"
                       "    </row>\n"
                       "  </ROWS>\n"
                       "</file>\n");
}

TEST(SportscodeXmlTest, WhatIsWrittenReadsBackAsTheSameInstances) {
    std::vector<TCodeInstance> instances = {
        Instance("1", "Attack", 12.5, 20.25,
                 {{"Team", "Lions"}, {"Zone", "Left"}, {"Zone", "Centre"}, {"", "Key moment"}},
                 "Line one\nline \"two\" & <three> ]]> 'four'"),
        Instance("2", "Défense & pressing", 1.0 / 3, 86399.999, {{"Joueur", "Zoë"}}, "日本語 ✓"),
        Instance("3", "Attack", 0, 0.001),
    };
    const std::string written = WriteSportscodeXml(instances);
    // Written in pieces, as a large list is, the text is the same.
    std::string joined;
    int pieces = 0;
    // Given 100 and a callback, the writer hands its text over in pieces. Joined, the pieces must
    // equal the one-shot text, and a count above three shows that the output really was split.
    WriteSportscodeXml(instances, 100, [&](std::string_view piece) {
        joined += piece;
        ++pieces;
    });
    EXPECT_EQ(joined, written);
    EXPECT_GT(pieces, 3);
    // The notes hold a line break, quotes, "&", "<", "]]>" and non-ASCII text, and libxml2 must
    // return them unchanged. The third instance has no note, so it adds no free_text.
    EXPECT_EQ(NotesBySecondParser(written),
              (std::vector<std::string>{instances[0].note, instances[1].note}));
    const TCodeList read = ReadSportscodeXml(written);
    // The round trip compares equal because the given IDs are already 1, 2 and 3, the numbers the
    // writer assigns.
    EXPECT_EQ(read.instances, instances);
    EXPECT_TRUE(read.skipped.empty());
}

TEST(SportscodeXmlTest, LeavesOutCharactersXmlCannotHold) {
    // Control characters other than tab, and the bytes after "b", are dropped from both the code
    // and the note; the tab stays.
    const std::string written = WriteSportscodeXml({Instance("1", "Attack\x01", 1, 2, {},
                                                             "a\x1F"
                                                             "b\xEF\xBF\xBF"
                                                             "c\td")});
    EXPECT_EQ(NotesBySecondParser(written), std::vector<std::string>{"abc\td"});
    EXPECT_EQ(ReadSportscodeXml(written).instances.at(0).code, "Attack");
}

} // namespace
