// Media index files: loading, the model's accessors, and saving in the exact file form.

#include "MatchStatFile.h"
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;
using testsupport::WriteFile;

namespace {

// What a second, independent parser (libxml2) reads from bytes: the text content of every
// element named tag, in document order. Fails the test if it refuses the bytes.
std::vector<std::string> ReadBySecondParser(const std::string& bytes, const char* tag) {
    std::vector<std::string> texts;
    // The parse is told the bytes are UTF-8 whatever the file declares. XML_PARSE_NONET stops
    // libxml2 from fetching anything over the network, and XML_PARSE_NOERROR keeps it from
    // printing errors itself. The message is still taken from xmlGetLastError below.
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                       "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (!document) {
        ADD_FAILURE() << "libxml2 refuses the file: " << xmlGetLastError()->message;
        // An empty result on refusal also fails any size check the caller makes on the texts.
        return texts;
    }
    // This is a depth-first walk with an explicit stack, starting at the root element. Only
    // element nodes are pushed, so text, comment and CDATA nodes are never visited themselves.
    std::vector<xmlNodePtr> stack = {xmlDocGetRootElement(document)};
    while (!stack.empty()) {
        xmlNodePtr node = stack.back();
        stack.pop_back();
        // Children are pushed last to first, so the first child is popped next. For a root with
        // children A then B, B is pushed, then A, and A is visited first, which keeps document
        // order.
        for (xmlNodePtr child = node->last; child; child = child->prev) {
            if (child->type == XML_ELEMENT_NODE) {
                stack.push_back(child);
            }
        }
        // The tag is matched at any depth. xmlNodeGetContent joins the text of all descendants, so
        // a Situation's content includes its Note's text; the check on the saved values relies on
        // this.
        if (xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(tag)) == 0) {
            // The returned buffer is allocated by libxml2, so it is copied into the vector and
            // then freed with xmlFree.
            xmlChar* content = xmlNodeGetContent(node);
            texts.emplace_back(reinterpret_cast<const char*>(content));
            xmlFree(content);
        }
    }
    xmlFreeDoc(document);
    return texts;
}

// These are the exact bytes a fresh document saves: a leading CRLF, CRLF line ends, two-space
// indents, and NextId equal to the highest id in use, here 2.
const char* const kNewDocument = "\r\n"
                                 "<MatchStatFile NextId=\"2\">\r\n"
                                 "  <ActorFile Id=\"1\" Rel=\"ActorFile\"/>\r\n"
                                 "  <SituationFile Id=\"2\" Rel=\"SituationFile\"/>\r\n"
                                 "</MatchStatFile>\r\n";

class MatchStatFileTest : public ::testing::Test {
protected:
    // Every call writes the same in.vmi in the temporary folder, overwriting the last one. The
    // malformed-file test looks for this path in error messages, and the lenient test reloads it.
    // Loading is strict unless a check is passed.
    std::unique_ptr<TMatchStatFile> LoadText(const std::string& bytes,
                                             TDateTimeCheck check = TDateTimeCheck::Strict) {
        const std::string path = m_dir.File("in.vmi");
        WriteFile(path, bytes);
        auto document = std::make_unique<TMatchStatFile>();
        document->LoadFromFile(path, check);
        return document;
    }
    // Saving goes through a real file, so the test compares the exact bytes on disk, line ends
    // included.
    std::string SaveText(TMatchStatFile& document) {
        const std::string path = m_dir.File("out.vmi");
        document.SaveToFile(path);
        return ReadFile(path);
    }
    // This gives null when the id is absent or names something other than a situation. Callers
    // dereference it at once, so the id must exist.
    TSituation* Situation(TMatchStatFile& document, const char* id) {
        return dynamic_cast<TSituation*>(document.FindById(id));
    }

    TTempDir m_dir;
};

// A default-constructed document already holds both catalogues, and saving it leaves it
// unmodified.
TEST_F(MatchStatFileTest, NewDocumentIsFiveLines) {
    TMatchStatFile document;
    EXPECT_EQ(SaveText(document), kNewDocument);
    EXPECT_FALSE(document.Modified());
}

// Loading alone must not mark the document modified. Saving the loaded document unchanged must
// reproduce the fixture exactly.
TEST_F(MatchStatFileTest, FixtureRoundTripsByteForByte) {
    const std::string original = ReadFile(DataPath("roundtrip.vmi"));
    auto document = LoadText(original);
    EXPECT_FALSE(document->Modified());
    EXPECT_EQ(SaveText(*document), original);
}

TEST_F(MatchStatFileTest, FixtureLoadsThroughTheRelations) {
    auto document = LoadText(ReadFile(DataPath("roundtrip.vmi")));
    ASSERT_EQ(document->ActorFile()->Teams().Count(), 2);
    EXPECT_EQ(document->ActorFile()->Teams().Items(0)->Text(), "FC Northbridge");
    EXPECT_EQ(document->ActorFile()->Teams().Items(0)->Players().Items(0)->Text(), "Jonas Berg");
    // This reaches the first question of the first situation in the situation catalogue, not one
    // inside a match.
    const TQuestionDscr* outcome =
        document->SituationFile()->Situations().Items(0)->Questions().Items(0);
    EXPECT_EQ(outcome->Answers().Count(), 2);
    EXPECT_EQ(document->Queries().Count(), 1);

    ASSERT_EQ(document->Matches().Count(), 1);
    TMatch* match = document->Matches().Items(0);
    EXPECT_EQ(match->Name(), "FC Northbridge - Riverside United");
    EXPECT_EQ(match->VideoFilename(), "D:\\Video\\final.avi");
    EXPECT_EQ(match->HomeTeam()->Text(), "FC Northbridge");
    EXPECT_EQ(match->GuestTeam()->Players().Count(), 0);
    ASSERT_EQ(match->Situations().Count(), 3);

    TSituation* first = match->Situations().Items(0);
    EXPECT_EQ(first->Text(), "Attack");
    // The situation's team reference resolves to the very object the match holds as home team; the
    // check is pointer equality, not equal names.
    EXPECT_EQ(first->Team(), match->HomeTeam());
    EXPECT_EQ(first->Questions().Items(0)->AnswersText(), "Goal & Shot wide");
    // The note comes back with its line break and with &, < and > as plain characters.
    EXPECT_EQ(first->Note(), "First line\nsecond line & <more>");

    // An "Answer" under the plural relation is not an answer; an empty "Note" element
    // leaves the note to the attribute.
    TSituation* second = match->Situations().Items(1);
    EXPECT_EQ(second->Questions().Items(0)->Answers().Count(), 0);
    EXPECT_EQ(second->Questions().Items(0)->AnswersText(), "");
    EXPECT_EQ(second->Note(), "older note");
    EXPECT_EQ(match->Situations().Items(2)->Questions().Count(), 0);

    // A scene reaches its situation through a reference. The first scene resolves to the match's
    // first situation; the second resolves to nothing and gives nullptr rather than throwing.
    const TPresentation* presentation = document->Presentations().Items(0);
    EXPECT_EQ(presentation->Text(), "Highlights");
    EXPECT_EQ(presentation->Description(), "For Monday");
    EXPECT_EQ(presentation->Scenes().Items(0)->Situation(), first);
    EXPECT_EQ(presentation->Scenes().Items(1)->Situation(), nullptr);
}

// These values stress escaping. Entity-like text such as "&lt;" and "&amp;" must come back
// literally, not decoded. "]]>" is not allowed raw in character data, quotes matter in attributes,
// and the multi-byte UTF-8 includes a four-byte character.
TEST_F(MatchStatFileTest, EveryValueSurvivesSaveAndLoad) {
    const std::vector<std::string> values = {"R&D;x",
                                             "&lt;",
                                             "a<b>c",
                                             "quote \" and '",
                                             "caf\xC3\xA9 \xC3\xBC\xC3\x9F",
                                             "\xF0\x9F\x98\x80 beyond the basic plane",
                                             "&amp;",
                                             "]]>",
                                             "100% & more;"};
    // The notes cycle through i % 4. They carry blank lines, "]]>" twice, and leading and trailing
    // spaces with a tab, all of which must survive exactly.
    const std::vector<std::string> notes = {"line one\nline two\n\nline four", "a ]]> b ]]>",
                                            "  indented\ttab  ", "caf\xC3\xA9 & <b>"};
    TMatchStatFile document;
    for (std::size_t i = 0; i < values.size(); ++i) {
        TMatch* match = document.Matches().Add();
        match->SetName(values[i]);
        // A tab and a newline in the video file name must come back unchanged.
        match->SetVideoFilename("tab\there\nand line");
        // Every match and situation gets the same date-times; only the texts vary between entries.
        match->SetDateTime(38934.5);
        TSituation* situation = match->Situations().Add();
        situation->SetText(values[i]);
        situation->SetStartingTime(38934.5);
        situation->SetEndingTime(38934.6);
        situation->SetNote(notes[i % notes.size()]);
    }
    const std::string path = m_dir.File("values.vmi");
    document.SaveToFile(path);
    TMatchStatFile loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Matches().Count(), static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) {
        TMatch* match = loaded.Matches().Items(static_cast<int>(i));
        EXPECT_EQ(match->Name(), values[i]);
        EXPECT_EQ(match->VideoFilename(), "tab\there\nand line");
        EXPECT_EQ(match->Situations().Items(0)->Text(), values[i]);
        EXPECT_EQ(match->Situations().Items(0)->Note(), notes[i % notes.size()]);
    }
    // Another parser reads the same texts: nothing written is outside XML.
    std::vector<std::string> situations = ReadBySecondParser(ReadFile(path), "Situation");
    ASSERT_EQ(situations.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each Situation's content is its text followed by its note's text, because the helper
        // joins all descendant text.
        EXPECT_EQ(situations[i], values[i] + notes[i % notes.size()]);
    }
    // Saved again, the file is the same.
    const std::string again = m_dir.File("again.vmi");
    // A second save of the loaded copy must match the first byte for byte, so loading and saving
    // again changes nothing.
    loaded.SaveToFile(again);
    EXPECT_EQ(ReadFile(again), ReadFile(path));
}

// The text contains "]]>", which XML forbids raw in character data.
TEST_F(MatchStatFileTest, ABracketPairBeforeGreaterThanIsWrittenSoThatParsersReadIt) {
    auto document = LoadText("<MatchStatFile><ActorFile Id='1' Rel='ActorFile'>"
                             "<TeamDscr Id='2' Rel='Teams'>a]]&gt;b</TeamDscr></ActorFile>"
                             "</MatchStatFile>");
    EXPECT_EQ(document->ActorFile()->Teams().Items(0)->Text(), "a]]>b");
    const std::string saved = SaveText(*document);
    // On save, the > after the two brackets is written as &gt;, and libxml2 then reads the
    // original text back.
    EXPECT_NE(saved.find(">a]]&gt;b<"), std::string::npos) << saved;
    EXPECT_EQ(ReadBySecondParser(saved, "TeamDscr"), std::vector<std::string>{"a]]>b"});
}

// Loading twice into one document must replace the content, not add to it. The counts are those of
// a single load, and the save equals the file.
TEST_F(MatchStatFileTest, ReloadingReplacesTheContent) {
    const std::string path = m_dir.File("twice.vmi");
    WriteFile(path, ReadFile(DataPath("roundtrip.vmi")));
    TMatchStatFile document;
    document.LoadFromFile(path);
    document.LoadFromFile(path);
    EXPECT_EQ(document.ActorFile()->Teams().Count(), 2);
    EXPECT_EQ(document.SituationFile()->Situations().Count(), 1);
    EXPECT_EQ(document.Matches().Count(), 1);
    EXPECT_EQ(SaveText(document), ReadFile(path));
}

// Situation 2 keeps its note in a Note element. Situation 3 has an empty Note element and a Note
// attribute.
TEST_F(MatchStatFileTest, NoteForms) {
    auto document =
        LoadText("<MatchStatFile><Match Id='1' Rel='Matches' DateTime='1-1-2006'>"
                 "<Situation Id='2' Rel='Situations' StartingTime='1-1-2006' EndingTime='1-1-2006'>"
                 "<Note>plain text</Note></Situation>"
                 "<Situation Id='3' Rel='Situations' StartingTime='1-1-2006' EndingTime='1-1-2006' "
                 "Note='attr'>"
                 "<Note/></Situation></Match></MatchStatFile>");
    TSituation* text = Situation(*document, "2");
    TSituation* empty = Situation(*document, "3");
    EXPECT_EQ(text->Note(), "plain text");
    // An empty Note element leaves the note to the attribute.
    EXPECT_EQ(empty->Note(), "attr");
    // Setting a note where the element has no CDATA yet makes the new note the one read.
    empty->SetNote("new");
    EXPECT_EQ(empty->Note(), "new");
    text->SetNote("replaced");
    EXPECT_EQ(text->Note(), "replaced");
    // Setting a note where the element has text must remove the old text from the situation's XML,
    // not only hide it.
    EXPECT_EQ(text->GetXml().find("plain text"), std::string::npos);
}

// Children are taken by their Rel attribute, not by their element name. The Squad element with Rel
// HomeTeam becomes the home team, while Rel 'Guests' gives no guest team.
TEST_F(MatchStatFileTest, SingleChildrenAreRecognisedByRelationAlone) {
    auto document = LoadText("<MatchStatFile><Match Id='5' Rel='Matches' DateTime='1-1-2006'>"
                             "<Squad Id='6' Rel='HomeTeam'>Home</Squad>"
                             "<Team Id='7' Rel='Guests'>Not loaded</Team>"
                             "<Situation Id='8' Rel='situations' StartingTime='x' EndingTime='y'/>"
                             "</Match></MatchStatFile>");
    TMatch* match = document->Matches().Items(0);
    ASSERT_NE(match->HomeTeam(), nullptr);
    EXPECT_EQ(match->HomeTeam()->Text(), "Home");
    // The Situation with Rel 'situations' is not loaded as one. Its StartingTime 'x' did not fail
    // the strict load, so only children taken into a relation have their date-times checked.
    EXPECT_EQ(match->GuestTeam(), nullptr);
    EXPECT_EQ(match->Situations().Count(), 0); // relation names are case-sensitive
}

// The file has no catalogues and NextId 3, yet it already uses id 40.
TEST_F(MatchStatFileTest, MissingCataloguesAreCreatedAndNextIdIsRaised) {
    auto document =
        LoadText("<MatchStatFile NextId='3'><Query Id='40' Rel='Queries'/></MatchStatFile>");
    ASSERT_NE(document->ActorFile(), nullptr);
    ASSERT_NE(document->SituationFile(), nullptr);
    // Loading raises NextId above the highest loaded id, so the missing catalogues take 41 and 42,
    // and the next new object takes 43.
    EXPECT_EQ(document->ActorFile()->Id(), "41");
    EXPECT_EQ(document->SituationFile()->Id(), "42");
    EXPECT_EQ(document->ActorFile()->Teams().Add()->Id(), "43");
    // The created catalogues are saved after the loaded children, and NextId is written as 43, the
    // highest id now in use.
    EXPECT_EQ(
        SaveText(*document),
        "\r\n<MatchStatFile NextId=\"43\">\r\n  <Query Id=\"40\" Rel=\"Queries\"/>\r\n"
        "  <ActorFile Id=\"41\" Rel=\"ActorFile\">\r\n    <TeamDscr Id=\"43\" Rel=\"Teams\"/>\r\n"
        "  </ActorFile>\r\n  <SituationFile Id=\"42\" Rel=\"SituationFile\"/>\r\n"
        "</MatchStatFile>\r\n");
}

// A new document gives its own catalogues ids 1 and 2. After loading, those ids must belong to the
// loaded objects: 1 here is a presentation and 8 the actor file.
TEST_F(MatchStatFileTest, LoadedIdentifiersAreNotShadowedByTheConstructorsOnes) {
    auto document = LoadText("<MatchStatFile NextId='9'><ActorFile Id='8' Rel='ActorFile'/>"
                             "<SituationFile Id='9' Rel='SituationFile'/>"
                             "<Presentation Id='1' Rel='Presentations'>P</Presentation>"
                             "</MatchStatFile>");
    EXPECT_EQ(document->FindById("1"), document->Presentations().Items(0));
    EXPECT_EQ(document->FindById("8"), document->ActorFile());
}

// TeamId points at a situation and SituationId at a match. The strict load still succeeds; the
// class check happens when the reference is read.
TEST_F(MatchStatFileTest, ReferencesOfTheWrongClassAreTypeErrors) {
    auto document =
        LoadText("<MatchStatFile><Match Id='1' Rel='Matches' DateTime='1-1-2006'>"
                 "<Situation Id='2' Rel='Situations' TeamId='2' StartingTime='1-1-2006' "
                 "EndingTime='1-1-2006'/></Match>"
                 "<Presentation Id='3' Rel='Presentations'><Scene Id='4' Rel='Scenes' "
                 "SituationId='1'/></Presentation></MatchStatFile>");
    // A reference to the wrong class throws std::runtime_error instead of returning null.
    EXPECT_THROW(Situation(*document, "2")->Team(), std::runtime_error);
    EXPECT_THROW(document->Presentations().Items(0)->Scenes().Items(0)->Situation(),
                 std::runtime_error);
}

// A loaded situation makes its questions and answers when they are first used, whichever way
// that is; until then they are read from the tree. Either way they are what loading them at
// once would give, and the document stays unmodified and saves the same bytes.
TEST_F(MatchStatFileTest, QuestionsAreMadeWhenFirstUsed) {
    // Question 3's text is split by a comment. Answer 4 and the empty answer 6 use Rel 'Answer',
    // while answer 5 uses 'Answers'. Question 7 uses Rel 'Other', and the presentation reuses id
    // 4.
    const std::string file =
        "<MatchStatFile NextId='9'><Match Id='1' Rel='Matches' DateTime='1-1-2006'>"
        "<Situation Id='2' Rel='Situations' StartingTime='1-1-2006' EndingTime='1-1-2006'>"
        "Attack<Question Id='3' Rel='Questions'>Out<!-- split -->come"
        "<Answer Id='4' Rel='Answer'>Goal</Answer><Answer Id='5' Rel='Answers'>No</Answer>"
        "<Answer Id='6' Rel='Answer'/></Question>"
        "<Question Id='7' Rel='Other'>Not one</Question><Question Id='8' "
        "Rel='Questions'>Zone</Question></Situation></Match>"
        // The first element of an identifier keeps it, made when first used or not.
        "<Presentation Id='4' Rel='Presentations'>P</Presentation></MatchStatFile>";
    using TRead = std::vector<std::string>;
    // Questions appear plainly and each answer follows its question indented by two spaces. The
    // comment between "Out" and "come" reads as one space, and the empty answer 6 gives just the
    // indent.
    const TRead expected = {"Out come", "  Goal", "  ", "Zone"};
    // ReadQuestions calls the first callback for each question and the second for each of its
    // answers, in document order.
    const auto read = [](const TSituation& situation) {
        TRead texts;
        situation.ReadQuestions(
            [&](std::string_view text) { texts.emplace_back(text); },
            [&](std::string_view text) { texts.push_back("  " + std::string(text)); });
        return texts;
    };
    // Each case is a different first use that makes the questions: counting them, looking up an
    // answer by id, and adding a question.
    const struct {
        const char* firstUse;
        std::function<void(TMatchStatFile&, TSituation&)> use;
    } cases[] = {
        {"count", [](TMatchStatFile&, TSituation& s) { EXPECT_EQ(s.Questions().Count(), 2); }},
        {"look-up of an answer",
         [](TMatchStatFile& d, TSituation&) { EXPECT_NE(d.FindById("6"), nullptr); }},
        {"add", [](TMatchStatFile&, TSituation& s) { s.Questions().Add()->SetText("New"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstUse);
        auto document = LoadText(file);
        TSituation& situation = *Situation(*document, "2");
        // Before any use, the questions read from the tree must already match what the made
        // objects will give.
        EXPECT_EQ(read(situation), expected);
        const std::string saved = SaveText(*document);
        // Looking up an id that does not exist must not make the questions, as the Deferred check
        // below confirms.
        EXPECT_EQ(document->FindById("99"), nullptr);
        EXPECT_TRUE(situation.Questions().Deferred()); // a look-up that misses makes nothing

        // After the first use, the made objects must hold the same texts and answer ids as the
        // tree. FindById("4") still returns the answer, not the presentation that reuses that id.
        c.use(*document, situation);
        const TSituation_Questions& questions = situation.Questions();
        ASSERT_GE(questions.Count(), 2);
        EXPECT_EQ(questions.Items(0), document->FindById("3"));
        EXPECT_EQ(questions.Items(0)->Text(), "Out come");
        EXPECT_EQ(questions.Items(0)->Answers().Items(0), document->FindById("4"));
        EXPECT_EQ(questions.Items(0)->Answers().Items(1), document->FindById("6"));
        EXPECT_EQ(questions.Items(1), document->FindById("8"));
        EXPECT_EQ(document->FindById("5"), nullptr); // under the plural relation, no answer
        EXPECT_EQ(document->FindById("7"), nullptr);
        // Only the "add" case has three questions. The other cases must stay unmodified and save
        // the same bytes as before the use.
        if (questions.Count() == 2) {
            EXPECT_EQ(read(situation), expected);
            EXPECT_FALSE(document->Modified());
            EXPECT_EQ(SaveText(*document), saved);
        } else {
            EXPECT_EQ(questions.Items(2)->Text(), "New");
            EXPECT_TRUE(document->Modified());
        }
    }
}

// Team names do not keep spaces through save and load. The outer blanks go and the inner run
// collapses, so "  Padded   Name " comes back as "Padded Name". Notes, by contrast, keep their
// whitespace.
TEST_F(MatchStatFileTest, TeamNamesLoseOuterBlanksOnReload) {
    TMatchStatFile document;
    document.ActorFile()->Teams().Add()->SetText("  Padded   Name ");
    const std::string path = m_dir.File("blanks.vmi");
    document.SaveToFile(path);
    TMatchStatFile loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.ActorFile()->Teams().Items(0)->Text(), "Padded Name");
}

struct TEncodingCase {
    std::string bytes;
    std::string name;
};

// text as UTF-16 with its byte-order mark.
std::string Utf16(const std::u16string& text, bool bigEndian) {
    // The byte-order mark comes first: FE FF for big-endian, FF FE for little-endian.
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        // Each 16-bit unit is split into its two bytes. A character beyond the basic plane is
        // already two surrogate units in the u16string, so it takes four bytes. For example, unit
        // 0x00E9 becomes E9 00 in little-endian.
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The same four bytes give different text depending on the encoding chosen for a file with no
// mark. Without a declaration, the loader reads them as Windows-1252, not Latin-1.
TEST_F(MatchStatFileTest, SingleByteFilesTellWindows1252FromLatin1) {
    const std::string team = "<MatchStatFile><ActorFile Id='1' Rel='ActorFile'><TeamDscr "
                             "Id='2' Rel='Teams'>\x80\x93\x94\x9F</TeamDscr></ActorFile>"
                             "</MatchStatFile>";
    // Without a declaration: the euro sign, curly quotes and Y with diaeresis of Windows-1252.
    EXPECT_EQ(LoadText(team)->ActorFile()->Teams().Items(0)->Text(),
              "\xE2\x82\xAC\xE2\x80\x9C\xE2\x80\x9D\xC5\xB8");
    // Declared Latin-1: the control characters of that range, as they are.
    EXPECT_EQ(LoadText("<?xml version='1.0' encoding='ISO-8859-1'?>" + team)
                  ->ActorFile()
                  ->Teams()
                  .Items(0)
                  ->Text(),
              "\xC2\x80\xC2\x93\xC2\x94\xC2\x9F");
}

// The text includes U+10000 and U+10FFFF, the first and last code points beyond the basic plane.
// Each must come back as four-byte UTF-8 in both byte orders.
TEST_F(MatchStatFileTest, Utf16KeepsCharactersBeyondTheBasicPlane) {
    const std::u16string file = u"<MatchStatFile><ActorFile Id='1' Rel='ActorFile'><TeamDscr "
                                u"Id='2' Rel='Teams'>a\U0001F600\U00010000\U0010FFFF</TeamDscr>"
                                u"</ActorFile></MatchStatFile>";
    for (bool bigEndian : {false, true}) {
        EXPECT_EQ(LoadText(Utf16(file, bigEndian))->ActorFile()->Teams().Items(0)->Text(),
                  "a\xF0\x9F\x98\x80\xF0\x90\x80\x80\xF4\x8F\xBF\xBF")
            << (bigEndian ? "BE" : "LE");
    }
    // A surrogate without its partner is no character.
    for (const std::u16string& lone :
         {std::u16string(u"<MatchStatFile>") + char16_t(0xD83D) + u"x</MatchStatFile>",
          std::u16string(u"<MatchStatFile>") + char16_t(0xDE00) + u"</MatchStatFile>",
          std::u16string(u"<MatchStatFile/>") + char16_t(0xD83D)}) {
        // The three cases are a high surrogate followed by 'x', a low surrogate alone, and a high
        // surrogate at the very end after the root. Each must fail in both byte orders.
        for (bool bigEndian : {false, true}) {
            try {
                LoadText(Utf16(lone, bigEndian));
                ADD_FAILURE() << "a lone surrogate loaded";
            } catch (const EKivXmlError& e) {
                // The error message must say that a surrogate is at fault.
                EXPECT_NE(std::string(e.what()).find("surrogate"), std::string::npos) << e.what();
            }
        }
    }
}

// The same team name "Café" arrives in five forms, and each must load as the same UTF-8 text.
TEST_F(MatchStatFileTest, EncodingsFollowMarkDeclarationOrContent) {
    const std::string body = "<MatchStatFile><ActorFile Id='1' Rel='ActorFile'><TeamDscr Id='2' "
                             "Rel='Teams'>Caf\xE9</TeamDscr></ActorFile></MatchStatFile>";
    // A little-endian UTF-16 file is built by hand: each ASCII byte is followed by a zero byte.
    std::string utf16 = "\xFF\xFE";
    for (unsigned char c : std::string("<MatchStatFile><ActorFile Id='1' Rel='ActorFile'><TeamDscr "
                                       "Id='2' Rel='Teams'>Caf"))
        utf16 += std::string{static_cast<char>(c), '\0'};
    // The explicit length of 2 keeps the embedded zero byte; without it the string would end at
    // that byte.
    utf16 += std::string("\xE9\0", 2);
    for (unsigned char c : std::string("</TeamDscr></ActorFile></MatchStatFile>"))
        utf16 += std::string{static_cast<char>(c), '\0'};
    // The cases are raw E9 with no declaration, the same body declared Latin-1, UTF-8 with its
    // mark, a numeric character reference, and the UTF-16 bytes.
    const std::vector<TEncodingCase> cases = {
        {body, "windows-1252 fallback"},
        {"<?xml version='1.0' encoding='ISO-8859-1'?>" + body, "declared Latin-1"},
        {"\xEF\xBB\xBF<MatchStatFile><ActorFile Id='1' Rel='ActorFile'><TeamDscr Id='2' "
         "Rel='Teams'>Caf\xC3\xA9</TeamDscr></ActorFile></MatchStatFile>",
         "UTF-8 with mark"},
        {"<MatchStatFile><ActorFile Id='1' Rel='ActorFile'><TeamDscr Id='2' "
         "Rel='Teams'>Caf&#233;</TeamDscr></ActorFile></MatchStatFile>",
         "reference"},
        {utf16, "UTF-16 with mark"},
    };
    for (const TEncodingCase& c : cases) {
        auto document = LoadText(c.bytes);
        EXPECT_EQ(document->ActorFile()->Teams().Items(0)->Text(), "Caf\xC3\xA9") << c.name;
    }
}

struct TMalformedCase {
    std::string name;
    std::string bytes;
    std::string message;
};

TEST_F(MatchStatFileTest, MalformedFilesFailWithTheFileAndPosition) {
    // For "binary" the expected fragment is empty, which find matches at position 0, so only the
    // file name is checked.
    const std::vector<TMalformedCase> cases = {
        {"empty", "", "no root element"},
        {"binary", std::string("\x00\x01\x02\xFF\xFE\x89PNG\r\n\x1A", 12), ""},
        {"truncated", "<MatchStatFile>\r\n  <ActorFile Id=\"1\" Rel=\"ActorFile\">\r\n  <Team",
         "line 3"},
        {"undefined entity",
         "<MatchStatFile>\r\n<Query Id='1' Rel='Queries'>&copy;</Query></MatchStatFile>",
         "undefined entity \"&copy;\" (line 2"},
        {"other root", "<Other/>", "The root element is \"Other\", not \"MatchStatFile\"."},
        {"encoding", "<?xml version='1.0' encoding='EBCDIC'?><MatchStatFile/>",
         "unsupported encoding"},
        {"missing date-time",
         "<MatchStatFile>\r\n<Match Id='1' Rel='Matches' DateTime='1-1-2006'>\r\n"
         "<Situation Id='7' Rel='Situations' StartingTime='1-1-2006'/></Match></MatchStatFile>",
         "Attribute named \"EndingTime\" in element with id \"7\" is not a datetime (line 3, "
         "column 1)."},
        {"second root", "<MatchStatFile>\r\n</MatchStatFile><extra/>",
         "a second root element (line 2, column 17)."},
        {"text after the root", "<MatchStatFile/>\r\n\r\n  trailing words",
         "text after the root element (line 3, column 3)."},
    };
    for (const TMalformedCase& c : cases) {
        try {
            LoadText(c.bytes);
            ADD_FAILURE() << c.name << " loaded";
        } catch (const EKivXmlError& e) {
            const std::string message = e.what();
            // Every load error must name the file it came from.
            EXPECT_NE(message.find(m_dir.File("in.vmi")), std::string::npos)
                << c.name << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        }
    }
    // A file that does not exist fails with EKivXmlError. A folder fails with a message of its
    // own.
    EXPECT_THROW(TMatchStatFile().LoadFromFile(m_dir.File("absent.vmi")), EKivXmlError);
    try {
        TMatchStatFile().LoadFromFile(m_dir.Path());
        ADD_FAILURE() << "a folder loaded";
    } catch (const EKivXmlError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read \"" + m_dir.Path() + "\": it is a folder.");
    }
}

// Saving over an existing file must keep its permissions, not those a new file would get.
TEST_F(MatchStatFileTest, SavingOverAFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    const std::string target = m_dir.File("private.vmi");
    WriteFile(target, "old");
    // Shared with the group and others, beyond what the usual umask of 022 lets a new file have.
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write |
                             fs::perms::group_read | fs::perms::group_write |
                             fs::perms::others_read | fs::perms::others_write;
    fs::permissions(target, shared);
    // The umask is set to 022 explicitly so the result does not depend on the environment. Under
    // that umask a new file would get 0644, while the target's mode is 0666. The old umask is
    // restored after the save.
    const mode_t previous = ::umask(022);
    TMatchStatFile().SaveToFile(target);
    ::umask(previous);
    // Only the permission bits are compared; the file type bits are masked off by perms::all.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, shared);
    EXPECT_EQ(ReadFile(target), kNewDocument);
}

// A lenient load accepts a match with no DateTime attribute. The error moves to the moment
// DateTime() is read.
TEST_F(MatchStatFileTest, LenientLoadDefersDateTimeErrorsToTheReader) {
    auto document = LoadText("<MatchStatFile><Match Id='1' Rel='Matches'/></MatchStatFile>",
                             TDateTimeCheck::Lenient);
    EXPECT_THROW(document->Matches().Items(0)->DateTime(), EKivXmlError);
    // The next load, also through the base class, checks again.
    const std::string path = m_dir.File("in.vmi");
    TKivXmlDocument& base = *document;
    // The lenient check applies only to the load that asked for it. Without an argument, a load is
    // strict again, whether called through the base class or the derived one.
    EXPECT_THROW(base.LoadFromFile(path), EKivXmlError);
    EXPECT_THROW(document->LoadFromFile(path), EKivXmlError);
    // Through the base class, asking for leniency explicitly still works.
    EXPECT_NO_THROW(base.LoadFromFile(path, TDateTimeCheck::Lenient));
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The names are sorted so the comparisons do not depend on the order of the directory listing.
    std::sort(names.begin(), names.end());
    return names;
}

// A hard link shares the file's contents, so writing into the file in place would change what the
// link reads.
TEST_F(MatchStatFileTest, SaveReplacesTheFileInsteadOfWritingIntoIt) {
    // A hard link still sees the old file: the new bytes went to a file of their own.
    const std::string target = m_dir.File("target.vmi");
    const std::string link = m_dir.File("link.vmi");
    WriteFile(target, "old bytes");
    // link(2) gives the target a second name; both names refer to one file until it is replaced.
    ASSERT_EQ(::link(target.c_str(), link.c_str()), 0);
    TMatchStatFile().SaveToFile(target);
    EXPECT_EQ(ReadFile(target), kNewDocument);
    EXPECT_EQ(ReadFile(link), "old bytes");
    // Only the two names remain, so no temporary file is left after a successful save.
    EXPECT_EQ(FilesIn(m_dir.Path()), (std::vector<std::string>{"link.vmi", "target.vmi"}));
}

TEST_F(MatchStatFileTest, WriteFailureLeavesTheOldFileAndNoTemporaryFile) {
    const std::string target = m_dir.File("target.vmi");
    WriteFile(target, "old bytes");
    // Failing in the last piece written, and in one written while the tree is still walked.
    for (int teams : {20, 8000}) {
        TMatchStatFile document;
        for (int i = 0; i < teams; ++i) {
            document.ActorFile()->Teams().Add()->SetText("A team with a long name");
        }
        {
            // While this object is in scope, a write beyond 512 bytes fails, and the save reports
            // it as "File too large".
            testsupport::TFileSizeLimit full(512);
            try {
                document.SaveToFile(target);
                ADD_FAILURE() << "saved beyond the limit";
            } catch (const EKivXmlError& e) {
                EXPECT_EQ(std::string(e.what()), "Cannot save \"" + target + "\": File too large.");
            }
        }
        EXPECT_EQ(ReadFile(target), "old bytes");
        EXPECT_EQ(FilesIn(m_dir.Path()), std::vector<std::string>{"target.vmi"});
        // A failed save leaves the document marked modified, and the old file and the folder
        // unchanged.
        EXPECT_TRUE(document.Modified());
    }
}

TEST_F(MatchStatFileTest, FailedSaveNamesThePathAndLeavesNoTrace) {
    TMatchStatFile document;
    document.ActorFile()->Teams().Add();
    // The path lies under a regular file, so it cannot be created, and the save must fail with
    // that path in its message.
    const std::string blocked = m_dir.File("file") + "/sub.vmi";
    WriteFile(m_dir.File("file"), "x");
    try {
        document.SaveToFile(blocked);
        FAIL() << "saved";
    } catch (const EKivXmlError& e) {
        EXPECT_NE(std::string(e.what()).find(blocked), std::string::npos) << e.what();
    }
    EXPECT_TRUE(document.Modified());

    // A save over an existing file replaces it whole and leaves no temporary file behind.
    const std::string target = m_dir.File("target.vmi");
    WriteFile(target, "old");
    document.SaveToFile(target);
    // The first 16 bytes are the leading CRLF (2 bytes) followed by "<MatchStatFile" (14 bytes).
    EXPECT_EQ(ReadFile(target).substr(0, 16), "\r\n<MatchStatFile");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.Path())) {
        (void)entry;
        ++files;
    }
    // The folder holds exactly two entries, "file" and target.vmi, so no temporary file remains.
    EXPECT_EQ(files, 2);
    // Saving to a path that is a folder fails with EKivXmlError.
    EXPECT_THROW(document.SaveToFile(m_dir.Path()), EKivXmlError);
}

} // namespace
