// Tagging's edits on a real document, saved to real files: what they write, the catalogue
// entries they add once, the clip times they round, and that an edit undone or refused
// leaves the bytes as they were.

#include "MatchEdits.h"

#include "DocumentEdit.h"
#include "KivDateTime.h"
#include "MatchStatFile.h"
#include "Presentation.h"
#include "TestSupport.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

// Tests tagging edits on a TMatchStatFile by saving it after each step and comparing the saved
// bytes with exact expected text or with earlier snapshots. MatchEditsTest gives each test a fresh
// document, a temporary directory and one QUndoStack. Edit runs a builder through
// TDocumentEdit::Perform, so the tests can count commands on the stack and undo or redo them
// against saved bytes. LoadedEditsTest starts instead from the query-basic.vmi fixture and adds
// helpers that look up situations, list presentations with their scenes, and check that an edit
// undoes to the loaded bytes and redoes to the edited ones. WholeSeconds is tested on its own with
// a table of clip times.
class MatchEditsTest : public ::testing::Test {
protected:
    // Every call overwrites the same saved.vmi in the temporary directory, so one document state's
    // bytes can be compared with another's; a snapshot stays valid only as a returned string.
    std::string Bytes() {
        const std::string path = m_dir.File("saved.vmi");
        m_document.SaveToFile(path);
        return ReadFile(path);
    }
    // Carries the edit out as the window does, as one undoable command.
    void Edit(const std::function<void(TEditSteps&)>& build) {
        // The tests rely on each successful call adding exactly one command to m_stack, and on a
        // build that throws ETaggingError adding none and leaving the document untouched.
        TDocumentEdit::Perform(m_stack, QStringLiteral("Edit"), build);
    }

    TTempDir m_dir;
    // Edits change this document in place; the TMatch and TSituation pointers taken from it stay
    // valid across the undo and redo calls the tests make.
    TMatchStatFile m_document;
    QUndoStack m_stack;
};

// Facts for a complete match, used by every test that adds one; the expected saved text below
// repeats these values.
TMatchFacts Cup() {
    TMatchFacts facts;
    facts.videoFilename = "/videos/cup.mp4";
    facts.home = "Lions";
    facts.guest = "Tigers";
    // The parse is dereferenced unchecked, so this date string must be one kivdatetime::Parse
    // accepts.
    facts.dateTime = *kivdatetime::Parse("05-08-2006 15:30:00");
    facts.result = "2:1";
    return facts;
}

TEST_F(MatchEditsTest, ANewMatchAndSituationWriteTheirElementsAndTheCatalogueOnce) {
    // A snapshot of the untouched document, so that undoing every edit can be checked to restore
    // it byte for byte.
    const std::string empty = Bytes();
    TMatch* match = nullptr;
    Edit([&](TEditSteps& steps) { match = &AddMatch(steps, m_document, Cup()); });
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->Name(), "Lions - Tigers");
    TSituationFacts corner;
    corner.type = "Corner";
    corner.side = TMatchSide::Guest;
    // WholeSeconds rounds 61.7 down to 61 and 65.2 up to 66, which are written as 00:01:01 and
    // 00:01:06 on the match's day.
    corner.from = 61.7;
    corner.to = 65.2;
    // Outcome is given twice, yet the saved situation has a single Outcome question holding both
    // Goal and Header.
    corner.answers = {{"Outcome", "Goal"}, {"Taker", "Left"}, {"Outcome", "Header"}};
    corner.note = "Near post\r\nsecond ball";
    TSituation* situation = nullptr;
    Edit([&](TEditSteps& steps) {
        situation = &AddSituation(steps, m_document, *match, corner);
        // The same names again: the catalogue keeps one entry of each.
        corner.from = 100;
        corner.to = 101;
        // Gets ids 20 to 25 while the catalogue keeps ids 8 to 13, so a second use of a type,
        // question or answer adds no entry.
        AddSituation(steps, m_document, *match, corner);
    });
    ASSERT_NE(situation, nullptr);
    const std::string tagged = Bytes();
    // Text and child elements mixed are written on one line, as the writer keeps them.
    auto questions = [](int first) {
        return QString(
                   "<Question Id=\"%1\" Rel=\"Questions\">Outcome<Answer Id=\"%2\" "
                   "Rel=\"Answer\">Goal</Answer><Answer Id=\"%3\" Rel=\"Answer\">Header</Answer>"
                   "</Question><Question Id=\"%4\" Rel=\"Questions\">Taker<Answer Id=\"%5\" "
                   "Rel=\"Answer\">Left</Answer></Question><Note><![CDATA[Near post\r\n"
                   "second ball]]></Note></Situation>\r\n")
            .arg(first)
            .arg(first + 1)
            .arg(first + 2)
            .arg(first + 3)
            .arg(first + 4)
            .toStdString();
    };
    // Ids run in creation order: the two files and the team entries, the match and its teams, the
    // catalogue entries 8 to 13, then each situation before its questions and their answers.
    // NextId holds the last id handed out, 25, not the next free one.
    EXPECT_EQ(tagged,
              "\r\n<MatchStatFile NextId=\"25\">\r\n"
              "  <ActorFile Id=\"1\" Rel=\"ActorFile\">\r\n"
              "    <TeamDscr Id=\"3\" Rel=\"Teams\">Lions</TeamDscr>\r\n"
              "    <TeamDscr Id=\"4\" Rel=\"Teams\">Tigers</TeamDscr>\r\n"
              "  </ActorFile>\r\n"
              "  <SituationFile Id=\"2\" Rel=\"SituationFile\">\r\n"
              "    <SituationDscr Id=\"8\" Rel=\"Situations\">Corner<QuestionDscr Id=\"9\" "
              "Rel=\"Questions\">Outcome<AnswerDscr Id=\"10\" Rel=\"Answers\">Goal</AnswerDscr>"
              "<AnswerDscr Id=\"13\" Rel=\"Answers\">Header</AnswerDscr></QuestionDscr>"
              "<QuestionDscr Id=\"11\" Rel=\"Questions\">Taker<AnswerDscr Id=\"12\" "
              "Rel=\"Answers\">Left</AnswerDscr></QuestionDscr></SituationDscr>\r\n"
              "  </SituationFile>\r\n"
              "  <Match Id=\"5\" Rel=\"Matches\" DateTime=\"05-08-2006 15:30:00\" "
              "Name=\"Lions - Tigers\" Result=\"2:1\" VideoFilename=\"/videos/cup.mp4\">\r\n"
              "    <Team Id=\"6\" Rel=\"HomeTeam\">Lions</Team>\r\n"
              "    <Team Id=\"7\" Rel=\"GuestTeam\">Tigers</Team>\r\n"
              "    <Situation Id=\"14\" Rel=\"Situations\" TeamId=\"7\" "
              "StartingTime=\"05-08-2006 00:01:01\" EndingTime=\"05-08-2006 00:01:06\">Corner" +
                  questions(15) +
                  "    <Situation Id=\"20\" Rel=\"Situations\" TeamId=\"7\" "
                  "StartingTime=\"05-08-2006 00:01:40\" EndingTime=\"05-08-2006 00:01:41\">Corner" +
                  questions(21) +
                  "  </Match>\r\n"
                  "</MatchStatFile>\r\n");
    // Guest was chosen, so TeamId 7 in the saved text points at the guest team element.
    EXPECT_EQ(situation->Team(), match->GuestTeam());

    // Undoing both commands must give back the empty document exactly, and redoing both must give
    // back the tagged bytes exactly.
    m_stack.undo();
    m_stack.undo();
    EXPECT_EQ(Bytes(), empty);
    m_stack.redo();
    m_stack.redo();
    EXPECT_EQ(Bytes(), tagged);
}

TEST_F(MatchEditsTest, SituationsAddedTogetherKeepTheirTextsAsGivenAndEditLikeAnyOther) {
    TMatch* match = nullptr;
    Edit([&](TEditSteps& steps) { match = &AddMatch(steps, m_document, Cup()); });
    // Taken after the match is added, so the last undo of this test can be checked against it.
    const std::string before = Bytes();
    // Texts with markup, quotes, line breaks and blanks around them are kept as they are, an
    // empty answer too; the typed setters keep a text only up to a NUL.
    TSituationFacts odd;
    odd.type = " Free kick <direct> & \"curled\" ";
    odd.side = TMatchSide::Home;
    odd.from = 5;
    odd.to = 9;
    odd.answers = {{"Zone", "Left & <near>"},
                   {"Labels", ""},
                   {"Zone", std::string("Edge\tof box\r\n\0hidden", 19)}};
    // The text ends at the NUL, and the "]]>" inside it must not close the CDATA section early.
    odd.note = std::string("Ends ]]> then ]]]>, \"quoted\"\r\nline two\0hidden", 46);
    TSituationFacts plain;
    plain.type = "Corner";
    plain.from = 10;
    plain.to = 12;
    std::vector<TSituation*> added;
    Edit([&](TEditSteps& steps) {
        // Both situations go in through one call, so a single undo removes them together.
        added = AddSituations(steps, m_document, *match, {odd, plain});
    });
    ASSERT_EQ(added.size(), 2u);
    const std::string tagged = Bytes();
    // The saved text shows that '<' and '&' are escaped while '>' and quotes stay as they are. It
    // also shows each "]]>" split across two CDATA sections, and that a situation without a side
    // is written with no TeamId.
    EXPECT_EQ(tagged.substr(tagged.find("    <Situation ")),
              "    <Situation Id=\"15\" Rel=\"Situations\" TeamId=\"6\" "
              "StartingTime=\"05-08-2006 00:00:05\" EndingTime=\"05-08-2006 00:00:09\"> Free kick "
              "&lt;direct> &amp; \"curled\" <Question Id=\"16\" Rel=\"Questions\">Zone<Answer "
              "Id=\"17\" Rel=\"Answer\">Left &amp; &lt;near></Answer><Answer Id=\"18\" "
              "Rel=\"Answer\">Edge\tof box\r\n</Answer></Question><Question Id=\"19\" "
              "Rel=\"Questions\">Labels<Answer Id=\"20\" Rel=\"Answer\"></Answer></Question>"
              "<Note><![CDATA[Ends ]]]]><![CDATA[> then ]]]]]><![CDATA[>, \"quoted\"\r\nline two]]>"
              "</Note></Situation>\r\n"
              "    <Situation Id=\"21\" Rel=\"Situations\" StartingTime=\"05-08-2006 00:00:10\" "
              "EndingTime=\"05-08-2006 00:00:12\">Corner</Situation>\r\n"
              "  </Match>\r\n"
              "</MatchStatFile>\r\n");
    TSituation& situation = *added[0];
    EXPECT_EQ(situation.Text(), odd.type);
    EXPECT_EQ(situation.Team(), match->HomeTeam());
    EXPECT_EQ(situation.Note(), "Ends ]]> then ]]]>, \"quoted\"\r\nline two");
    ASSERT_EQ(situation.Questions().Count(), 2);
    // AnswersText joins a question's answers with " & ", which is why this string has an ampersand
    // that neither answer holds.
    EXPECT_EQ(situation.Questions().Items(0)->AnswersText(), "Left & <near> & Edge\tof box\r\n");
    EXPECT_EQ(situation.Questions().Items(1)->Answers().Items(0)->Text(), "");
    EXPECT_EQ(added[1]->Text(), "Corner");
    // plain never set a side, so the second situation has no team.
    EXPECT_EQ(added[1]->Team(), nullptr);

    // Each later edit of them is taken back to the bytes they were added with.
    const std::vector<std::function<void(TEditSteps&)>> edits = {
        [&](TEditSteps& s) { SetSituationType(s, m_document, situation, "Corner"); },
        [&](TEditSteps& s) { ToggleAnswer(s, m_document, situation, "Zone", "Left & <near>"); },
        [&](TEditSteps& s) { ToggleAnswer(s, m_document, situation, "Zone", "Far"); },
        [&](TEditSteps& s) { SetSituationNote(s, situation, "Plain"); },
        [&](TEditSteps& s) { SetSituationNote(s, situation, ""); },
        [&](TEditSteps& s) { SetSituationSide(s, *added[1], TMatchSide::Guest); },
        [&](TEditSteps& s) { RemoveSituations(s, m_document, {&situation}); },
    };
    // Each edit must change the bytes, and its undo must restore them before the next edit runs.
    for (const auto& edit : edits) {
        Edit(edit);
        EXPECT_NE(Bytes(), tagged);
        m_stack.undo();
        EXPECT_EQ(Bytes(), tagged);
    }
    m_stack.undo();
    EXPECT_EQ(Bytes(), before);
    m_stack.redo();
    EXPECT_EQ(Bytes(), tagged);
    EXPECT_EQ(situation.Text(), odd.type);
}

// One row of the WholeSeconds table: input times in seconds, an optional video length and the
// expected whole seconds.
struct TTimesCase {
    double from;
    double to;
    std::optional<double> videoLength;
    // When this is -1, wholeTo is not checked; the row only expects ETaggingError.
    std::int64_t wholeFrom; // -1: refused
    std::int64_t wholeTo;
};

TEST(WholeSeconds, StartRoundsDownEndRoundsUpWithinTheVideo) {
    // For example, 3.2 to 9 in a 6.5 s video gives 3 and 7: the end is rounded up to 9, then cut
    // at the video's end rounded up. A clip must have length, run forward and start before the
    // video ends, or it is refused; NaN is refused as well.
    const TTimesCase cases[] = {
        {1.2, 3.4, std::nullopt, 1, 4},
        {5, 7, std::nullopt, 5, 7},      // whole seconds stay
        {-2.5, 1.5, std::nullopt, 0, 2}, // a lead before the start of the video
        {3.2, 9, 6.5, 3, 7},             // a lag past its end
        {0.4, 0.6, std::nullopt, 0, 1},  // within one second: still a clip
        {5, 5, std::nullopt, -1, 0},     // no length
        {6, 4, std::nullopt, -1, 0},     // backwards
        {7, 9, 6.5, -1, 0},              // wholly past the end of the video
        {NAN, 2, std::nullopt, -1, 0},
    };
    for (const TTimesCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        if (c.wholeFrom < 0) {
            EXPECT_THROW(WholeSeconds(c.from, c.to, c.videoLength), ETaggingError);
            continue;
        }
        const TWholeSeconds clip = WholeSeconds(c.from, c.to, c.videoLength);
        EXPECT_EQ(clip.from, c.wholeFrom);
        EXPECT_EQ(clip.to, c.wholeTo);
    }
}

// Both builds throw before any change sticks, so neither the saved bytes nor the undo stack show a
// trace, not even a catalogue entry for the unknown type.
TEST_F(MatchEditsTest, ARefusedEditLeavesTheDocumentAndTheStackAsTheyWere) {
    TMatch* match = nullptr;
    Edit([&](TEditSteps& steps) { match = &AddMatch(steps, m_document, Cup()); });
    const std::string before = Bytes();
    TSituationFacts backwards;
    backwards.type = "A type the catalogue lacks";
    backwards.answers = {{"Outcome", "Goal"}};
    backwards.from = 10;
    backwards.to = 9;
    EXPECT_THROW(
        Edit([&](TEditSteps& steps) { AddSituation(steps, m_document, *match, backwards); }),
        ETaggingError);
    TMatchFacts nameless = Cup();
    nameless.guest.clear();
    EXPECT_THROW(Edit([&](TEditSteps& steps) { AddMatch(steps, m_document, nameless); }),
                 ETaggingError);
    EXPECT_EQ(Bytes(), before);
    // Only the AddMatch command is on the stack; the refused edits pushed nothing.
    EXPECT_EQ(m_stack.count(), 1);
    EXPECT_EQ(FindMatch(m_document, match->Id()), match);
    // FindMatch takes an id string and gives nullptr for an id that no match has.
    EXPECT_EQ(FindMatch(m_document, "999"), nullptr);
}

// Edits of what is there, on query-basic.vmi: Cup (situations 20 and 100 among others),
// League (70);
// Best shows 20 and 70, Review 20 and 100.
class LoadedEditsTest : public MatchEditsTest {
protected:
    // m_loaded is the fixture's state as saved by this code, so later comparisons are not affected
    // by how the fixture file is formatted.
    LoadedEditsTest() {
        m_document.LoadFromFile(testsupport::DataPath("query-basic.vmi"));
        m_loaded = Bytes();
    }
    TSituation& Situation(const char* id) {
        // The id must exist and belong to a situation; the result of the cast is dereferenced
        // without a check.
        return *dynamic_cast<TSituation*>(m_document.FindById(id));
    }
    TMatch& Match(int index) { return *m_document.Matches().Items(index); }
    // Builds "Presentation:scene scene " for each presentation in document order, so a
    // presentation without scenes shows as just its name and a colon.
    std::string Scenes() {
        std::string scenes;
        for (const TPresentation* presentation : m_document.Presentations()) {
            scenes += std::string(presentation->Text()) + ":";
            for (const TScene* scene : presentation->Scenes()) {
                scenes += std::string(scene->Text()) + " ";
            }
        }
        return scenes;
    }
    // The edit, then its undo back to the loaded bytes and its redo to the edited ones.
    std::string EditAndCheckUndo(const std::function<void(TEditSteps&)>& build) {
        // Leaves the edit applied: after the undo check it redoes, so callers that want the loaded
        // state back must undo once more.
        Edit(build);
        const std::string edited = Bytes();
        EXPECT_NE(edited, m_loaded);
        m_stack.undo();
        EXPECT_EQ(Bytes(), m_loaded);
        m_stack.redo();
        EXPECT_EQ(Bytes(), edited);
        return edited;
    }

    std::string m_loaded;
};

TEST_F(LoadedEditsTest, DeletingAMatchTakesItsSituationsAndTheirScenesInOneStep) {
    TMatch& cup = Match(0);
    std::vector<TSituation*> situations;
    for (TSituation* situation : cup.Situations()) {
        situations.push_back(situation);
    }
    // The three scenes showing Cup's situations are counted before the delete, as the menu's
    // question to the user needs.
    EXPECT_EQ(CountScenesShowing(m_document, situations), 3);
    EditAndCheckUndo([&](TEditSteps& steps) { DeleteMatch(steps, m_document, cup); });
    EXPECT_EQ(m_document.Matches().Count(), 1);
    // Review showed only Cup's situations, so it stays with no scenes, while Best keeps Header,
    // which shows League's 70.
    EXPECT_EQ(Scenes(), "Best:Header Review:Empty:");
}

TEST_F(LoadedEditsTest, RemovingASituationTakesOnlyItsScenes) {
    TSituation& situation = Situation("100");
    EditAndCheckUndo([&](TEditSteps& steps) { RemoveSituations(steps, m_document, {&situation}); });
    // Only the scenes showing 100 go; Opener and Again show 20 and stay.
    EXPECT_EQ(Scenes(), "Best:Opener Header Review:Again Empty:");
    EXPECT_EQ(Match(0).Situations().Count(), 3);
}

TEST_F(LoadedEditsTest, EditingAMatchKeepsItsSituationsOnItsNewDay) {
    TMatchFacts facts;
    facts.videoFilename = "final.mp4";
    facts.home = "Lions";
    facts.guest = "Newcomers";
    facts.dateTime = *kivdatetime::Parse("07-08-2006 18:00:00");
    facts.result = "3:3";
    TMatch& cup = Match(0);
    EditAndCheckUndo([&](TEditSteps& steps) { EditMatch(steps, m_document, cup, facts); });
    EXPECT_EQ(cup.Name(), "Lions - Newcomers");
    EXPECT_EQ(cup.VideoFilename(), "final.mp4");
    EXPECT_EQ(cup.GuestTeam()->Text(), "Newcomers");
    // Situation times keep their clock time and move to the match's new date.
    EXPECT_EQ(kivdatetime::Format(Situation("20").StartingTime()), "07-08-2006 00:09:59");
    // StartPosition is the offset in the video in seconds: 00:09:59 is 9 × 60 + 59 = 599.
    EXPECT_DOUBLE_EQ(StartPosition(Situation("20")), 599);
    bool added = false;
    for (const TTeamDscr* team : m_document.ActorFile()->Teams()) {
        added = added || team->Text() == "Newcomers";
    }
    // A team name the catalogue lacked is added to it by EditMatch.
    EXPECT_TRUE(added);
}

TEST_F(LoadedEditsTest, EachSituationEditIsTakenBackToTheLoadedBytes) {
    TSituation& attack = Situation("20");
    struct TCase {
        const char* what;
        std::function<void(TEditSteps&)> build;
        std::function<void()> check;
    };
    const std::vector<TCase> cases = {
        {"times", [&](TEditSteps& s) { SetSituationTimes(s, attack, 590.4, 612.2, 3000); },
         [&] {
             // 590.4 rounds down to 590 and 612.2 rounds up to 613; the 3000 s video does not
             // limit the clip.
             EXPECT_DOUBLE_EQ(StartPosition(attack), 590);
             EXPECT_DOUBLE_EQ(EndPosition(attack), 613);
         }},
        {"type", [&](TEditSteps& s) { SetSituationType(s, m_document, attack, "Counter"); },
         [&] { EXPECT_EQ(attack.Text(), "Counter"); }},
        {"side", [&](TEditSteps& s) { SetSituationSide(s, attack, TMatchSide::Guest); },
         [&] { EXPECT_EQ(SideOf(attack), TMatchSide::Guest); }},
        {"an answer taken back",
         [&](TEditSteps& s) { ToggleAnswer(s, m_document, attack, "Zone", "Left"); },
         [&] {
             // Toggling an answer the situation has removes it; other answers of the same question
             // stay.
             EXPECT_FALSE(HasAnswer(attack, "Zone", "Left"));
             EXPECT_TRUE(HasAnswer(attack, "Zone", "Right"));
         }},
        {"the last answer of a question taken back",
         [&](TEditSteps& s) { ToggleAnswer(s, m_document, attack, "Outcome", "Goal"); },
         [&] { EXPECT_EQ(attack.Questions().Count(), 1); }},
        {"an answer to a question already asked",
         [&](TEditSteps& s) { ToggleAnswer(s, m_document, attack, "Outcome", "Saved"); },
         [&] { EXPECT_EQ(attack.Questions().Items(0)->AnswersText(), "Goal & Saved"); }},
        {"a new question",
         [&](TEditSteps& s) { ToggleAnswer(s, m_document, attack, "Speed", "Fast"); },
         [&] { EXPECT_TRUE(HasAnswer(attack, "Speed", "Fast")); }},
        {"a new note", [&](TEditSteps& s) { SetSituationNote(s, attack, "Wide & high"); },
         [&] { EXPECT_EQ(attack.Note(), "Wide & high"); }},
    };
    // Each case ends with an undo, so the next case starts again from the loaded bytes.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        EditAndCheckUndo(c.build);
        c.check();
        m_stack.undo();
    }
    // A note changed and then removed, each undone in turn.
    Edit([&](TEditSteps& s) { SetSituationNote(s, attack, "First"); });
    const std::string first = Bytes();
    Edit([&](TEditSteps& s) { SetSituationNote(s, attack, "Second"); });
    Edit([&](TEditSteps& s) { SetSituationNote(s, attack, ""); });
    // Setting an empty note removes it. The undo after this restores "Second", and the next undo
    // restores the bytes saved after "First".
    EXPECT_EQ(attack.Note(), "");
    m_stack.undo();
    EXPECT_EQ(attack.Note(), "Second");
    m_stack.undo();
    EXPECT_EQ(Bytes(), first);
}

TEST_F(LoadedEditsTest, ManySituationsAddedAtOnceAreOneStepNumberedInOrder) {
    // More than are made in one piece, so that the pieces meet in the middle.
    constexpr int kCount = 5000;
    // Even i get "Counter & press" and odd i get "Attack". Every third situation also gets a Zone
    // answer and an Outcome answer named after i, which adds about 1667 new answer entries to the
    // catalogue.
    std::vector<TSituationFacts> many(kCount);
    for (int i = 0; i < kCount; ++i) {
        many[i].type = i % 2 ? "Attack" : "Counter & press";
        many[i].from = i;
        many[i].to = i + 1.5;
        if (i % 3 == 0) {
            many[i].answers = {{"Zone", "Left"}, {"Outcome", std::to_string(i)}};
        }
    }
    TMatch& cup = Match(0);
    const int before = cup.Situations().Count();
    std::vector<TSituation*> added;
    EditAndCheckUndo(
        [&](TEditSteps& steps) { added = AddSituations(steps, m_document, cup, many); });
    ASSERT_EQ(added.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(cup.Situations().Count(), before + kCount);
    // Identifiers run on without a gap from those the catalogue's new entries took, each
    // situation before its questions and their answers.
    int next = std::stoi(added[0]->Id());
    EXPECT_GT(next, 200);
    for (int i = 0; i < kCount; ++i) {
        const TSituation& situation = *added[i];
        ASSERT_EQ(cup.Situations().Items(before + i), &situation);
        EXPECT_EQ(situation.Id(), std::to_string(next)) << i;
        EXPECT_EQ(situation.Text(), many[i].type);
        // The end 1.5 s after a whole start is rounded up to a whole 2 s after it.
        EXPECT_DOUBLE_EQ(EndPosition(situation), i + 2);
        next += 1;
        for (const TQuestion* question : situation.Questions()) {
            EXPECT_EQ(question->Id(), std::to_string(next));
            // Skips the question's id and then one id for each of its answers.
            next += 1 + question->Answers().Count();
        }
        if (i % 3 == 0) {
            EXPECT_TRUE(HasAnswer(situation, "Outcome", std::to_string(i)));
        }
        EXPECT_EQ(m_document.FindById(situation.Id()), &situation);
    }
    // NextId stores the last id given out, one less than the value next has reached.
    EXPECT_EQ(m_document.GetAttribute("NextId"), std::to_string(next - 1));
    // All 5000 situations come from one command.
    EXPECT_EQ(m_stack.count(), 1);
}

TEST_F(LoadedEditsTest, TimesThatMakeNoClipChangeNothing) {
    TSituation& attack = Situation("20");
    // 700 to 650 runs backwards, so the edit is refused before anything is written or pushed.
    EXPECT_THROW(Edit([&](TEditSteps& s) { SetSituationTimes(s, attack, 700, 650, 0); }),
                 ETaggingError);
    EXPECT_EQ(Bytes(), m_loaded);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(LoadedEditsTest, ACatalogueRenameReachesEveryUseOfTheNameInOneStep) {
    // The catalogue that the situations name; "attack" in lower case is another type.
    TSituationDscr* attack = nullptr;
    TQuestionDscr* outcome = nullptr;
    TAnswerDscr* goal = nullptr;
    TTeamDscr* tigers = nullptr;
    // Catalogue* find or create entries by name. Corner gets its own Outcome and Goal, which is
    // why renaming Attack's entries must leave 71 and 72 alone.
    Edit([&](TEditSteps& steps) {
        attack = &CatalogueType(steps, m_document, "Attack");
        outcome = &CatalogueQuestion(steps, *attack, "Outcome");
        goal = &CatalogueAnswer(steps, *outcome, "Goal");
        CatalogueAnswer(steps, *outcome, "Saved");
        CatalogueAnswer(
            steps, CatalogueQuestion(steps, CatalogueType(steps, m_document, "Corner"), "Outcome"),
            "Goal");
        tigers = &CatalogueTeam(steps, m_document, "Tigers");
    });
    // The catalogue entries are now part of the baseline, so each rename's undo is checked against
    // these bytes.
    m_loaded = Bytes();
    auto text = [&](const char* id) { return std::string(m_document.FindById(id)->Text()); };
    struct TCase {
        TKivXmlElement* entry;
        const char* name;
        int uses;
        std::function<void()> check;
    };
    const std::vector<TCase> cases = {
        {attack, "Raid", 3,
         [&] {
             EXPECT_EQ(text("20") + text("100") + text("80"), "RaidRaidRaid");
             // 40's type differs only in case, so the rename does not count it as a use.
             EXPECT_EQ(text("40"), "attack");
         }},
        {outcome, "Result", 3,
         [&] {
             EXPECT_EQ(text("21") + text("101") + text("81"), "ResultResultResult");
             // Questions are matched under their own type, and 71 belongs to a corner.
             EXPECT_EQ(text("71"), "Outcome"); // a corner's question
         }},
        {goal, "Score", 2,
         [&] {
             EXPECT_EQ(text("22") + text("82"), "ScoreScore");
             EXPECT_EQ(text("72"), "Goal");
         }},
        {tigers, "Pumas", 2, [&] { EXPECT_EQ(text("12") + text("61"), "PumasPumas"); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountCatalogueUses(m_document, *c.entry), c.uses);
        EditAndCheckUndo(
            [&](TEditSteps& steps) { RenameCatalogueEntry(steps, m_document, *c.entry, c.name); });
        EXPECT_EQ(std::string(c.entry->Text()), c.name);
        c.check();
        m_stack.undo();
    }
    // A name that the same list has already, or none, is refused.
    EXPECT_THROW(Edit([&](TEditSteps& s) { RenameCatalogueEntry(s, m_document, *goal, "Saved"); }),
                 ETaggingError);
    EXPECT_THROW(Edit([&](TEditSteps& s) { RenameCatalogueEntry(s, m_document, *goal, ""); }),
                 ETaggingError);
    // The refused renames wrote nothing, and every rename above was undone.
    EXPECT_EQ(Bytes(), m_loaded);
}

TEST_F(LoadedEditsTest, RemovingOrMovingACatalogueEntryLeavesTheSituationsAsTheyAre) {
    TSituationDscr* attack = nullptr;
    Edit([&](TEditSteps& steps) {
        CatalogueType(steps, m_document, "Corner");
        attack = &CatalogueType(steps, m_document, "Attack");
    });
    m_loaded = Bytes();
    // Attack was added second, at index 1; moving it to 0 puts it first.
    EditAndCheckUndo([&](TEditSteps& steps) { MoveCatalogueEntry(steps, *attack, 0); });
    EXPECT_EQ(m_document.SituationFile()->Situations().Items(0), attack);
    m_stack.undo();
    EditAndCheckUndo([&](TEditSteps& steps) { RemoveCatalogueEntry(steps, *attack); });
    EXPECT_EQ(m_document.SituationFile()->Situations().Count(), 1);
    // Removing the catalogue entry does not rename or remove the situations that used it.
    EXPECT_EQ(Situation("20").Text(), "Attack");
    // Situation 20 is not a catalogue entry, so MoveCatalogueEntry refuses it.
    EXPECT_THROW(Edit([&](TEditSteps& s) { MoveCatalogueEntry(s, Situation("20"), 0); }),
                 ETaggingError);
}

} // namespace
