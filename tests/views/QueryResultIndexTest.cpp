/*
 * Tests the result index, a tree view that lists the query result's situations as rows with fixed
 * columns followed by question columns. In SetUp the list is attached to the fixture as a result
 * view, given a media controller double, and made to record every situation it reports through
 * OnSelectSituation. Each test calls fixture.Start itself, so settings such as hiding team columns
 * can come before the first fill. The tests cover filling and captions, selection driven by the
 * media controller versus by the user, how clicks, Enter and double-clicks play or position clips,
 * header sorting, column widths that only grow, edits, deletion, insertion, moves, painting that
 * matches the style, accessibility, and detaching when destroyed.
 */
#include "QueryResultIndex.h"

#include "MediaControllerDouble.h"
#include "ViewsFixture.h"

#include "DocumentChanges.h"
#include "Situation.h"

#include <QAccessible>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The captions that come before any question column; an empty result shows only these.
const QStringList kFixed = {"Date", "Name", "Team 1",    "Team 2",
                            "From", "To",   "Clip Team", "Clip Type"};

class QueryResultIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        list.resize(900, 300);
        // Entries are kept in order, and nullptr is recorded when no situation is selected.
        list.OnSelectSituation = [this](TSituation* situation) { reported.push_back(situation); };
        fixture.AttachResultView(list);
        list.SetMediaController(media);
    }
    // Reads every column of one row as displayed text, so a whole row is compared at once.
    QStringList Row(int row) const {
        QStringList texts;
        for (int column = 0; column < list.Captions().size(); ++column) {
            texts << list.Text(row, column);
        }
        return texts;
    }
    QStringList ClipTypes() const {
        QStringList types;
        for (int row = 0; row < list.RowCount(); ++row) {
            // The Clip Type column is found by its caption, because its index changes when team
            // columns are hidden.
            types << list.Text(row, static_cast<int>(list.Captions().indexOf("Clip Type")));
        }
        return types;
    }
    int SelectedRow() const {
        const QModelIndexList rows = list.selectionModel()->selectedRows();
        // -1 stands for no selected row.
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    void ClickRow(int row) {
        // The list must be shown so that visualRect has real geometry; the click lands in the
        // centre of column 0.
        list.show();
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    }

    TViewsFixture fixture;
    // The double records each call it receives as a string in log, for example "PlayClip 2".
    std::shared_ptr<TMediaControllerDouble> media = std::make_shared<TMediaControllerDouble>();
    TQueryResultIndex list;
    std::vector<TSituation*> reported;
};

TEST_F(QueryResultIndexTest, AFillListsTheResultInDisplayOrderAndReportsTheFirstRow) {
    fixture.Start();
    ASSERT_EQ(list.RowCount(), 5);
    // Question columns follow the fixed ones: Outcome, Zone and Delivery.
    EXPECT_EQ(list.Captions(), (kFixed + QStringList{"Outcome", "Zone", "Delivery"}));
    EXPECT_EQ(Row(0), (QStringList{"2006/08/05", "Cup", "Lions", "Tigers", "00:01:00", "00:01:10",
                                   "Lions", "Attack", "Goal", "Left", ""}));
    // Day 0 at midnight shows no time; a situation without Zone leaves that column empty.
    EXPECT_EQ(Row(3), (QStringList{"2006/08/12", "League", "Tigers", "Bears", "", "00:00:08",
                                   "Bears", "Corner", "Goal", "", "Outswinger"}));
    // The fill reports and selects the first row, and the empty log shows that filling plays
    // nothing.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), list.Situation(0));
    EXPECT_EQ(list.SelectedSituation(), list.Situation(0));
    EXPECT_TRUE(media->log.empty());
}

TEST_F(QueryResultIndexTest, AnEmptyResultLeavesNoRowAndReportsNone) {
    fixture.Start();
    // Lions together with Corner matches no situation, so the question columns go too and only
    // kFixed remains.
    fixture.definition->ToggleValue("Team", "Lions");
    fixture.definition->ToggleValue("Clip Type", "Corner");
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(list.Captions(), kFixed);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), nullptr);
    EXPECT_EQ(list.SelectedSituation(), nullptr);
}

TEST_F(QueryResultIndexTest, TheMediaControllerMovesTheSelectionWithoutASecondPlay) {
    fixture.Start();
    // A change coming from the controller selects and reports row 3 but calls nothing back on the
    // controller; -1 clears the selection and reports nullptr.
    list.ClipChanged(3, 5);
    EXPECT_EQ(SelectedRow(), 3);
    EXPECT_EQ(reported.back(), list.Situation(3));
    list.ClipChanged(-1, 5);
    EXPECT_EQ(SelectedRow(), -1);
    EXPECT_EQ(reported.back(), nullptr);
    EXPECT_TRUE(media->log.empty());
}

// Controller state before a click on row 2, the calls the list is expected to make, and whether
// the click itself reports the situation.
struct TUserSelectionCase {
    int mode;
    bool stopped;
    const char* file;
    std::vector<std::string> calls;
    bool reportedAtOnce;
};

TEST_F(QueryResultIndexTest, AUserSelectionPlaysOrPositionsAndPausesAStoppedPlayer) {
    fixture.Start();
    // std::to_string gives the same text for the ending time as the double writes into its log.
    const double ending = list.Situation(2)->EndingTime();
    const std::vector<TUserSelectionCase> cases = {
        {1, true, "cup.mp4", {"PlayClip 2", "Pause"}, false},
        {1, true, "", {"PlayClip 2"}, false},
        {1, false, "cup.mp4", {"PlayClip 2"}, false},
        {0, true, "cup.mp4", {"SetPosition " + std::to_string(ending), "Pause"}, true},
        {0, false, "cup.mp4", {"SetPosition " + std::to_string(ending)}, true},
    };
    for (const TUserSelectionCase& c : cases) {
        // The trace is a code made of mode, stopped and whether there is a file; for example, the
        // first case is 111.
        SCOPED_TRACE(c.mode * 100 + c.stopped * 10 + (*c.file != 0));
        // Row 0 is selected before each click, so clicking row 2 is always a change of selection.
        list.ClipChanged(0, 5);
        media->mode = c.mode;
        media->stopped = c.stopped;
        media->mediaFile = c.file;
        media->log.clear();
        reported.clear();
        ClickRow(2);
        EXPECT_EQ(media->log, c.calls);
        EXPECT_EQ(!reported.empty() && reported.back() == list.Situation(2), c.reportedAtOnce);
    }
}

TEST_F(QueryResultIndexTest, AClickOnTheSelectedRowEnterOnItOrADoubleClickPlaysItFromItsStart) {
    fixture.Start();
    ASSERT_EQ(SelectedRow(), 0);
    const std::vector<std::string> playFirst = {"PlayClip 0"};

    // Stopped, as after opening: the selected first row plays on a click and on Enter.
    ClickRow(0);
    // A click on the row that is already selected plays it even while the player is stopped.
    EXPECT_EQ(media->log, playFirst);
    media->log.clear();
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(media->log, playFirst);
    media->log.clear();
    // The keypad Enter key is treated like Return.
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(media->log, playFirst);

    // Paused on it: back to its start, and playing.
    media->stopped = false;
    media->paused = true;
    media->clipIndex = 0;
    media->log.clear();
    ClickRow(0);
    // Paused on clip 0, a click restarts it with PlayClip and then resumes it with Play.
    EXPECT_EQ(media->log, (std::vector<std::string>{"PlayClip 0", "Play"}));

    // While it plays, Enter is left to the window's play and pause; a click still restarts it.
    media->paused = false;
    media->log.clear();
    QTest::keyClick(&list, Qt::Key_Return);
    // While the clip plays, Return makes no call.
    EXPECT_TRUE(media->log.empty());
    ClickRow(0);
    EXPECT_EQ(media->log, playFirst);

    // A double-click on another row: the selection plays it, the double-click from its start.
    media->log.clear();
    list.show();
    const QRect third = list.visualRect(list.model()->index(2, 0));
    // Only the first and last log entries are checked: the selection plays row 2, and so does the
    // double-click.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(SelectedRow(), 2);
    ASSERT_FALSE(media->log.empty());
    EXPECT_EQ(media->log.front(), "PlayClip 2");
    EXPECT_EQ(media->log.back(), "PlayClip 2");

    // The first press on a row that was not selected is a selection, played once.
    media->log.clear();
    // Row 4 was not selected, so the press only selects it and plays it once.
    ClickRow(4);
    EXPECT_EQ(media->log, (std::vector<std::string>{"PlayClip 4"}));
}

TEST_F(QueryResultIndexTest, WithoutAMediaControllerAUserSelectionDoesNothing) {
    fixture.Start();
    // With the controller removed, no click or key reaches the double.
    list.SetMediaController(nullptr);
    ClickRow(1);
    ClickRow(1);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_TRUE(media->log.empty());
}

TEST_F(QueryResultIndexTest, AHeaderClickSortsByItsCaptionAndMarksTheDirection) {
    fixture.Start();
    list.show();
    QHeaderView* header = list.header();
    const int column = static_cast<int>(list.Captions().indexOf("Clip Type"));
    const auto click = [&] {
        // Five pixels into the section keeps the click inside the Clip Type header and away from
        // its edges.
        const int x = header->sectionViewportPosition(column) + 5;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    };
    click();
    // The first click sorts ascending; the second reverses the order, so both Corners come first.
    EXPECT_EQ(ClipTypes(), (QStringList{"Attack", "Attack", "Attack", "Corner", "Corner"}));
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), column);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    click();
    EXPECT_EQ(ClipTypes(), (QStringList{"Corner", "Corner", "Attack", "Attack", "Attack"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(QueryResultIndexTest, WithoutTeamColumnsARefillDropsTheQuestionColumnsAfterThem) {
    // Set before Start, so the first fill already leaves out Team 1, Team 2 and Clip Team.
    list.SetShowTeamColumns(false);
    fixture.Start();
    EXPECT_EQ(list.Captions(), (QStringList{"Date", "Name", "From", "To", "Clip Type", "Outcome",
                                            "Zone", "Delivery"}));
    fixture.definition->ToggleValue("Clip Type", "Corner");
    // The refill for Corner alone drops Zone and puts Delivery before Outcome.
    EXPECT_EQ(list.Captions(),
              (QStringList{"Date", "Name", "From", "To", "Clip Type", "Delivery", "Outcome"}));
    list.SetShowTeamColumns(true); // does not bring them back
    EXPECT_FALSE(list.ShowTeamColumns());
}

TEST_F(QueryResultIndexTest, ColumnsStartAtTheLayoutWidthsAndOnlyGrow) {
    fixture.Start();
    // 60 is the layout width of Name, and Outcome is "Saved" plus 16 pixels of padding.
    EXPECT_EQ(list.header()->sectionSize(1), 60); // "Cup" and "League" are narrower
    const int outcome = static_cast<int>(list.Captions().indexOf("Outcome"));
    EXPECT_EQ(list.header()->sectionSize(outcome),
              list.fontMetrics().horizontalAdvance("Saved") + 16);
    // Times are measured by their pattern: a column of them fits its widest, and is exactly
    // that wide where all digits are as wide, as they are in the font of the tests.
    const QFontMetrics metrics = list.fontMetrics();
    bool tabular = true;
    // Checks whether every digit is as wide as '0', which decides if exact widths can be expected.
    for (char digit = '1'; digit <= '9'; ++digit) {
        tabular = tabular && metrics.horizontalAdvance(QLatin1Char(digit)) ==
                                 metrics.horizontalAdvance(QLatin1Char('0'));
    }
    for (const char* caption : {"From", "To", "Date"}) {
        const int column = static_cast<int>(list.Captions().indexOf(caption));
        int widest = 0;
        for (int row = 0; row < list.RowCount(); ++row) {
            widest = std::max(widest, metrics.horizontalAdvance(list.Text(row, column)) + 16);
        }
        EXPECT_GE(list.header()->sectionSize(column), widest) << caption;
        if (tabular) {
            // The equality is checked only when digits are tabular, and no column is narrower than
            // 60.
            EXPECT_EQ(list.header()->sectionSize(column), std::max(widest, 60)) << caption;
        }
    }
    const int date = list.header()->sectionSize(0);
    fixture.definition->ToggleValue("Clip Type", "Corner");
    // The refill shows fewer rows, but the Date column keeps its width.
    EXPECT_EQ(list.header()->sectionSize(0), date);
}

// Each situation's fixed columns are measured once; one that an edit changed is measured
// again, and a new one as it comes.
TEST_F(QueryResultIndexTest, AnEditedOrNewSituationWidensTheColumnsAsAFirstFillWould) {
    fixture.Start();
    const int type = static_cast<int>(list.Captions().indexOf("Clip Type"));
    const int before = list.header()->sectionSize(type);
    const QString longer = QStringLiteral("Corner from the far side after a short throw-in");
    TSituation* edited = list.Situation(0);
    edited->SetText(longer.toStdString());
    TDocumentChanges changes;
    changes.touched.push_back(edited);
    // An edit reaches the list through the query model's UpdateDocument and then the definition's
    // Update, in that order.
    ASSERT_TRUE(fixture.queryModel.UpdateDocument(changes));
    fixture.definition->Update(fixture.queryModel);
    // The new width is the edited text plus 16, just as a first fill would measure it.
    EXPECT_EQ(list.header()->sectionSize(type), list.fontMetrics().horizontalAdvance(longer) + 16);
    EXPECT_GT(list.header()->sectionSize(type), before);
}

// An edit that leaves the rows as they were keeps the current row; other rows start at the
// first, as a new result does.
TEST_F(QueryResultIndexTest, AnEditThatKeepsTheRowsKeepsTheCurrentRow) {
    fixture.Start();
    ASSERT_GE(list.RowCount(), 3);
    list.selectionModel()->setCurrentIndex(
        list.model()->index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    TSituation* noted = list.Situation(1);
    noted->SetNote("Looked at again");
    TDocumentChanges changes;
    changes.touched.push_back(noted);
    ASSERT_TRUE(fixture.queryModel.UpdateDocument(changes));
    fixture.definition->Update(fixture.queryModel);
    // A note change leaves the rows as they were, so row 2 stays current; toggling Corner changes
    // the rows and the selection goes back to row 0.
    EXPECT_EQ(SelectedRow(), 2);
    fixture.definition->ToggleValue("Clip Type", "Corner");
    EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(QueryResultIndexTest, DeletingSelectsTheRowThatTakesTheIndexOrTheNewLast) {
    fixture.Start();
    TSituation* last = list.Situation(4);
    // Deleting the last of five rows selects the new last row, 3.
    list.ClipDeleted(last, 4);
    EXPECT_EQ(list.RowCount(), 4);
    EXPECT_EQ(SelectedRow(), 3);
    TSituation* second = list.Situation(1);
    // Deleting row 0 selects the row that moves into index 0, which was the second, and reports
    // it.
    list.ClipDeleted(list.Situation(0), 0);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(reported.back(), second);
    while (list.RowCount() > 1) {
        list.ClipDeleted(list.Situation(0), 0);
    }
    // The selection is cleared first, so deleting the last row leaves no selection.
    list.ClipChanged(-1, 1);
    list.ClipDeleted(list.Situation(0), 0);
    EXPECT_EQ(list.RowCount(), 0);
    EXPECT_EQ(SelectedRow(), -1);
    list.ClipDeleted(nullptr, 0); // nothing left to delete
}

TEST_F(QueryResultIndexTest, InsertedAndUpdatedRowsAreSelectedAndInsertionPlaysTheClip) {
    fixture.Start();
    TSituation* moved = list.Situation(4);
    list.ClipDeleted(moved, 4);
    media->log.clear();
    // Putting the row back at index 1 selects it and plays it as clip 1.
    list.ClipInserted(moved, 1);
    EXPECT_EQ(list.Situation(1), moved);
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(media->log, (std::vector<std::string>{"PlayClip 1"}));
    TSituation* other = list.Situation(3);
    // An update replaces the situation at index 1 in place, so the row count stays 5.
    list.ClipUpdated(other, 1);
    EXPECT_EQ(list.Situation(1), other);
    EXPECT_EQ(list.RowCount(), 5);
    EXPECT_EQ(SelectedRow(), 1);
}

TEST_F(QueryResultIndexTest, MovesKeepTheSelectedStateAndIgnoreIndexesAtTheEnds) {
    fixture.Start();
    TSituation* first = list.Situation(0);
    TSituation* second = list.Situation(1);
    // Moving row 0 down swaps it with row 1, and the selection follows it to row 1.
    list.ClipMovedDown(0);
    EXPECT_EQ(list.Situation(0), second);
    EXPECT_EQ(list.Situation(1), first);
    EXPECT_EQ(SelectedRow(), 1);
    list.ClipMovedUp(1);
    EXPECT_EQ(list.Situation(0), first);
    EXPECT_EQ(SelectedRow(), 0);
    // Moves past either end, including index -1, leave the order unchanged and make no controller
    // call.
    list.ClipMovedUp(0);
    list.ClipMovedDown(4);
    list.ClipMovedDown(-1);
    EXPECT_EQ(list.Situation(0), first);
    EXPECT_TRUE(media->log.empty());
}

TEST_F(QueryResultIndexTest, ANewDocumentEmptiesTheList) {
    fixture.Start();
    // Announcing the fixture's query model again as a new model empties the list.
    list.QueryModelChanged(fixture.queryModel);
    EXPECT_EQ(list.RowCount(), 0);
}

// The list draws its cells of plain text itself: they look exactly as the style draws them.
TEST_F(QueryResultIndexTest, CellsLookAsTheStyleDrawsThem) {
    fixture.Start();
    // Narrower than "Cup", so the cell is drawn with an ellipsis.
    list.header()->resizeSection(1, 40); // a name cut short, with an ellipsis
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Swaps in a plain QStyledItemDelegate just for one grab and then restores the list's own
    // delegate, so both images are taken in the same state.
    const auto styled = [this] {
        QAbstractItemDelegate* own = list.itemDelegate();
        QStyledItemDelegate plain;
        list.setItemDelegate(&plain);
        const QImage image = list.grab().toImage();
        list.setItemDelegate(own);
        return image;
    };
    struct TCase {
        const char* name;
        std::function<void()> set;
    };
    const std::initializer_list<TCase> cases = {
        {"a row selected", [this] { list.setCurrentIndex(list.model()->index(2, 0)); }},
        {"the window active, the focus in the list",
         [this] {
             list.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
             list.setFocus();
         }},
        {"disabled", [this] { list.setEnabled(false); }}};
    // Each case keeps the states set by the ones before it, so the disabled case also has a row
    // selected.
    for (const TCase& c : cases) {
        c.set();
        EXPECT_EQ(list.grab().toImage(), styled()) << c.name;
    }
}

TEST_F(QueryResultIndexTest, RowsAndHeadersAreAccessible) {
    fixture.Start();
    list.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTableInterface* table = accessible->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->columnDescription(1), "Name");
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), "Cup");
    // The cell in row 0 is selected because the fill selects the first row.
    EXPECT_TRUE(table->cellAt(0, 1)->state().selected);
}

TEST_F(QueryResultIndexTest, LeavesTheModelAndTheMediaControllerWhenDestroyed) {
    auto other = std::make_unique<TQueryResultIndex>();
    // The second view is attached to the same fixture and registered with the same media double as
    // the list.
    fixture.AttachResultView(*other);
    other->SetMediaController(media);
    media->AddListener(other.get());
    other.reset();
    // Destroying the view removes it from the controller's listeners.
    EXPECT_TRUE(media->listeners.empty());
    fixture.Start();
    // Start then fills only the remaining list, with nothing sent to the destroyed view.
    EXPECT_EQ(list.RowCount(), 5);
}

} // namespace
