/*
 * Tests the query result table wired into a views fixture. Each test builds a TTable, which
 * attaches one table as both the definition view and the result view and then starts the fixture.
 * The test then changes the definition's categories or selected values and checks the result. It
 * reads the grid as shown, where shown row 0 is the header and shown row n is model row n-1. It
 * also clicks cells and headers, reads the painted colours and queries the accessibility table. A
 * fresh fixture per test or case keeps categories and selections from carrying over.
 */
#include "QueryResultTable.h"

#include "ShownGrid.h"
#include "ViewsFixture.h"

#include <QAccessible>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using TRows = std::vector<QStringList>;

// Reads the whole shown grid, header row first, so that a test compares a layout against one TRows
// literal. Since the shown row count is the model's rows plus one, even an empty model yields the
// header row.
TRows Rows(const TQueryResultTable& table) {
    TRows rows;
    for (int row = 0; row < ShownRowCount(table); ++row) {
        QStringList cells;
        for (int column = 0; column < ShownColumnCount(table); ++column) {
            cells << ShownCell(table, column, row);
        }
        rows.push_back(cells);
    }
    return rows;
}

// Both attachments happen before Start, so the first layout a test reads already comes from a
// started fixture with both views wired.
struct TTable {
    explicit TTable(TViewsFixture& fixture) {
        // A fixed size keeps cell geometry the same in every test, which the visualRect lookups
        // and mouse clicks below depend on.
        table.resize(500, 300);
        fixture.AttachDefinitionView(table);
        fixture.AttachResultView(table);
        fixture.Start();
    }
    TQueryResultTable table;
};

// One category pair and the full grid expected for it. An empty name means no category.
struct TLayoutCase {
    const char* primary;
    const char* secondary;
    TRows rows;
};

// The cases cover no category, secondary only, primary only, both, and an unknown name. Primary
// values become rows and secondary values become columns, each ending in a Total. In Team x Clip
// Type, Tigers has 2 + 1 = 3, Lions and Bears have 1 each, and the grand total is 3 + 2 = 5.
TEST(QueryResultTableTest, LayoutsForEachCombinationOfCategories) {
    const std::vector<TLayoutCase> cases = {
        {"",
         "",
         {{
              "",
              "",
          },
          {"", "Total"},
          {"Total", "5"}}},
        {"",
         "Clip Type",
         {{"", "Clip Type", "", ""}, {"", "Attack", "Corner", "Total"}, {"Total", "3", "2", "5"}}},
        {"Clip Type",
         "",
         {{"Clip Type", ""}, {"", "Total"}, {"Attack", "3"}, {"Corner", "2"}, {"Total", "5"}}},
        // Rows by total: Tigers first; Bears and Lions tie and end in exchange order.
        {"Team",
         "Clip Type",
         {{"Team", "Clip Type", "", ""},
          {"", "Attack", "Corner", "Total"},
          {"Tigers", "2", "1", "3"},
          {"Lions", "1", "0", "1"},
          {"Bears", "0", "1", "1"},
          {"Total", "3", "2", "5"}}},
        // A name without a property counts as no category.
        {"Nothing", "", {{"Nothing", ""}, {"", "Total"}, {"Total", "5"}}},
    };
    for (const TLayoutCase& c : cases) {
        // Failures carry the pair as "primary x secondary", e.g. " x Clip Type" for the
        // secondary-only case.
        SCOPED_TRACE(std::string(c.primary) + " x " + c.secondary);
        TViewsFixture fixture;
        TTable table(fixture);
        fixture.definition->SetPrimaryCategory(c.primary);
        fixture.definition->SetSecondaryCategory(c.secondary);
        // The whole grid is compared at once, so an extra or missing row or column fails just as a
        // wrong count does.
        EXPECT_EQ(Rows(table.table), c.rows);
    }
}

// Calling DefinitionRebuilt directly lays out the secondary category's header and value columns,
// but the Total row's counts stay empty. A rebuild alone produces the layout without filling
// counts.
TEST(QueryResultTableTest, ARebuildLaysOutWithoutCounts) {
    TViewsFixture fixture;
    TTable table(fixture);
    fixture.definition->SetSecondaryCategory("Clip Type");
    table.table.DefinitionRebuilt(*fixture.definition);
    EXPECT_EQ(Rows(table.table), (TRows{{"", "Clip Type", "", ""},
                                        {"", "Attack", "Corner", "Total"},
                                        {"Total", "", "", ""}}));
}

TEST(QueryResultTableTest, ACountCellTogglesItsOwnRowAndColumnValues) {
    TViewsFixture fixture;
    TTable table(fixture);
    fixture.definition->SetPrimaryCategory("Team");
    fixture.definition->SetSecondaryCategory("Clip Type");
    // Bears x Corner; selecting Bears reorders the columns (Corner first) at once.
    ASSERT_EQ(table.table.Cell(0, 4), "Bears");
    ASSERT_EQ(table.table.Cell(2, 1), "Corner");
    table.table.show();
    // Model index (3, 2) is shown row 4 (Bears) and column 2 (Corner), because Cell counts the
    // header as row 0 while the model does not.
    const QRect cell = table.table.visualRect(table.table.model()->index(3, 2));
    QTest::mouseClick(table.table.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(fixture.definition->IsValueSelected("Team", "Bears"));
    EXPECT_TRUE(fixture.definition->IsValueSelected("Clip Type", "Corner"));
    EXPECT_FALSE(fixture.definition->IsValueSelected("Clip Type", "Attack"));
    // The last cell is the grand total. With Bears and Corner both selected it is 1, the Bears x
    // Corner count from the layout test.
    EXPECT_EQ(table.table.Cell(table.table.ColumnCount() - 1, table.table.RowCount() - 1), "1");
}

// Here Clip Type is the primary category and Team the secondary, so shown row 1 holds team names
// and column 0 holds clip types.
TEST(QueryResultTableTest, TotalsAndHeadersToggleAlongOneAxisAtMost) {
    TViewsFixture fixture;
    TTable table(fixture);
    fixture.definition->SetPrimaryCategory("Clip Type");
    fixture.definition->SetSecondaryCategory("Team");
    const int totalRow = table.table.RowCount() - 1;
    const int totalColumn = table.table.ColumnCount() - 1;
    // Row "Total", column of Tigers: only the column's value.
    ASSERT_EQ(table.table.Cell(1, 1), "Tigers");
    // A click in the Total row selects only its column's value. The count of 1 shows that no Clip
    // Type value was added.
    table.table.ClickCell(1, totalRow);
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 1);
    EXPECT_TRUE(fixture.definition->IsValueSelected("Team", "Tigers"));
    // Toggling Tigers again clears the selection, so the next count of 1 checks only the next
    // click.
    fixture.definition->ToggleValue("Team", "Tigers");
    // Column "Total", row of Attack: only the row's value.
    ASSERT_EQ(table.table.Cell(0, 2), "Attack");
    table.table.ClickCell(totalColumn, 2);
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 1);
    EXPECT_TRUE(fixture.definition->IsValueSelected("Clip Type", "Attack"));
    fixture.definition->ToggleValue("Clip Type", "Attack");
    // The grand total and the corner cells toggle nothing.
    table.table.ClickCell(totalColumn, totalRow);
    // Cells (0, 1) and (0, 0) are the top-left corner: the blank under the header and the primary
    // category's header.
    table.table.ClickCell(0, 1);
    table.table.ClickCell(0, 0);
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 0);
    // A click on a header cell toggles that column's value.
    table.table.show();
    // Waiting for exposure makes the header's section geometry real before the click position is
    // computed from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table.table));
    // The click lands 3 pixels into header section 1 and 5 pixels down, inside the Tigers section
    // rather than on its border.
    const int x = table.table.horizontalHeader()->sectionViewportPosition(1) + 3;
    QTest::mouseClick(table.table.horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_TRUE(fixture.definition->IsValueSelected("Team", "Tigers"));
}

TEST(QueryResultTableTest, SelectedValuesAreHighlighted) {
    TViewsFixture fixture;
    TTable table(fixture);
    fixture.definition->SetPrimaryCategory("Clip Type");
    // Corner is selected before the table is shown, so the first paint already reflects the
    // selection.
    fixture.definition->ToggleValue("Clip Type", "Corner");
    table.table.show();
    // Corner now has the larger total and comes first.
    ASSERT_EQ(table.table.Cell(0, 2), "Corner");
    ASSERT_EQ(table.table.Cell(0, 3), "Attack");
    const QPalette palette = table.table.palette();
    // Maps a shown row to model row row-1 in column 0, grabs that cell's area from the viewport
    // and samples pixel (1, 1), just inside the cell.
    const auto pixel = [&](int row) {
        const QRect rect = table.table.visualRect(table.table.model()->index(row - 1, 0));
        return table.table.viewport()->grab(rect).toImage().pixelColor(1, 1);
    };
    // The row of the selected value paints in the palette's Highlight colour, and the unselected
    // Attack row paints in Window.
    EXPECT_EQ(pixel(2), palette.color(QPalette::Highlight));
    EXPECT_EQ(pixel(3), palette.color(QPalette::Window));
}

TEST(QueryResultTableTest, CellsAndHeadersAreAccessible) {
    TViewsFixture fixture;
    TTable table(fixture);
    fixture.definition->SetPrimaryCategory("Clip Type");
    table.table.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table.table);
    ASSERT_NE(accessible, nullptr);
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    // Column description 0 is the horizontal header text, the primary category's name.
    EXPECT_EQ(cells->columnDescription(0), "Clip Type");
    // Accessible cellAt uses model rows. Model row 1 is shown row 2, the Attack row with its total
    // of 3.
    EXPECT_EQ(cells->cellAt(1, 0)->text(QAccessible::Name), "Attack");
    EXPECT_EQ(cells->cellAt(1, 1)->text(QAccessible::Name), "3");
}

} // namespace
