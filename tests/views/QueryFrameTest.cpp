/*
 * Tests for the query window's frame: the names and accessible names of its parts, and switching
 * between pages. They also check that the code page borrows the media display and that definition
 * and result views are handed out by index. Further tests cover the administrator's hidden
 * columns, video zoom arithmetic, the note pane, keeping the category selectors in step, and
 * building the List, Table and Graph pages only when needed. TQueryWindowFixture opens a document
 * through the query controller. Shown turns everything a user can read into text, so that a frame
 * whose pages were built late can be compared with one built at start.
 */
#include "QueryFrame.h"

#include "CategorySelectionComboBox.h"
#include "IncrementalQueryView.h"
#include "MediaDisplay.h"
#include "QueryResultGraphView.h"
#include "QueryResultIndex.h"
#include "QueryResultTable.h"
#include "QueryWindowFixture.h"
#include "SettingsFile.h"
#include "ShownGrid.h"
#include "VideoZoom.h"

#include "DocumentChanges.h"
#include "Situation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Settings section under which the administrator's HiddenColumnsDefault value is written.
const QString kQueryKey = QStringLiteral("Software\\Velmora\\Clipwise\\Repository\\Query");

// Row 0 of each shown column holds the property name, giving the grid's headings in order.
QStringList Headers(const TIncrementalQueryView& grid) {
    QStringList headers;
    for (int column = 0; column < ShownColumnCount(grid); ++column) {
        headers << ShownCell(grid, column, 0);
    }
    return headers;
}

// The administrator's value for the frame, for one test.
class TAdminHiddenColumns {
public:
    // Writes the value into the administrator settings file before any frame is made; EXPECT_TRUE
    // reports a failed write.
    explicit TAdminHiddenColumns(const QString& value) {
        EXPECT_TRUE(TSettingsFile(TSettingsFile::AdminFileName(), kQueryKey)
                        .Write("HiddenColumnsDefault", value));
    }
    // Removes the whole administrator file, so the next case starts with no administrator value at
    // all.
    ~TAdminHiddenColumns() { QFile::remove(TSettingsFile::AdminFileName()); }
};

TEST(QueryFrameTest, EveryComponentCarriesItsNameAndEveryControlAnAccessibleName) {
    TQueryFrame frame;
    // The List, Table and Graph pages are built when first shown.
    for (int page : {TQueryFrame::kPageList, TQueryFrame::kPageTable, TQueryFrame::kPageGraph}) {
        // Without this, the components of those three pages would not exist and findChild below
        // would fail for them.
        frame.ShowPage(page);
    }
    for (const char* name : {"PageClips",
                             "VideoTopPanel",
                             "VideoPanel",
                             "MediaDisplay",
                             "VerticalVideoSplitter",
                             "Panel4",
                             "HeaderControl1",
                             "Note",
                             "HorizontalVideoSplitter",
                             "QueryResultIndex",
                             "PageList",
                             "GeneralProperties",
                             "Splitter10",
                             "QuestionProperties",
                             "PageTable",
                             "Panel1",
                             "ListView2",
                             "TablePrimaryCategory",
                             "TableSecondarySelection",
                             "QueryResultTable",
                             "PageGraph",
                             "GraphTopPanel",
                             "ListView1",
                             "PrimaryCategory",
                             "SecondaryCategory",
                             "QueryResultGraph"}) {
        EXPECT_NE(frame.findChild<QWidget*>(name), nullptr) << name;
    }
    // Walks up the parent chain, so item views that a combo box creates for its drop-down are not
    // held to the accessible-name rule.
    const auto insideComboBox = [](QWidget* widget) {
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (qobject_cast<QComboBox*>(up)) {
                return true;
            }
        }
        return false;
    };
    for (QWidget* control : frame.findChildren<QWidget*>()) {
        if (insideComboBox(control)) {
            continue; // the box's own drop-down list
        }
        // Only combo boxes, text edits and item views other than headers need a name; header views
        // are excluded although they are item views.
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QTextEdit*>(control) ||
            (qobject_cast<QAbstractItemView*>(control) && !qobject_cast<QHeaderView*>(control))) {
            EXPECT_FALSE(control->accessibleName().isEmpty())
                << control->objectName().toStdString();
        }
    }
    EXPECT_EQ(frame.findChild<QComboBox*>("TablePrimaryCategory")->accessibleName(), "Rows");
    EXPECT_EQ(frame.PrimaryCategory()->DefaultText, "<No Categorization>");
    EXPECT_EQ(frame.PrimaryCategory()->maxVisibleItems(), 25);
}

TEST(QueryFrameTest, ShowPageShowsOnePageAndRepeatsNothing) {
    TQueryFrame frame;
    frame.show();
    EXPECT_EQ(frame.GetPage(), 0);
    QWidget* clips = frame.findChild<QWidget*>("PageClips");
    QWidget* table = frame.findChild<QWidget*>("PageTable");
    EXPECT_TRUE(clips->isVisible());
    // Page 3 is the one holding PageTable.
    frame.ShowPage(3);
    EXPECT_EQ(frame.GetPage(), 3);
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(clips->isVisible());
    table->hide(); // a second call would show it again if it did anything
    frame.ShowPage(3);
    EXPECT_FALSE(table->isVisible());
    // A page number past the last one leaves all four pages hidden.
    frame.ShowPage(9);
    for (const char* page : {"PageClips", "PageList", "PageTable", "PageGraph"}) {
        EXPECT_FALSE(frame.findChild<QWidget*>(page)->isVisible()) << page;
    }
}

TEST(QueryFrameTest, TheCodePageTakesTheVideoPaneWhileItShows) {
    TQueryFrame frame;
    frame.show();
    auto* code = new QWidget;
    auto* holder = new QVBoxLayout(code);
    // The code widget is handed over hidden, together with the layout that will hold the media
    // display while that page shows.
    frame.SetCodePage(code, holder);
    EXPECT_FALSE(code->isVisible());
    QWidget* videoPanel = frame.findChild<QWidget*>("VideoPanel");
    EXPECT_EQ(frame.MediaDisplay()->parentWidget(), videoPanel);
    // Showing the code page moves the media display into the code widget, and returning to the
    // clips page moves it back to VideoPanel, visible both times.
    frame.ShowPage(TQueryFrame::kPageCode);
    EXPECT_TRUE(code->isVisible());
    EXPECT_FALSE(frame.findChild<QWidget*>("PageClips")->isVisible());
    EXPECT_EQ(frame.MediaDisplay()->parentWidget(), code);
    EXPECT_TRUE(frame.MediaDisplay()->isVisible());
    frame.ShowPage(TQueryFrame::kPageClips);
    EXPECT_FALSE(code->isVisible());
    EXPECT_EQ(frame.MediaDisplay()->parentWidget(), videoPanel);
    EXPECT_TRUE(frame.MediaDisplay()->isVisible());
}

TEST(QueryFrameTest, HandsOutItsViewsByIndex) {
    TQueryFrame frame;
    // Slot 4 has no definition view, so the frame hands out null there.
    const std::vector<IQueryDefinitionView*> definition = {frame.PrimaryCategory(),
                                                           frame.SecondaryCategory(),
                                                           frame.GeneralProperties(),
                                                           frame.QuestionProperties(),
                                                           nullptr,
                                                           frame.TablePrimaryCategory(),
                                                           frame.TableSecondarySelection(),
                                                           frame.QueryResultTable(),
                                                           frame.QueryResultGraph()};
    ASSERT_EQ(frame.GetDefinitionViewCount(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(frame.GetDefinitionView(i), definition[static_cast<std::size_t>(i)]) << i;
    }
    const std::vector<IQueryResultView*> result = {
        frame.GeneralProperties(), frame.QuestionProperties(), frame.QueryResultGraph(),
        frame.QueryResultTable(), frame.QueryResultIndex()};
    ASSERT_EQ(frame.GetResultViewCount(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(frame.GetResultView(i), result[static_cast<std::size_t>(i)]) << i;
    }
    // One past the last index of either list gives null, not a wrapped or clamped view.
    EXPECT_EQ(frame.GetDefinitionView(9), nullptr);
    EXPECT_EQ(frame.GetResultView(5), nullptr);
    EXPECT_EQ(frame.GetMediaView(), static_cast<IMediaView*>(frame.MediaDisplay()));
    EXPECT_EQ(frame.GetHelpView(), nullptr);
}

struct THiddenCase {
    // The administrator's HiddenColumnsDefault text.
    const char* value;
    QStringList general;
    // The leading captions the clip list is expected to show.
    QStringList clipColumns;
};

TEST(QueryFrameTest, HiddenColumnsDefaultRemovesGeneralColumnsAndTheClipListsTeams) {
    // Names are separated by commas; matching ignores case, surrounding spaces and double quotes,
    // and an unknown name such as Nothing is skipped. Hiding Team also removes Team 1, Team 2 and
    // Clip Team from the clip list, while hiding only Team 1 and Clip Type removes them from the
    // general grid but not from the list. An empty value hides nothing.
    const std::vector<THiddenCase> cases = {
        {"Presentation,Team",
         {"Medium", "Team 1", "Team 2", "Clip Type", "Time Interval"},
         {"Date", "Name", "From", "To", "Clip Type"}},
        {"team 1, \"Clip Type\" ,Nothing",
         {"Presentation", "Medium", "Team", "Team 2", "Time Interval"},
         {"Date", "Name", "Team 1", "Team 2", "From", "To", "Clip Team", "Clip Type"}},
        {"",
         {"Presentation", "Medium", "Team", "Team 1", "Team 2", "Clip Type", "Time Interval"},
         {"Date", "Name", "Team 1", "Team 2", "From", "To", "Clip Team", "Clip Type"}},
    };
    for (const THiddenCase& c : cases) {
        // Each case runs with the List page built at start and with it built on demand, since the
        // settings must reach the grid either way.
        for (bool pagesBuiltAtOnce : {false, true}) {
            SCOPED_TRACE(c.value);
            SCOPED_TRACE(pagesBuiltAtOnce);
            TAdminHiddenColumns hidden(c.value);
            TQueryWindowFixture window(pagesBuiltAtOnce);
            window.Open();
            // Otherwise the grid is built here, after the settings were read.
            EXPECT_EQ(window.frame->IsPageBuilt(TQueryFrame::kPageList), pagesBuiltAtOnce);
            EXPECT_EQ(Headers(*window.frame->GeneralProperties()), c.general);
            // Only as many leading captions as the case lists are compared.
            EXPECT_EQ(window.frame->QueryResultIndex()->Captions().mid(0, c.clipColumns.size()),
                      c.clipColumns);
            // The frame keeps the controller the fixture created.
            EXPECT_EQ(window.frame->GetController(), window.controller.get());
        }
    }
}

TEST(QueryFrameTest, TheClipListPlaysThroughTheMediaDisplaysController) {
    TQueryWindowFixture window;
    // Taken before the document opens, so the test follows the controller the display already
    // owns.
    std::shared_ptr<IMediaController> media = window.frame->MediaDisplay()->GetController();
    ASSERT_NE(media, nullptr);
    window.Open();
    // The controller reports its clips to the list, which it has as a listener.
    EXPECT_EQ(media->GetSituationSet()->SortedCount(), 5);
    // The controller reports clip 2 of 5 as current, and the list must select that situation.
    window.frame->QueryResultIndex()->ClipChanged(2, 5);
    EXPECT_EQ(window.frame->QueryResultIndex()->SelectedSituation(),
              window.frame->QueryResultIndex()->Situation(2));
}

struct TZoomCase {
    // Width the video pane is dragged to.
    double width;
    QSize picture;
    // Expected zoom, top panel height and panel width, or none when the picture has a zero side.
    std::optional<TVideoZoom> zoom;
};

TEST(QueryFrameTest, TheVideoZoomIsEvenAndThePanelsFitThePicture) {
    // For 320 x 240 at width 401 the expected zoom is 124, not 125, although 401 / 320 is about
    // 125.3; the panels are then 401 wide and 302 tall. At width 320 the zoom is 100 and the
    // panels are 324 and 244.
    const std::vector<TZoomCase> cases = {
        {401, {320, 240}, TVideoZoom{124, 302, 401}},
        {320, {320, 240}, TVideoZoom{100, 244, 324}},
        {643, {640, 480}, TVideoZoom{100, 484, 644}}, // 100.47 rounds to 100
        {401, {0, 240}, std::nullopt},
        {401, {320, 0}, std::nullopt},
    };
    for (const TZoomCase& c : cases) {
        const std::optional<TVideoZoom> zoom = ZoomToWidth(c.width, c.picture);
        ASSERT_EQ(zoom.has_value(), c.zoom.has_value()) << c.width;
        if (zoom) {
            EXPECT_EQ(zoom->zoom, c.zoom->zoom) << c.width;
            EXPECT_EQ(zoom->topHeight, c.zoom->topHeight) << c.width;
            EXPECT_EQ(zoom->panelWidth, c.zoom->panelWidth) << c.width;
        }
    }
    // A height of 297 for 320 x 240 asks for the width 396: zoom 124 again.
    EXPECT_EQ(ZoomToHeight(297, {320, 240})->zoom, 124);
}

TEST(QueryFrameTest, WithoutAVideoTheSplittersLeaveThePanelsAlone) {
    TQueryFrame frame;
    frame.resize(1000, 700);
    frame.show();
    auto* top = frame.findChild<QSplitter*>("VideoTopPanel");
    // With no video opened, the splitter and open-complete handlers must neither resize the panels
    // nor change the zoom from 100.
    const QList<int> sizes = top->sizes();
    frame.VerticalVideoSplitterMoved();
    frame.HorizontalVideoSplitterMoved();
    frame.MediaDisplayOpenComplete();
    EXPECT_EQ(top->sizes(), sizes);
    EXPECT_EQ(frame.MediaDisplay()->ZoomSize(), 100);
}

TEST(QueryFrameTest, TheNotePaneShowsRichTextPlainTextOrNothing) {
    TQueryWindowFixture window;
    window.Open();
    TQueryResultIndex* list = window.frame->QueryResultIndex();
    QTextEdit* note = window.frame->Note();
    // Row 0 is reported by the fill: its note is RTF.
    EXPECT_EQ(note->toPlainText(), QString::fromUtf8("Keeper off his line\nagain\tcaf\u00e9"));
    QTextCursor cursor(note->document());
    cursor.setPosition(8); // inside "off"
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    // Two characters into the second line ("again") lies in red text.
    cursor.setPosition(note->document()->findBlockByNumber(1).position() + 2);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(255, 0, 0));
    // Clip 1's note is plain text and shows as typed, "<ok>" included, not read as markup.
    list->ClipChanged(1, 5);
    EXPECT_EQ(note->toPlainText(), "Plain note <ok>");
    list->ClipChanged(2, 5);
    // Clip 2 has no note and leaves the pane empty.
    EXPECT_EQ(note->toPlainText(), "");
    list->ClipChanged(1, 5);
    // Index -1 means no clip and clears the note that clip 1 had just filled in.
    list->ClipChanged(-1, 5);
    EXPECT_EQ(note->toPlainText(), "");
}

TEST(QueryFrameTest, SelectorsOfOnePriorityShowOneChoice) {
    TQueryWindowFixture window;
    window.Open();
    TQueryFrame& frame = *window.frame;
    for (TCategorySelectionComboBox* box :
         {frame.PrimaryCategory(), frame.SecondaryCategory(), frame.TablePrimaryCategory(),
          frame.TableSecondarySelection()}) {
        EXPECT_EQ(box->currentText(), "<No Categorization>");
    }
    std::shared_ptr<IQueryDefinitionModel> definition =
        frame.PrimaryCategory()->GetDefinitionModel();
    EXPECT_EQ(definition->GetPrimaryCategory(), "");
    EXPECT_EQ(definition->GetSecondaryCategory(), "");

    // Picking an entry in the table's rows selector.
    TCategorySelectionComboBox* rows = frame.TablePrimaryCategory();
    const int team = rows->findText("Team");
    // setCurrentIndex alone does not emit activated, so the signal a user's pick would send is
    // emitted by hand.
    rows->setCurrentIndex(team);
    emit rows->activated(team);
    EXPECT_EQ(definition->GetPrimaryCategory(), "Team");
    // The table's rows selector and the List page's primary selector share one category, so both
    // now show Team.
    EXPECT_EQ(frame.PrimaryCategory()->currentText(), "Team");
    EXPECT_EQ(frame.QueryResultTable()->Cell(0, 2), "Tigers");
    // Categorizing by Team gives the graph one bar per team, three here.
    EXPECT_EQ(frame.QueryResultGraph()->Chart().Series(0).BarCount(), 3);

    // A box gets its text field when first shown, named for assistive technology as the box.
    TCategorySelectionComboBox* zAxis = frame.SecondaryCategory();
    // Before the first show the box has no line edit at all.
    EXPECT_EQ(zAxis->lineEdit(), nullptr);
    frame.show();
    frame.ShowPage(4);
    ASSERT_NE(zAxis->lineEdit(), nullptr);
    EXPECT_EQ(zAxis->lineEdit()->accessibleName(), zAxis->accessibleName());

    // Typing counts once confirmed, not at every keystroke.
    zAxis->setFocus();
    zAxis->lineEdit()->selectAll();
    QTest::keyClicks(zAxis->lineEdit(), "Clip");
    // The half-typed "Clip" must not reach the definition model.
    EXPECT_EQ(definition->GetSecondaryCategory(), "");
    QTest::keyClicks(zAxis->lineEdit(), " Type");
    QTest::keyClick(zAxis->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(definition->GetSecondaryCategory(), "Clip Type");
    EXPECT_EQ(frame.TableSecondarySelection()->currentText(), "Clip Type");

    // A name that is no entry is passed on as typed; the other selector then shows none.
    zAxis->lineEdit()->selectAll();
    QTest::keyClicks(zAxis->lineEdit(), "Nothing");
    QTest::keyClick(zAxis->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(definition->GetSecondaryCategory(), "Nothing");
    // -1 is no entry, since "Nothing" is in none of the lists.
    EXPECT_EQ(frame.TableSecondarySelection()->currentIndex(), -1);

    // While the user types in a box, a change made elsewhere keeps the typed text.
    zAxis->lineEdit()->selectAll();
    QTest::keyClicks(zAxis->lineEdit(), "Zo");
    definition->SetSecondaryCategory("Outcome");
    // The outside change to Outcome must not overwrite "Zo" while the user types.
    EXPECT_EQ(zAxis->lineEdit()->text(), "Zo");
    QTest::keyClicks(zAxis->lineEdit(), "ne");
    QTest::keyClick(zAxis->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(definition->GetSecondaryCategory(), "Zone");

    // A new document brings every selector back to the default entry.
    window.Open();
    // Opening a document again returns every selector to its default entry.
    EXPECT_EQ(frame.TablePrimaryCategory()->currentText(), "<No Categorization>");
    EXPECT_EQ(definition->GetPrimaryCategory(), "");
}

// The whole path: a document through the real query controller, two clicks in a grid.
TEST(QueryFrameTest, ClicksInAGridNarrowTheClipListTheTableAndTheNote) {
    TQueryWindowFixture window;
    window.Open();
    TQueryFrame& frame = *window.frame;
    frame.show();
    frame.ShowPage(TQueryFrame::kPageList);
    TIncrementalQueryView* grid = frame.GeneralProperties();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // Finds the column by its header and the row by its text, then clicks the cell's centre as a
    // user would; a missing value records a failure instead of clicking anywhere.
    const auto click = [&](const QString& property, const QString& value) {
        const int column = static_cast<int>(Headers(*grid).indexOf(property));
        for (int row = 1; row < grid->RowCount(); ++row) {
            if (grid->Cell(column, row) == value) {
                const QRect rect = grid->visualRect(grid->model()->index(row - 1, column));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
                return;
            }
        }
        ADD_FAILURE() << "no cell " << value.toStdString();
    };
    click("Clip Type", "Attack");
    click("Team", "Tigers");
    TQueryResultIndex* list = frame.QueryResultIndex();
    // Attack and Tigers together leave two clips.
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Text(0, 2), "Lions");    // Team 1 of the cup
    EXPECT_EQ(list->Text(0, 4), "00:09:00"); // the Tigers' attack in the cup
    EXPECT_EQ(list->Text(1, 1), "League");
    EXPECT_EQ(frame.Note()->toPlainText(), "");

    frame.ShowPage(TQueryFrame::kPageTable);
    TCategorySelectionComboBox* rows = frame.TablePrimaryCategory();
    const int zone = rows->findText("Zone");
    rows->setCurrentIndex(zone);
    emit rows->activated(zone);
    TQueryResultTable* table = frame.QueryResultTable();
    // The Table page's rows are now Zone values, counted over the two clips that remain.
    EXPECT_EQ(table->Cell(0, 2), "Left");
    EXPECT_EQ(table->Cell(1, 2), "1");
    EXPECT_EQ(table->Cell(0, 3), "Right");
    EXPECT_EQ(table->Cell(1, 4), "2");
    EXPECT_EQ(frame.PrimaryCategory()->currentText(), "Zone");
    EXPECT_EQ(frame.SecondaryCategory()->currentText(), "<No Categorization>");
    // The grid's own selection: both values highlighted, counts of the narrowed result.
    EXPECT_EQ(grid->Count(static_cast<int>(Headers(*grid).indexOf("Team")), 1), 2);
}

TEST(QueryFrameTest, TheListTableAndGraphPagesAreBuiltWhenFirstShownOrAskedFor) {
    TQueryWindowFixture window;
    window.Open();
    TQueryFrame& frame = *window.frame;
    frame.show();
    const auto built = [&] {
        // Each flag tells whether one of the three lazy pages has been built yet.
        return std::vector<bool>{frame.findChild<QWidget*>("GeneralProperties") != nullptr,
                                 frame.findChild<QWidget*>("QueryResultTable") != nullptr,
                                 frame.findChild<QWidget*>("QueryResultGraph") != nullptr};
    };
    EXPECT_EQ(built(), (std::vector<bool>{false, false, false}));
    // Stand-ins took their views' part in the wiring.
    ASSERT_NE(frame.GetDefinitionView(7), nullptr);
    // The definition and result models were already attached before the Table page existed.
    EXPECT_NE(frame.GetDefinitionView(7)->GetDefinitionModel(), nullptr);
    EXPECT_NE(frame.GetResultView(3)->GetResultModel(), nullptr);

    // Showing the Table page builds that page alone.
    frame.ShowPage(TQueryFrame::kPageTable);
    EXPECT_EQ(built(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(frame.findChild<QWidget*>("QueryResultTable")->isVisible());
    EXPECT_TRUE(frame.findChild<QWidget*>("TablePrimaryCategory")->isVisible());
    // From now on the frame hands out the view itself.
    EXPECT_EQ(frame.GetDefinitionView(7), frame.QueryResultTable());

    // Asking for the graph view builds its page without showing it.
    TQueryResultGraphView* graph = frame.QueryResultGraph();
    EXPECT_EQ(built(), (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(frame.IsPageBuilt(TQueryFrame::kPageGraph));
    EXPECT_FALSE(graph->isVisible());
    EXPECT_FALSE(frame.IsPageBuilt(TQueryFrame::kPageList));
    frame.ShowPage(TQueryFrame::kPageList);
    EXPECT_EQ(built(), (std::vector<bool>{true, true, true}));
    EXPECT_TRUE(frame.GeneralProperties()->isVisible());
}

// What a user can read on the List, Table and Graph pages. Values of equal count may stand in
// either order, so each column's values are listed in name order beside the counts in shown
// order; the table's cells are listed by their row and column values. The table's columns only
// ever grow, with every layout it has shown, so their widths tell its past, not what it shows.
std::string Shown(TQueryFrame& frame) {
    QStringList shown;
    for (TIncrementalQueryView* grid : {frame.GeneralProperties(), frame.QuestionProperties()}) {
        for (int column = 0; column < grid->ColumnCount(); ++column) {
            QStringList values;
            QStringList counts;
            // Stops at the first blank cell, since shorter columns are padded with blanks up to
            // the longest one.
            for (int row = 1; row < grid->RowCount() && !grid->Cell(column, row).isEmpty(); ++row) {
                const bool selected =
                    grid->selectionModel()->isSelected(grid->model()->index(row - 1, column));
                // A trailing "*" marks a value that is selected in the grid.
                values << grid->Cell(column, row) + (selected ? "*" : "");
                counts << QString::number(grid->Count(column, row));
            }
            // Only the values are sorted; the counts stay in shown order so a wrong order of
            // counts still shows.
            values.sort();
            shown << grid->objectName() + " " + grid->Cell(column, 0) + ": " + values.join(", ") +
                         " / " + counts.join(" ") + " / " +
                         QString::number(grid->columnWidth(column)) + " px";
        }
    }
    TQueryResultTable* table = frame.QueryResultTable();
    QStringList cells;
    // Column 0 holds the row values and row 1 the column values; each cell is written as
    // "row|column=count" and sorted so that layout does not matter.
    for (int column = 1; column < table->ColumnCount(); ++column) {
        for (int row = 2; row < table->RowCount(); ++row) {
            cells << table->Cell(0, row) + "|" + table->Cell(column, 1) + "=" +
                         table->Cell(column, row);
        }
    }
    cells.sort();
    // Cells (0, 0) and (1, 0) are the table's row and column category titles.
    shown << "Table " + table->Cell(0, 0) + " / " + table->Cell(1, 0) + ": " + cells.join(", ");
    for (TCategorySelectionComboBox* box :
         {frame.TablePrimaryCategory(), frame.TableSecondarySelection(), frame.PrimaryCategory(),
          frame.SecondaryCategory()}) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items << box->itemText(i);
        }
        // Each selector's chosen text and its full list of entries.
        shown << box->objectName() + ": " + box->currentText() + " of " + items.join(", ");
    }
    TBarChart& chart = frame.QueryResultGraph()->Chart();
    for (int s = 0; s < chart.SeriesCount(); ++s) {
        QStringList bars;
        for (int b = 0; b < chart.Series(s).BarCount(); ++b) {
            // Each bar as "label=value" within its series.
            bars << chart.Series(s).Label(b) + "=" + QString::number(chart.Series(s).Value(b));
        }
        shown << "Graph " + chart.Series(s).Title() + ": " + bars.join(", ");
    }
    return shown.join("\n").toStdString();
}

// Picks a value through ClickCell, so the grid need not be shown or exposed, unlike the mouse
// clicks of the other test.
void Pick(TIncrementalQueryView& grid, const QString& property, const QString& value) {
    const int column = static_cast<int>(Headers(grid).indexOf(property));
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cell(column, row) == value) {
            grid.ClickCell(column, row);
            return;
        }
    }
    ADD_FAILURE() << "no cell " << value.toStdString();
}

std::shared_ptr<IQueryDefinitionModel> Definition(TQueryFrame& frame) {
    // The model of definition view 0, the primary category selector.
    return frame.GetDefinitionView(0)->GetDefinitionModel();
}

struct TLateCase {
    // Names the case in the failure trace.
    const char* name;
    // Done before the late window's pages are built, then after.
    std::function<void(TQueryWindowFixture&)> before;
    // Applied to both windows after the late window's pages are built, to test that the late pages
    // follow later changes.
    std::function<void(TQueryWindowFixture&)> after;
};

// A page built late shows what it would show had it been built at start, and follows every
// change from then on as that one does.
TEST(QueryFrameTest, APageBuiltLateShowsAndFollowsWhatAPageBuiltAtStartShows) {
    const auto open = [](TQueryWindowFixture& window) { window.Open(); };
    const auto categories = [](TQueryWindowFixture& window) {
        Definition(*window.frame)->SetPrimaryCategory("Clip Type");
        Definition(*window.frame)->SetSecondaryCategory("Team");
    };
    const auto edit = [](TQueryWindowFixture& window) {
        // Renames situation 0 and reports it to the controller as a touched situation, as an edit
        // would.
        TSituation* situation = window.frame->QueryResultIndex()->Situation(0);
        ASSERT_NE(situation, nullptr);
        situation->SetText("Free kick");
        TDocumentChanges changes;
        changes.touched.push_back(situation);
        window.controller->DocumentEdited(changes);
    };
    const std::vector<TLateCase> cases = {
        {"a document opened, then categories chosen", open, categories},
        {"nothing open yet, then a document", [](TQueryWindowFixture&) {},
         [&](TQueryWindowFixture& window) {
             window.Open();
             categories(window);
         }},
        {"categories chosen, a value picked on the List page, then an edit",
         [&](TQueryWindowFixture& window) {
             window.Open();
             categories(window);
             // Picked before the late window's List page exists, so this reaches the late window
             // only through the shared definition model.
             Pick(*window.frame->GeneralProperties(), "Clip Type", "Attack");
         },
         [&](TQueryWindowFixture& window) {
             edit(window);
             Pick(*window.frame->GeneralProperties(), "Team", "Tigers");
         }},
        {"an edit, then a new document",
         [&](TQueryWindowFixture& window) {
             window.Open();
             categories(window);
             edit(window);
         },
         open},
    };
    for (const TLateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // This window builds every page at once; late builds none of them until ShowPage below.
        TQueryWindowFixture atStart(true);
        TQueryWindowFixture late;
        late.frame->show();
        c.before(atStart);
        c.before(late);
        // The late window's pages are built only after before has run.
        for (int page :
             {TQueryFrame::kPageList, TQueryFrame::kPageTable, TQueryFrame::kPageGraph}) {
            late.frame->ShowPage(page);
        }
        // Right after building, the late pages must show what the pages built at start show.
        EXPECT_EQ(Shown(*late.frame), Shown(*atStart.frame));
        c.after(atStart);
        c.after(late);
        // After the same further changes, both windows must still agree.
        EXPECT_EQ(Shown(*late.frame), Shown(*atStart.frame));
    }
}

} // namespace
