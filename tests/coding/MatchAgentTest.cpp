// The match agent over a loaded query-basic.vmi (Cup and League; Best shows situations 20 and
// 70, Review 20 and 100): each operation one command named for the user, undone to the loaded
// bytes, its listeners told, and what it refuses left unchanged.

#include "MatchAgent.h"
#include "RecordingRepositoryController.h"

#include "KivDateTime.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "TestSupport.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

// Tests drive a TMatchAgent over query-basic.vmi, loaded into a TMatchStatFile, with a QUndoStack
// and a recording repository controller that hands both to the agent. Each operation must push
// exactly one command whose undo text is the caption shown to the user. It must change the saved
// bytes, tell listeners once on do and once on undo, and undo back to the loaded bytes. Refused
// operations throw std::runtime_error with the user's message and push nothing. TRecordingListener
// only counts MatchesChanged calls.
class TRecordingListener final : public IMatchListener {
public:
    int changes = 0;
    void MatchesChanged() override { ++changes; }
};

class MatchAgentTest : public ::testing::Test {
public:
    MatchAgentTest() {
        m_document.LoadFromFile(DataPath("query-basic.vmi"));
        // The baseline bytes are taken before any edit, so that every later comparison is against
        // the file as loaded, after one save round.
        m_loaded = Bytes();
        m_agent.AddListener(&m_listener);
    }
    // The listener is removed while the agent and the listener still exist.
    ~MatchAgentTest() override { m_agent.RemoveListener(&m_listener); }

    std::string Bytes() {
        const std::string path = m_dir.File("saved.vmi");
        m_document.SaveToFile(path);
        return ReadFile(path);
    }
    TSituation* Situation(const char* id) {
        // dynamic_cast yields nullptr when the Id names an element that is not a situation.
        return dynamic_cast<TSituation*>(m_document.FindById(id));
    }

    TTempDir m_dir;
    TMatchStatFile m_document;
    std::string m_loaded;
    QUndoStack m_stack;
    // Members initialize in declaration order. m_document and m_stack exist before this lambda
    // takes their addresses, and m_repository exists before m_agent is built on it.
    TRecordingRepositoryController m_repository = [this] {
        TRecordingRepositoryController repository;
        repository.document = &m_document;
        repository.undoStack = &m_stack;
        return repository;
    }();
    TMatchAgent m_agent{&m_repository};
    TRecordingListener m_listener;
};

TMatchFacts Final() {
    TMatchFacts facts;
    facts.videoFilename = "final.mp4";
    facts.home = "Lions";
    facts.guest = "Bears";
    facts.dateTime = *kivdatetime::Parse("20-08-2006 20:00:00");
    return facts;
}

TEST_F(MatchAgentTest, EachOperationIsOneUndoableCommandNamedForTheUser) {
    struct TCase {
        const char* caption;
        std::function<void(MatchAgentTest&)> run;
    };
    const std::vector<TCase> cases = {
        {"New Match", [](auto& t) { EXPECT_EQ(t.m_agent.NewMatch(Final()), 3); }},
        {"Edit Match \"Cup\"", [](auto& t) { t.m_agent.EditMatch(1, Final()); }},
        {"Delete Match \"League\"", [](auto& t) { t.m_agent.DeleteMatch(2); }},
        {"Tag Corner",
         [](auto& t) {
             TSituationFacts corner;
             corner.type = "Corner";
             corner.side = TMatchSide::Home;
             corner.from = 10;
             corner.to = 20;
             TSituation* tagged = t.m_agent.AddSituation(1, corner);
             ASSERT_NE(tagged, nullptr);
             // Match numbers are 1-based: with Cup and League loaded, the new match is 3, and
             // FindMatchOf gives back 1 for Cup.
             EXPECT_EQ(t.m_agent.FindMatchOf(tagged), 1);
         }},
        {"Add Type \"Free kick\"", [](auto& t) { t.m_agent.AddSituationType(" Free kick "); }},
        {"Set Times of \"Attack\"",
         [](auto& t) { t.m_agent.SetSituationTimes(t.Situation("20"), 1, 2, 0); }},
        {"Change Type to \"Corner\"",
         [](auto& t) { t.m_agent.SetSituationType(t.Situation("20"), "Corner"); }},
        {"Change Team of \"Attack\"",
         [](auto& t) { t.m_agent.SetSituationSide(t.Situation("20"), TMatchSide::Guest); }},
        {"Answer \"Saved\"",
         [](auto& t) { t.m_agent.ToggleAnswer(t.Situation("20"), "Outcome", "Saved"); }},
        {"Take Back Answer \"Goal\"",
         [](auto& t) { t.m_agent.ToggleAnswer(t.Situation("20"), "Outcome", "Goal"); }},
        {"Edit Note", [](auto& t) { t.m_agent.SetSituationNote(t.Situation("20"), "Wide"); }},
        {"Delete Situation \"Attack\"",
         [](auto& t) { t.m_agent.RemoveSituation(t.Situation("100")); }},
    };
    // Each case runs on the loaded document, because the previous case was undone and its stack
    // cleared. Toggling Goal takes back an existing answer, while Saved adds one.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.caption);
        const int told = m_listener.changes;
        c.run(*this);
        // Exactly one command, so an operation that pushes two steps or merges nothing into one
        // command fails here.
        ASSERT_EQ(m_stack.count(), 1);
        EXPECT_EQ(m_stack.undoText(), c.caption);
        EXPECT_EQ(m_listener.changes, told + 1);
        EXPECT_NE(Bytes(), m_loaded);
        m_stack.undo();
        EXPECT_EQ(Bytes(), m_loaded);
        // Undo also tells the listener, making two notifications per case.
        EXPECT_EQ(m_listener.changes, told + 2);
        // Clearing makes the next case's count start at 0, so its undo cannot reach an earlier
        // command.
        m_stack.clear();
    }
}

TEST_F(MatchAgentTest, WhatItRefusesChangesNothing) {
    TSituation* attack = Situation("20");
    const std::vector<std::pair<std::string, std::function<void()>>> refused = {
        {"There is no match 3.", [&] { m_agent.DeleteMatch(3); }},
        {"There is no match 0.", [&] { m_agent.EditMatch(0, Final()); }},
        {"The clip's end is not after its start.",
         [&] { m_agent.SetSituationTimes(attack, 20, 10, 0); }},
        {"A situation needs a type.", [&] { m_agent.SetSituationType(attack, ""); }},
        {"A situation type needs a name.", [&] { m_agent.AddSituationType(" "); }},
        {"The situation is no longer in the media index.",
         [&] { m_agent.RemoveSituation(nullptr); }},
    };
    for (const auto& [message, run] : refused) {
        SCOPED_TRACE(message);
        try {
            run();
            // Reached only when run() returned instead of throwing.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
    // None of the refusals left a command or a change behind.
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(Bytes(), m_loaded);
    // Without a document nothing can be tagged.
    m_repository.document = nullptr;
    // With no document the agent reports no matches and returns nullptr for lookups, and creating
    // a match throws.
    EXPECT_EQ(m_agent.GetMatchCount(), 0);
    EXPECT_EQ(m_agent.GetMatch(1), nullptr);
    EXPECT_THROW(m_agent.NewMatch(Final()), std::runtime_error);
}

} // namespace
