// Edits over a loaded document: undone they give back the loaded bytes, redone the edited
// ones; a failing edit leaves the document and the stack as they were.

#include "DocumentEdit.h"
#include "MatchStatFile.h"
#include "Situation.h"

#include "TestSupport.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using testsupport::DataPath;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

// Each test starts from query-basic.vmi, loaded in SetUp. m_stack is the undo stack that every
// Perform pushes onto.
class DocumentEditTest : public ::testing::Test {
public:
    void SetUp() override { m_document.LoadFromFile(DataPath("query-basic.vmi")); }

    // This takes a snapshot of the document's bytes through a real save.
    std::string Bytes() {
        const std::string path = m_dir.File("saved.vmi");
        // The save may change the modified flag, so the flag is restored afterwards. Taking a
        // snapshot then leaves the document as the edit left it.
        const bool modified = m_document.Modified();
        m_document.SaveToFile(path);
        m_document.SetModified(modified);
        return ReadFile(path);
    }
    TPresentation& Presentation(int i) { return *m_document.Presentations().Items(i); }
    // This gives null when the id is absent or is not a situation. SetSituation receives that
    // pointer as it is.
    TSituation* Situation(const char* id) {
        return dynamic_cast<TSituation*>(m_document.FindById(id));
    }

    TTempDir m_dir;
    TMatchStatFile m_document;
    QUndoStack m_stack;
};

struct TEditCase {
    const char* name;
    std::function<void(DocumentEditTest&, TEditSteps&)> edit;
};

// Each case is one Perform, checked by undo, redo and undo again.
TEST_F(DocumentEditTest, EveryKindOfStepUndoesToTheLoadedBytesAndRedoesToTheEditedOnes) {
    const TEditCase cases[] = {
        {"new presentation with scenes",
         [](DocumentEditTest& t, TEditSteps& steps) {
             // Append returns the objects it made, so [0] is the new presentation. The callback
             // gets each new object and its index.
             TPresentation* added = steps.Append<TPresentation>(t.m_document.Presentations(), 1,
                                                                [](TPresentation& p, int) {
                                                                    p.SetText("Set pieces");
                                                                    p.SetDescription("For Monday");
                                                                })[0];
             steps.Append<TScene>(added->Scenes(), 3, [&](TScene& scene, int i) {
                 // Scene 1 refers to situation 30, and scenes 0 and 2 refer to situation 20.
                 scene.SetSituation(t.Situation(i == 1 ? "30" : "20"));
                 scene.SetText("Scene " + std::to_string(i));
             });
         }},
        {"scenes appended to a presentation with text",
         [](DocumentEditTest& t, TEditSteps& steps) {
             steps.Append<TScene>(t.Presentation(0).Scenes(), 2, [&](TScene& scene, int) {
                 scene.SetSituation(t.Situation("80"));
             });
         }},
        {"rename and describe",
         [](DocumentEditTest& t, TEditSteps& steps) {
             // Change wraps the modification made inside the callback, so that undo can restore
             // the object's earlier state.
             steps.Change(t.Presentation(0), [&] { t.Presentation(0).SetText("Best of"); });
             steps.Change(t.Presentation(2), [&] { t.Presentation(2).SetText("Filled"); });
             steps.Change(t.Presentation(1),
                          [&] { t.Presentation(1).SetDescription("Two \"quoted\" words"); });
         }},
        {"remove a scene and a presentation",
         [](DocumentEditTest& t, TEditSteps& steps) {
             // The indices are those at the moment of each call.
             steps.Remove(t.Presentation(0).Scenes(), 0);
             steps.Remove(t.m_document.Presentations(), 1);
         }},
        {"move scenes both ways",
         [](DocumentEditTest& t, TEditSteps& steps) {
             // One scene is moved forward and another backward, so both directions are checked.
             steps.Move(t.Presentation(0).Scenes(), 0, 1);
             steps.Move(t.Presentation(1).Scenes(), 1, 0);
         }},
    };
    for (const TEditCase& each : cases) {
        SCOPED_TRACE(each.name);
        // Reloading and clearing the stack keep the cases from affecting one another.
        m_document.LoadFromFile(DataPath("query-basic.vmi"));
        m_stack.clear();
        const std::string loaded = Bytes();
        // Perform returns true when it pushed a command. The command's undo text is the name it
        // was given.
        ASSERT_TRUE(TDocumentEdit::Perform(m_stack, QString::fromUtf8(each.name),
                                           [&](TEditSteps& steps) { each.edit(*this, steps); }));
        const std::string edited = Bytes();
        EXPECT_NE(edited, loaded);
        EXPECT_EQ(m_stack.undoText(), QString::fromUtf8(each.name));

        // Undoing after a redo checks that a command can be undone more than once.
        m_stack.undo();
        EXPECT_EQ(Bytes(), loaded);
        m_stack.redo();
        EXPECT_EQ(Bytes(), edited);
        m_stack.undo();
        EXPECT_EQ(Bytes(), loaded);
    }
}

// Three Performs make three stack entries. Undoing them one at a time must give back each earlier
// state.
TEST_F(DocumentEditTest, EditsUndoneInTurnGiveBackEachStateAndTheObjectsComeBackTheSame) {
    const std::string loaded = Bytes();
    TPresentation& best = Presentation(0);
    TScene* opener = best.Scenes().Items(0);
    // The removed scene's pointer is kept to check later that undo restores the same object.
    TDocumentEdit::Perform(m_stack, "Remove", [&](TEditSteps& s) { s.Remove(best.Scenes(), 0); });
    const std::string removed = Bytes();
    TDocumentEdit::Perform(m_stack, "Add", [&](TEditSteps& s) {
        s.Append<TScene>(best.Scenes(), 1,
                         [&](TScene& scene, int) { scene.SetSituation(Situation("30")); });
    });
    TDocumentEdit::Perform(m_stack, "Rename",
                           [&](TEditSteps& s) { s.Change(best, [&] { best.SetText("Top"); }); });
    const std::string renamed = Bytes();
    EXPECT_EQ(best.Text(), "Top");

    m_stack.undo();
    m_stack.undo();
    // Two undos take back the rename and the add, leaving the state right after the removal.
    EXPECT_EQ(Bytes(), removed);
    EXPECT_EQ(best.Text(), "Best");
    m_stack.undo();
    EXPECT_EQ(Bytes(), loaded);
    // The final undo puts the original scene object back at index 0, not a copy, and the count is
    // 2 again.
    EXPECT_EQ(best.Scenes().Items(0), opener);
    EXPECT_EQ(best.Scenes().Count(), 2);
    m_stack.redo();
    m_stack.redo();
    m_stack.redo();
    EXPECT_EQ(Bytes(), renamed);
    EXPECT_EQ(best.Text(), "Top");
}

// A failing edit must undo its own steps, pass the exception on, and push nothing.
TEST_F(DocumentEditTest, AFailingEditLeavesTheDocumentAndTheStackAsTheyWere) {
    const std::string loaded = Bytes();
    // The callback changes the text and then throws, so Perform must restore the old text.
    EXPECT_THROW(TDocumentEdit::Perform(m_stack, "Broken",
                                        [&](TEditSteps& steps) {
                                            steps.Change(Presentation(0), [&] {
                                                Presentation(0).SetText("Half");
                                                throw std::runtime_error("disk on fire");
                                            });
                                        }),
                 std::runtime_error);
    EXPECT_EQ(Bytes(), loaded);
    EXPECT_THROW(TDocumentEdit::Perform(m_stack, "Broken",
                                        [&](TEditSteps& steps) {
                                            steps.Remove(Presentation(0).Scenes(), 1);
                                            // The removal has already happened when the third new
                                            // scene throws. Both the removal and the first two new
                                            // scenes must be rolled back.
                                            steps.Append<TScene>(
                                                Presentation(0).Scenes(), 3, [](TScene&, int i) {
                                                    if (i == 2) {
                                                        throw std::runtime_error("third");
                                                    }
                                                });
                                        }),
                 std::runtime_error);
    EXPECT_EQ(Bytes(), loaded);
    // The presentation still has its two scenes after the rollback.
    EXPECT_EQ(Presentation(0).Scenes().Count(), 2);
    // Moving to index 5 in a list of two scenes throws std::out_of_range.
    EXPECT_THROW(TDocumentEdit::Perform(
                     m_stack, "Out of range",
                     [&](TEditSteps& steps) { steps.Move(Presentation(0).Scenes(), 0, 5); }),
                 std::out_of_range);
    EXPECT_EQ(Bytes(), loaded);
    // None of the three failing edits left a command on the stack.
    EXPECT_EQ(m_stack.count(), 0);
    // Nothing changed, nothing pushed.
    EXPECT_FALSE(TDocumentEdit::Perform(m_stack, "Nothing", [](TEditSteps&) {}));
    // An edit that makes no steps returns false and leaves the stack empty.
    EXPECT_EQ(m_stack.count(), 0);
}

} // namespace
