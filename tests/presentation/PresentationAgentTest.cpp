// The presentation and add-clip agents over a loaded query-basic.vmi: Best (scenes of
// situations 20 and 70), Review (20 and 100) and Empty.

#include "PresentationAgent.h"
#include "RecordingRepositoryController.h"

#include "MatchStatFile.h"
#include "Situation.h"
#include "TestSupport.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using testsupport::DataPath;

namespace {

// Counts change notifications and records the numbers of presentations asked to play.
class TRecordingListener final : public IPresentationListener {
public:
    int changes = 0;
    std::vector<int> played;
    void PresentationsChanged() override { ++changes; }
    void PlayPresentationRequested(int presentation) override { played.push_back(presentation); }
};

class PresentationAgentTest : public ::testing::Test {
public:
    // The listener is attached only after every member is built and detached in the destructor
    // before the members go.
    PresentationAgentTest() {
        m_document.LoadFromFile(DataPath("query-basic.vmi"));
        m_agent.AddListener(&m_listener);
    }
    ~PresentationAgentTest() override { m_agent.RemoveListener(&m_listener); }

    // Null when the id names nothing or something other than a situation.
    TSituation* Situation(const char* id) {
        return dynamic_cast<TSituation*>(m_document.FindById(id));
    }
    // For the loaded document this gives "Best(2) Review(2) Empty(0) ".
    std::string Names() {
        std::string names;
        for (const TPresentation* p : m_document.Presentations()) {
            names += std::string(p->Text()) + "(" + std::to_string(p->Scenes().Count()) + ") ";
        }
        return names;
    }
    // Presentation numbers are 1-based while Items is 0-based, hence the minus one.
    std::string Captions(int presentation) {
        std::string captions;
        for (const TScene* scene : m_document.Presentations().Items(presentation - 1)->Scenes()) {
            captions += std::string(scene->Text()) + "|";
        }
        return captions;
    }

    TMatchStatFile m_document;
    QUndoStack m_stack;
    // The stack is there before the agent, as the repository controller's is.
    TRecordingRepositoryController m_repository = [this] {
        TRecordingRepositoryController repository;
        repository.document = &m_document;
        repository.undoStack = &m_stack;
        return repository;
    }();
    // Both agents share this tray; clips that AddClip puts in are what AddPendingClips later
    // takes.
    std::shared_ptr<TClipTray> m_tray = std::make_shared<TClipTray>();
    TPresentationAgent m_agent{&m_repository, m_tray};
    TAddClipToPresentationAgent m_addClip{&m_repository, m_tray};
    TRecordingListener m_listener;
};

TEST_F(PresentationAgentTest, EachOperationIsOneUndoableCommandNamedForTheUser) {
    const std::string loaded = Names() + Captions(1);
    struct TCase {
        const char* caption;
        std::function<void(PresentationAgentTest&)> run;
        std::string after;
    };
    const std::vector<TCase> cases = {
        {"New Presentation \"Set pieces\"",
         [](auto& t) { EXPECT_EQ(t.m_agent.NewPresentation("Set pieces", "Monday"), 4); },
         "Best(2) Review(2) Empty(0) Set pieces(0) Opener|Header|"},
        {"Add 2 Clips to \"Best\"",
         [](auto& t) {
             // The same situation twice makes two scenes, so duplicates are not merged.
             EXPECT_EQ(t.m_agent.AddClips(1, {t.Situation("30"), t.Situation("30")}), 2);
         },
         "Best(4) Review(2) Empty(0) Opener|Header|Corner \u00b7 Tigers|Corner \u00b7 Tigers|"},
        {"Add Clip to \"Best\"", [](auto& t) { t.m_agent.AddClips(1, {t.Situation("40")}); },
         // A team identifier that names nothing leaves the clip type alone.
         "Best(3) Review(2) Empty(0) Opener|Header|attack|"},
        {"Rename \"Best\" to \"Top\"", [](auto& t) { t.m_agent.RenamePresentation(1, "Top"); },
         "Top(2) Review(2) Empty(0) Opener|Header|"},
        {"Edit Description of \"Best\"", [](auto& t) { t.m_agent.SetDescription(1, "Goals"); },
         "Best(2) Review(2) Empty(0) Opener|Header|"},
        {"Delete Presentation \"Review\"", [](auto& t) { t.m_agent.DeletePresentation(2); },
         "Best(2) Empty(0) Opener|Header|"},
        {"Remove 2 Scenes from \"Best\"",
         [](auto& t) {
             // The repeated index 1 counts once: the caption says 2 scenes and Best drops from 2
             // to 0.
             t.m_agent.RemoveScenes(1, {1, 0, 1});
         },
         "Best(0) Review(2) Empty(0) "},
        {"Move Scene in \"Best\"", [](auto& t) { t.m_agent.MoveScene(1, 1, 0); },
         "Best(2) Review(2) Empty(0) Header|Opener|"},
        {"Edit Caption \"Goal!\"", [](auto& t) { t.m_agent.SetSceneCaption(1, 1, "Goal!"); },
         "Best(2) Review(2) Empty(0) Opener|Goal!|"},
    };
    // Each case runs, then is undone before the next, so every case starts from the loaded state;
    // each step must notify exactly once.
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.caption);
        const int changes = m_listener.changes;
        each.run(*this);
        EXPECT_EQ(m_stack.undoText().toStdString(), each.caption);
        EXPECT_EQ(Names() + Captions(1), each.after);
        EXPECT_EQ(m_listener.changes, changes + 1);
        m_stack.undo();
        EXPECT_EQ(Names() + Captions(1), loaded);
        EXPECT_EQ(m_listener.changes, changes + 2);
    }
    // Undoing the description edit restores the empty description.
    EXPECT_EQ(m_document.Presentations().Items(0)->Description(), "");
}

TEST_F(PresentationAgentTest, BadInputIsRefusedWithAMessageAndChangesNothing) {
    const std::string loaded = Names() + Captions(1);
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { m_agent.NewPresentation("", ""); }, "A presentation needs a name."},
        {[&] { m_agent.NewPresentation("  ", ""); }, "A presentation needs a name."},
        {[&] { m_agent.NewPresentation("Review", ""); },
         "A presentation named \"Review\" exists already."},
        {[&] { m_agent.RenamePresentation(1, "Empty"); },
         "A presentation named \"Empty\" exists already."},
        {[&] { m_agent.AddClips(4, {Situation("30")}); }, "There is no presentation 4."},
        {[&] {
             // One null situation refuses the whole call; the valid one is not added either.
             m_agent.AddClips(1, {Situation("30"), nullptr});
         },
         "A scene needs a situation."},
        {[&] {
             // Best has scenes 0 and 1, so index 2 is out of range and even scene 0 stays.
             m_agent.RemoveScenes(1, {0, 2});
         },
         "No such scene."},
        {[&] { m_agent.MoveScene(1, 0, 2); }, "No such scene."},
        {[&] { m_agent.SetSceneCaption(1, -1, "x"); }, "No such scene."},
        {[&] { m_agent.PlayPresentation(0); }, "There is no presentation 0."},
    };
    for (const auto& [run, message] : cases) {
        // ErrorMessage returns the text of what the call threw.
        EXPECT_EQ(testsupport::ErrorMessage(run), message);
    }
    EXPECT_EQ(Names() + Captions(1), loaded);
    // A refused call pushes no command and sends no notification.
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_EQ(m_listener.changes, 0);
    // Renaming to its own name, or adding nothing, is no command.
    m_agent.RenamePresentation(1, "Best");
    // An empty list returns 0 clips added.
    EXPECT_EQ(m_agent.AddClips(1, {}), 0);
    EXPECT_EQ(m_stack.count(), 0);
}

TEST_F(PresentationAgentTest, ClipsGoToTheTargetElseTheMostRecentlyUsedPresentation) {
    // Before any presentation is used, the recent order is simply 1, 2, 3.
    EXPECT_EQ(m_addClip.GetRecentPresentations(), (std::vector<int>{1, 2, 3}));
    // Nothing used yet: the first.
    EXPECT_EQ(m_addClip.AddClip(Situation("30")), 1);
    // AddPendingClips moves the tray's clips into presentation 1 and returns how many, leaving the
    // tray empty.
    EXPECT_EQ(m_agent.AddPendingClips(1), 1);
    EXPECT_TRUE(m_addClip.TakeClips().empty());

    // A set target overrides the recent order for AddClip.
    m_addClip.SetTarget(3);
    EXPECT_EQ(m_addClip.AddClip(Situation("80")), 3);
    EXPECT_EQ(m_agent.AddPendingClips(3), 1);
    EXPECT_EQ(Captions(3), "Attack \u00b7 Bears|");
    // 0 clears the target, so the next AddClip goes to the most recently used presentation, 3.
    m_addClip.SetTarget(0);
    EXPECT_EQ(m_addClip.GetRecentPresentations(), (std::vector<int>{3, 1, 2}));
    // The presentation agent shares the order, for the window's choice of presentation.
    EXPECT_EQ(m_agent.GetRecentPresentations(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(m_addClip.AddClip(Situation("80")), 3);
    // Empties the tray so the later checks start clean.
    m_addClip.TakeClips();

    // A deleted presentation drops out; the numbers of the others follow.
    m_agent.DeletePresentation(1);
    // Old 3 and 2 become 2 and 1 once presentation 1 is gone.
    EXPECT_EQ(m_addClip.GetRecentPresentations(), (std::vector<int>{2, 1}));
    m_agent.PlayPresentation(2);
    EXPECT_EQ(m_listener.played, std::vector<int>{2});

    // Removes the last presentations straight from the document; with none left, AddClip returns 0
    // and keeps nothing.
    m_document.Presentations().Remove(m_document.Presentations().Items(1));
    m_document.Presentations().Remove(m_document.Presentations().Items(0));
    EXPECT_EQ(m_addClip.AddClip(Situation("80")), 0);
    EXPECT_TRUE(m_addClip.TakeClips().empty());
}

} // namespace
