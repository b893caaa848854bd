// The status bar's panels over the real definition model of tests/data/query-basic.vmi and
// the real media controller: texts, widths, the filter text and the hint mode.

#include "MediaStatusBar.h"

#include "../query/QueryDoubles.h"
#include "MatchStatFile.h"
#include "MediaFactory.h"
#include "QueryDefinitionModel.h"
#include "QueryModel.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// One second as a fraction of a day, because the bar takes times in days: 3 * kSecond is 3/86400
// of a day and shows as 0:00:03.
constexpr double kSecond = 1.0 / 86400;

class MediaStatusBarTest : public ::testing::Test {
protected:
    // The C locale keeps the panel texts independent of the machine. The definition is rebuilt
    // from the loaded document, so the filter tests start with its properties and no selection.
    void SetUp() override {
        QLocale::setDefault(QLocale::c());
        m_document.LoadFromFile(testsupport::DataPath("query-basic.vmi"));
        m_queryModel.SetDocument(&m_document);
        m_definition->Rebuild(m_queryModel);
    }
    // QLocale::setDefault is process-wide. Restoring the system locale keeps this fixture's
    // locales, including the US one set in the time test, out of later tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    TMatchStatFile m_document;
    TQueryModel m_queryModel{TLabelFormat::Fixed()};
    // Held by shared_ptr because SetDefinitionModel takes this pointer and GetDefinitionModel must
    // hand the same one back.
    std::shared_ptr<TQueryDefinitionModel> m_definition = std::make_shared<TQueryDefinitionModel>();
};

// Before any listener or model fills them, every panel is 50 pixels wide and already has an
// accessible name.
TEST_F(MediaStatusBarTest, SixPanelsFiftyPixelsWideAtFirst) {
    TMediaStatusBar bar;
    EXPECT_EQ(bar.objectName(), "MediaStatusBar");
    for (int i = 0; i < TMediaStatusBar::PanelCount; ++i) {
        EXPECT_EQ(bar.Panel(i)->width(), 50) << i;
        EXPECT_FALSE(bar.Panel(i)->accessibleName().isEmpty()) << i;
    }
}

// Registering the bar as a listener makes the controller fill the panels at once with its state:
// no clips, zero times and a wind speed of 3.2 seconds.
TEST_F(MediaStatusBarTest, TheMediaControllerFillsThePanelsWhenTheBarRegisters) {
    TMediaStatusBar bar;
    TMediaViewDouble view;
    const auto controller = TMediaFactory(nullptr).CreateControllerForView(&view);
    controller->AddListener(&bar);
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::CurrentTime), " Current time: 0:00:00 ");
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::TotalTime), " Total time: 0:00:00 ");
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::CurrentClip), " Current clip: ");
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::ClipCount), " No of clips: 0 ");
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::WindSpeed), " Wind speed: 0:03:200 ");
    // Unregisters the bar while both objects still exist. The controller, declared later, is
    // destroyed first.
    controller->RemoveListener(&bar);
}

// The clip index is zero-based and shown one-based: index 0 of 12 shows 1, and index 11 shows 12.
// Index -1 with no clips leaves the number blank.
TEST_F(MediaStatusBarTest, ClipPanels) {
    struct TCase {
        int index;
        int count;
        const char* clip;
        const char* clips;
    };
    const TCase cases[] = {
        {-1, 0, " Current clip: ", " No of clips: 0 "},
        {0, 12, " Current clip: 1 ", " No of clips: 12 "},
        {11, 12, " Current clip: 12 ", " No of clips: 12 "},
    };
    TMediaStatusBar bar;
    for (const TCase& c : cases) {
        bar.ClipChanged(c.index, c.count);
        EXPECT_EQ(bar.PanelText(TMediaStatusBar::CurrentClip), c.clip) << c.index;
        EXPECT_EQ(bar.PanelText(TMediaStatusBar::ClipCount), c.clips) << c.index;
    }
}

TEST_F(MediaStatusBarTest, TimesAreDurationsWhateverTheLocaleSaysOfTimesOfDay) {
    struct TCase {
        double days;
        const char* text;
    };
    const TCase cases[] = {
        {0, "0:00:00"},
        {3 * kSecond, "0:00:03"},
        // 1:42 as the document stores it, a hair below the second.
        {102 * kSecond - 1e-12, "0:01:42"},
        {12 * 3600 * kSecond, "12:00:00"},
        {(25 * 3600 + 3) * kSecond, "25:00:03"},
        {(100 * 3600 + 59 * 60 + 59.4) * kSecond, "100:59:59"},
        {-2 * kSecond, "0:00:00"},
    };
    // A 12-hour locale would write three seconds as 12:00:03 AM.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TMediaStatusBar bar;
    for (const TCase& c : cases) {
        // The same value goes to both the current and the total time, so one case checks both
        // panels.
        bar.TimeChanged(c.days, c.days);
        EXPECT_EQ(bar.PanelText(TMediaStatusBar::CurrentTime),
                  QStringLiteral(" Current time: %1 ").arg(c.text));
        EXPECT_EQ(bar.PanelText(TMediaStatusBar::TotalTime),
                  QStringLiteral(" Total time: %1 ").arg(c.text));
    }
}

TEST_F(MediaStatusBarTest, WindSpeedInMediaTime) {
    TMediaStatusBar bar;
    // 1.6 seconds shows as 0:01:600, so the last field is thousandths of a second.
    bar.WindSpeedChanged(1.6 * kSecond);
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::WindSpeed), " Wind speed: 0:01:600 ");
}

// A panel's width is its text's advance in the panel's font plus 10 pixels, recomputed on each
// change, so it both grows and shrinks.
TEST_F(MediaStatusBarTest, PanelsGrowAndShrinkWithTheirTexts) {
    TMediaStatusBar bar;
    QLabel* panel = bar.Panel(TMediaStatusBar::TotalTime);
    const QFontMetrics metrics(panel->font());
    bar.TimeChanged(0, 100 * 3600 * kSecond);
    const int wide = panel->width();
    EXPECT_EQ(wide, metrics.horizontalAdvance(" Total time: 100:00:00 ") + 10);
    bar.TimeChanged(0, 0);
    EXPECT_EQ(panel->width(), metrics.horizontalAdvance(" Total time: 0:00:00 ") + 10);
    EXPECT_LT(panel->width(), wide);
}

// Each panel must size like a plain QLabel with the same text, frame shape and width. This is
// checked once with the initial texts and once after the texts are filled.
TEST_F(MediaStatusBarTest, PanelsAreAsHighAsALabelWithTheirText) {
    TMediaStatusBar bar;
    const auto compare = [&bar](const char* when) {
        for (int i = 0; i < TMediaStatusBar::PanelCount; ++i) {
            const QLabel* panel = bar.Panel(i);
            QLabel label(panel->text());
            label.setFrameShape(panel->frameShape());
            // Fixing the width makes the comparison about height and wrapping only, since the
            // panel's width is set by the bar.
            label.setFixedWidth(panel->width());
            EXPECT_EQ(panel->sizeHint(), label.sizeHint()) << when << " " << i;
            EXPECT_EQ(panel->minimumSizeHint().height(), label.minimumSizeHint().height())
                << when << " " << i;
        }
    };
    compare("empty");
    bar.TimeChanged(12 * kSecond, 100 * 3600 * kSecond);
    bar.ClipChanged(4, 180);
    compare("filled");
}

// An empty filter shows two spaces. Values of one property are joined with OR and properties with
// AND. Clip Type comes first here although Outcome was selected first.
TEST_F(MediaStatusBarTest, FilterTextFollowsTheSelection) {
    TMediaStatusBar bar;
    bar.SetDefinitionModel(m_definition);
    EXPECT_EQ(bar.GetDefinitionModel(), m_definition);
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::Filter), "  ");

    m_definition->ToggleValue("Outcome", "Goal");
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::Filter), " Filter: Outcome = Goal ");

    m_definition->ToggleValue("Clip Type", "Attack");
    m_definition->ToggleValue("Clip Type", "Corner");
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::Filter),
              " Filter: Clip Type = Attack OR Corner AND Outcome = Goal ");

    // A new document rebuilds the definition without a selection.
    m_definition->Rebuild(m_queryModel);
    EXPECT_EQ(bar.PanelText(TMediaStatusBar::Filter), "  ");
}

// The destroyed bar must have unregistered from the shared definition, and the second bar must
// still be notified.
TEST_F(MediaStatusBarTest, ADestroyedBarHasLeftTheDefinition) {
    auto bar = std::make_unique<TMediaStatusBar>();
    bar->SetDefinitionModel(m_definition);
    TMediaStatusBar second;
    second.SetDefinitionModel(m_definition);
    bar.reset();
    // The sanitizers catch a notification of the destroyed bar.
    m_definition->ToggleValue("Outcome", "Goal");
    EXPECT_EQ(second.PanelText(TMediaStatusBar::Filter), " Filter: Outcome = Goal ");
}

// Each panel is static text. Its name is a fixed label, and its value is the panel text without
// the padding spaces.
TEST_F(MediaStatusBarTest, PanelsGiveAssistiveTechnologyTheirNameRoleAndText) {
    TMediaStatusBar bar;
    bar.SetDefinitionModel(m_definition);
    bar.ClipChanged(0, 180);
    m_definition->ToggleValue("Outcome", "Goal");
    struct TCase {
        int panel;
        const char* name;
        const char* value;
    };
    const TCase cases[] = {
        {TMediaStatusBar::CurrentClip, "Current clip", "Current clip: 1"},
        {TMediaStatusBar::ClipCount, "Number of clips", "No of clips: 180"},
        {TMediaStatusBar::Filter, "Filter", "Filter: Outcome = Goal"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(bar.Panel(c.panel));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->role(), QAccessible::StaticText);
        EXPECT_EQ(panel->text(QAccessible::Name), c.name);
        EXPECT_EQ(panel->text(QAccessible::Value), c.value);
        QAccessibleTextInterface* text = panel->textInterface();
        ASSERT_NE(text, nullptr);
        // The text interface must report exactly the value's characters, so the padding must not
        // reach it either.
        EXPECT_EQ(text->characterCount(), static_cast<int>(std::strlen(c.value)));
        EXPECT_EQ(text->text(0, text->characterCount()), c.value);
    }
}

// What assistive technology hears of the panels: the object, the kind of change and the text.
struct THeard {
    QObject* object;
    QAccessible::Event type;
    QString text;
};
// Global because QAccessible::installUpdateHandler takes a plain function pointer with no room for
// context.
std::vector<THeard> g_heard;

// Records the inserted text for TextUpdated, the new value for ValueChanged and an empty text for
// any other event.
void Hear(QAccessibleEvent* event) {
    QString text;
    if (event->type() == QAccessible::TextUpdated) {
        // The cast matches the type just checked.
        text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    } else if (event->type() == QAccessible::ValueChanged) {
        text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    }
    g_heard.push_back({event->object(), event->type(), text});
}

// Qt sends accessibility events only while assistive technology listens: on the offscreen
// platform never, on a display with an accessibility bus (the test
// MediaStatusBarAccessibilityBus) always.
TEST_F(MediaStatusBarTest, PanelsAnnounceEachChangeOfTheirText) {
    // Only when the bus is expected does it wait, up to 10 seconds in 50 ms rounds of event
    // processing, for assistive technology to become active.
    QElapsedTimer waited;
    waited.start();
    while (!QAccessible::isActive() && waited.elapsed() < 10000 &&
           qEnvironmentVariableIsSet("CLIPWISE_ACCESSIBILITY_BUS")) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    // With the bus expected but nobody listening, the test fails. Without the bus, it is skipped.
    if (!QAccessible::isActive()) {
        if (qEnvironmentVariableIsSet("CLIPWISE_ACCESSIBILITY_BUS")) {
            FAIL() << "assistive technology does not listen on the accessibility bus";
        }
        GTEST_SKIP() << "no assistive technology listens";
    }
    TMediaStatusBar bar;
    bar.SetDefinitionModel(m_definition);
    // Clearing before installing the handler leaves only the events of the three steps below.
    g_heard.clear();
    QAccessible::installUpdateHandler(Hear);
    bar.ClipChanged(0, 180);
    m_definition->ToggleValue("Outcome", "Goal");
    bar.ClipChanged(0, 180); // the same texts again: nothing to tell
    // The handler is removed before the checks so that later events do not grow g_heard.
    QAccessible::installUpdateHandler(nullptr);

    // Each panel must announce exactly one TextUpdated followed by one ValueChanged with its new
    // text. The repeated ClipChanged must add nothing.
    const std::pair<int, const char*> changes[] = {
        {TMediaStatusBar::CurrentClip, "Current clip: 1"},
        {TMediaStatusBar::ClipCount, "No of clips: 180"},
        {TMediaStatusBar::Filter, "Filter: Outcome = Goal"},
    };
    for (const auto& [index, value] : changes) {
        SCOPED_TRACE(value);
        std::vector<std::pair<QAccessible::Event, QString>> heard;
        for (const THeard& each : g_heard) {
            // Events are filtered by panel, since other objects may announce changes too.
            if (each.object == bar.Panel(index)) {
                heard.emplace_back(each.type, each.text);
            }
        }
        const std::vector<std::pair<QAccessible::Event, QString>> expected = {
            {QAccessible::TextUpdated, value}, {QAccessible::ValueChanged, value}};
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(MediaStatusBarTest, APlaybackNoticeShowsOverThePanels) {
    TMediaStatusBar bar;
    // The bar is shown so that a hidden panel is really hidden, not just part of an unshown
    // window.
    bar.show();
    IMediaListener* listener = &bar;
    // The notice interface is a second base of the bar, reached by a cross-cast from its listener
    // interface.
    auto* notices = dynamic_cast<IMediaNoticeListener*>(listener);
    ASSERT_NE(notices, nullptr);
    notices->MediaNotice("No video for match Cup");
    EXPECT_EQ(bar.currentMessage(), "No video for match Cup");
    EXPECT_FALSE(bar.Panel(TMediaStatusBar::CurrentClip)->isVisible());
}

// A non-empty hint replaces the panels with the message. An empty hint clears the message and
// shows all panels again.
TEST_F(MediaStatusBarTest, AHintHidesThePanelsUntilItIsEmpty) {
    TMediaStatusBar bar;
    bar.show();
    bar.ShowHint("Plays media");
    EXPECT_EQ(bar.currentMessage(), "Plays media");
    for (int i = 0; i < TMediaStatusBar::PanelCount; ++i) {
        EXPECT_FALSE(bar.Panel(i)->isVisible()) << i;
    }
    bar.ShowHint(QString());
    EXPECT_TRUE(bar.currentMessage().isEmpty());
    for (int i = 0; i < TMediaStatusBar::PanelCount; ++i) {
        EXPECT_TRUE(bar.Panel(i)->isVisible()) << i;
    }
}

} // namespace
