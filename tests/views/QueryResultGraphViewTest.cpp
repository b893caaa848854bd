/*
 * Tests the bar-graph view of a query result by attaching it to a views fixture as both definition
 * view and result view, then driving the fixture's definition model. `Series` turns the chart into
 * comparable strings, and `TGraph` wires up a view and starts the fixture. The tests cover the
 * series built from each pair of primary and secondary categories, clicks on bars that toggle
 * values in the definition, the OpenGL notice on an offscreen platform, lazy creation of the
 * drawing on first show, and detaching from the result when the view is destroyed.
 */
#include "QueryResultGraphView.h"

#include "ViewsFixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// Series as "title: label=value, ..." in chart order.
QStringList Series(TQueryResultGraphView& graph) {
    QStringList all;
    TBarChart& chart = graph.Chart();
    for (int s = 0; s < chart.SeriesCount(); ++s) {
        QStringList bars;
        for (int b = 0; b < chart.Series(s).BarCount(); ++b) {
            // Each bar becomes "label=value", so a chart with two Outcome bars reads "Total:
            // Goal=3, Saved=1".
            bars << chart.Series(s).Label(b) + "=" + QString::number(chart.Series(s).Value(b));
        }
        all << chart.Series(s).Title() + ": " + bars.join(", ");
    }
    return all;
}

// Both attachments come before Start, so the view is already listening when the fixture sends its
// first result.
struct TGraph {
    explicit TGraph(TViewsFixture& fixture) {
        fixture.AttachDefinitionView(graph);
        fixture.AttachResultView(graph);
        fixture.Start();
    }
    // A click on bar b of series s: the chart reports the bar, then the release.
    void Click(int s, int b) {
        graph.Chart().ClickBar(s, b);
        graph.Chart().ReleaseMouse();
    }
    TQueryResultGraphView graph;
};

// One category pair with the expected series; an empty name is the case the first table row
// expects as a single "Total" series.
struct TSeriesCase {
    const char* primary;
    const char* secondary;
    QStringList series;
};

TEST(QueryResultGraphViewTest, SeriesForEachCombinationOfCategories) {
    // The counts agree across cases: Attack 0+1+2=3 and Corner 1+0+1=2 under Team, matching
    // "Attack: Total=3" and "Corner: Total=2", and together the five of "Total=5".
    const std::vector<TSeriesCase> cases = {
        {"", "", {"Total: Total=5"}},
        // Property order, zero-height bars included.
        {"Outcome", "", {"Total: Goal=3, Saved=1"}},
        {"", "Clip Type", {"Attack: Total=3", "Corner: Total=2"}},
        {"Team",
         "Clip Type",
         {"Attack: Bears=0, Lions=1, Tigers=2", "Corner: Bears=1, Lions=0, Tigers=1"}},
    };
    for (const TSeriesCase& c : cases) {
        SCOPED_TRACE(std::string(c.primary) + " x " + c.secondary);
        // A new fixture for each case, so categories set by one case never carry into the next.
        TViewsFixture fixture;
        TGraph graph(fixture);
        fixture.definition->SetPrimaryCategory(c.primary);
        fixture.definition->SetSecondaryCategory(c.secondary);
        EXPECT_EQ(Series(graph.graph), c.series);
    }
}

TEST(QueryResultGraphViewTest, FollowsTheSelection) {
    TViewsFixture fixture;
    TGraph graph(fixture);
    fixture.definition->SetPrimaryCategory("Clip Type");
    fixture.definition->ToggleValue("Team", "Lions");
    // With Lions selected only one Attack situation remains, and the Corner bar stays in the chart
    // at height zero.
    EXPECT_EQ(Series(graph.graph), (QStringList{"Total: Attack=1, Corner=0"}));
}

TEST(QueryResultGraphViewTest, ClicksToggleTheValuesThatAreNotTotals) {
    TViewsFixture fixture;
    TGraph graph(fixture);
    // Neither category: the one bar toggles nothing.
    graph.Click(0, 0);
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 0);

    // A bar of the series "Total": only its primary value.
    fixture.definition->SetPrimaryCategory("Clip Type");
    // With Clip Type primary the bars are Attack and Corner in that order, so bar 1 is Corner.
    graph.Click(0, 1);
    EXPECT_TRUE(fixture.definition->IsValueSelected("Clip Type", "Corner"));
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 1);
    // Toggling Corner again deselects it, so the next count starts from zero.
    fixture.definition->ToggleValue("Clip Type", "Corner");

    // A bar labelled "Total": only its secondary value.
    fixture.definition->SetPrimaryCategory("");
    fixture.definition->SetSecondaryCategory("Team");
    // With Team secondary the series are Bears, Lions and Tigers, so series 2 is Tigers.
    graph.Click(2, 0);
    EXPECT_TRUE(fixture.definition->IsValueSelected("Team", "Tigers"));
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 1);
}

TEST(QueryResultGraphViewTest, TwoClicksOnOneBarSelectAndDeselectBothValues) {
    TViewsFixture fixture;
    TGraph graph(fixture);
    fixture.definition->SetPrimaryCategory("Team");
    fixture.definition->SetSecondaryCategory("Clip Type");
    // The result count of 1 matches "Corner: Bears=1" from the table of series.
    graph.Click(1, 0); // Corner x Bears
    EXPECT_TRUE(fixture.definition->IsValueSelected("Team", "Bears"));
    EXPECT_TRUE(fixture.definition->IsValueSelected("Clip Type", "Corner"));
    EXPECT_EQ(fixture.result->GetSituationSet().Count(), 1);
    graph.Click(1, 0);
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 0);
    // A release without a bar under the pointer does nothing.
    graph.graph.Chart().ReleaseMouse();
    EXPECT_EQ(fixture.definition->GetSelectedPropertyCount(), 0);
}

TEST(QueryResultGraphViewTest, WithoutOpenGlThePageSaysSoAndStillFollowsTheResult) {
    // Only the offscreen platform is relied on to lack OpenGL, so other platforms skip the test.
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen") {
        GTEST_SKIP() << "only offscreen has no OpenGL";
    }
    TViewsFixture fixture;
    TGraph graph(fixture);
    IBarChartDrawing* drawing = graph.graph.Drawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_FALSE(drawing->HasGraph());
    auto* notice = graph.graph.findChild<QLabel*>("GraphNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->text().contains("OpenGL"));
    fixture.definition->SetPrimaryCategory("Clip Type");
    // The chart data keeps following the definition even though nothing can draw it.
    EXPECT_EQ(graph.graph.Chart().SeriesCount(), 1);
}

TEST(QueryResultGraphViewTest, TheGraphIsMadeWhenThePageIsFirstShownWithWhatTheChartHolds) {
    TViewsFixture fixture;
    TGraph graph(fixture);
    fixture.definition->SetPrimaryCategory("Clip Type");
    // No drawing widget exists until the page is shown.
    EXPECT_EQ(graph.graph.findChild<QWidget*>("BarChart"), nullptr);
    graph.graph.show();
    // Drawn by the chart module, loaded from the build tree.
    auto* widget = graph.graph.findChild<QWidget*>("BarChart");
    ASSERT_NE(widget, nullptr);
    IBarChartDrawing* drawing = graph.graph.Drawing();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->Widget(), widget);
    // The drawing may exist without a graph, so the labels are checked only when a graph was made.
    if (drawing->HasGraph()) {
        EXPECT_EQ(drawing->ColumnLabels(), (QStringList{"Attack", "Corner"}));
        fixture.definition->SetPrimaryCategory("Team");
        EXPECT_EQ(drawing->ColumnLabels(), (QStringList{"Bears", "Lions", "Tigers"}));
    }
}

TEST(QueryResultGraphViewTest, LeavesTheResultModelWhenDestroyed) {
    TViewsFixture fixture;
    auto graph = std::make_unique<TGraph>(fixture);
    // Once the view is gone, changing the selection must still work, and the result counts the
    // three Attack situations.
    graph.reset();
    fixture.definition->SetPrimaryCategory("Clip Type");
    fixture.definition->ToggleValue("Clip Type", "Attack");
    EXPECT_EQ(fixture.result->GetSituationSet().Count(), 3);
}

} // namespace
