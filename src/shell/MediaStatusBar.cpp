/*
 * A status bar of labelled panels, one for each entry of PanelNames: times, clip number and count,
 * wind speed and filter. Media and query-definition events fill them, and each panel is resized to
 * fit its text. Each panel is a label whose accessible interface reports the trimmed text as value
 * and text and raises change events only when that trimmed text changes. The bar observes one
 * query definition model at a time, and it detaches from the old model before switching and on
 * destruction.
 */
#include "MediaStatusBar.h"

#include "VelUtils.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

constexpr int InitialPanelWidth = 50;
// Room for the panel's frame beside its text.
constexpr int PanelMargin = 10;

// Both tables are indexed by panel number in the constructor, so they must list the panels in the
// order of the numbers that SetPanel is called with.
const char* const PanelNames[] = {"CurrentTimePanel", "TotalTimePanel", "CurrentClipPanel",
                                  "ClipCountPanel",   "WindSpeedPanel", "FilterPanel"};
const char* const PanelAccessibleNames[] = {"Current time",    "Total time", "Current clip",
                                            "Number of clips", "Wind speed", "Filter"};

// A panel tells assistive technology what it is (its name) and what it shows (its value and
// its text, without the padding blanks), as a label would, and announces each change.
class TStatusPanel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The trimming drops the padding blanks that SetPanel adds on each side.
    QString Shown() const { return text().trimmed(); }

    // The width is set from the text (SetPanel); the height is that of one line. A label lays
    // its text out again for its size hint, at each change: many times a second in playback.
    QSize sizeHint() const override {
        // The height of one "X" line is measured once and cached until a font or style change
        // resets it to -1.
        if (m_lineHeight < 0) {
            m_lineHeight = fontMetrics()
                               .boundingRect(QRect(0, 0, 2000, 2000), 0, QStringLiteral("X"))
                               .height();
        }
        const QMargins frame = contentsMargins();
        // The current fixed width is returned, so the hint never asks the layout for a width other
        // than the one SetPanel set.
        return QSize(width(), m_lineHeight + frame.top() + frame.bottom() + 2 * margin())
            .expandedTo(minimumSize());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Events fire only when the trimmed text differs, so a change in padding alone, such as " 3 "
    // to "  3", is silent.
    void Show(const QString& padded) {
        const QString before = Shown();
        setText(padded);
        const QString after = Shown();
        if (after == before) {
            return;
        }
        // The update event replaces the whole old text, from offset 0, with the new text.
        QAccessibleTextUpdateEvent text(this, 0, before, after);
        QAccessible::updateAccessibility(&text);
        QAccessibleValueChangeEvent value(this, after);
        QAccessible::updateAccessibility(&value);
    }

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            m_lineHeight = -1;
        }
        QLabel::changeEvent(event);
    }

private:
    // Here -1 means the line height is not measured yet.
    mutable int m_lineHeight = -1;
};

class TStatusPanelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TStatusPanelAccessible(TStatusPanel* panel)
        : QAccessibleWidget(panel, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    // The Value text is the trimmed panel text, and every other kind is answered as for any
    // widget.
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Shown() : QAccessibleWidget::text(kind);
    }

    // QAccessibleTextInterface: the shown text, read-only, without a caret or selection.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // This slices the trimmed text. For example, with "Total time: 0:01:42", offsets 0 to 5 give
    // "Total".
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    // Here -1 says that no character lies at any point.
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QString Shown() const { return static_cast<TStatusPanel*>(widget())->Shown(); }
};

// Installed for all objects, this factory answers null for anything that is not a TStatusPanel,
// which leaves those objects to Qt's other factories.
QAccessibleInterface* StatusPanelAccessible(const QString&, QObject* object) {
    auto* panel = qobject_cast<TStatusPanel*>(object);
    return panel ? new TStatusPanelAccessible(panel) : nullptr;
}

} // namespace

// Properties are joined by AND and their values by OR, without parentheses. For example, Team with
// A and B, and Half with 1, gives "Filter: Team = A OR B AND Half = 1". With no selected property
// the result is an empty string.
QString FilterText(IQueryDefinitionModel& definition) {
    const int propertyCount = definition.GetSelectedPropertyCount();
    if (propertyCount <= 0) {
        return {};
    }
    QString text = QStringLiteral("Filter: ");
    for (int i = 0; i < propertyCount; ++i) {
        const auto property = definition.GetSelectedProperty(i);
        if (i > 0) {
            text += QStringLiteral(" AND ");
        }
        text += property->GetName() + QStringLiteral(" = ");
        const int valueCount = property->GetSelectedValueCount();
        for (int j = 0; j < valueCount; ++j) {
            if (j > 0) {
                text += QStringLiteral(" OR ");
            }
            text += property->GetSelectedValue(j)->GetText();
        }
    }
    return text;
}

// The input is in days, and hours do not wrap at 24: 1.5 days is 129,600,000 ms, which is 129,600
// s and reads "36:00:00". NaN, an infinite value, zero and negative values all read "0:00:00".
QString FormatDuration(double days) {
    // Whole milliseconds first, so that 102 s stored as 101.99999 s still reads 0:01:42.
    // A million days is beyond any video and keeps the milliseconds far inside their type.
    long long ms = 0;
    if (std::isfinite(days) && days > 0) {
        ms = std::llround(std::min(days, 1e6) * 86'400'000.0);
    }
    const long long seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TMediaStatusBar::TMediaStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("MediaStatusBar"));
    setAccessibleName(QStringLiteral("Status bar"));
    setSizeGripEnabled(false);
    // The static initializer installs the factory once per process, however many bars are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(StatusPanelAccessible);
        return true;
    }();
    (void)factoryInstalled;
    for (int i = 0; i < PanelCount; ++i) {
        auto* panel = new TStatusPanel(this);
        panel->setObjectName(QLatin1String(PanelNames[i]));
        panel->setAccessibleName(QLatin1String(PanelAccessibleNames[i]));
        panel->setFrameShape(QFrame::StyledPanel);
        // Each panel keeps this width until its first SetPanel.
        panel->setFixedWidth(InitialPanelWidth);
        addWidget(panel);
        m_panels[i] = panel;
    }
}

// Detaching here keeps the model from notifying a bar that no longer exists.
TMediaStatusBar::~TMediaStatusBar() {
    if (m_definition) {
        m_definition->RemoveObserver(this);
    }
}

// This returns the padded text, blanks included.
QString TMediaStatusBar::PanelText(int panel) const {
    return m_panels.at(panel)->text();
}

QLabel* TMediaStatusBar::Panel(int panel) const {
    return m_panels.at(panel);
}

void TMediaStatusBar::ShowHint(const QString& hint) {
    // QStatusBar hides its normal widgets while a message shows.
    if (hint.isEmpty()) {
        clearMessage();
    } else {
        showMessage(hint);
    }
}

// The static_cast holds because the constructor stores only TStatusPanel objects. The new width is
// the horizontal advance of the padded text plus PanelMargin.
void TMediaStatusBar::SetPanel(int panel, const QString& text) {
    auto* label = static_cast<TStatusPanel*>(m_panels.at(panel));
    const QString padded = QLatin1Char(' ') + text + QLatin1Char(' ');
    // The same text again, as playback reports the time many times a second, keeps its width.
    if (label->text() == padded) {
        return;
    }
    label->Show(padded);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(padded) + PanelMargin);
}

// The index is zero-based: -1 shows the label without a number, and 0 shows "Current clip: 1".
void TMediaStatusBar::ClipChanged(int index, int count) {
    SetPanel(CurrentClip, index < 0 ? QStringLiteral("Current clip:")
                                    : QStringLiteral("Current clip: %1").arg(index + 1));
    SetPanel(ClipCount, QStringLiteral("No of clips: %1").arg(count));
}

void TMediaStatusBar::TimeChanged(double position, double length) {
    SetPanel(CurrentTime, QStringLiteral("Current time: ") + FormatDuration(position));
    SetPanel(TotalTime, QStringLiteral("Total time: ") + FormatDuration(length));
}

void TMediaStatusBar::WindSpeedChanged(double step) {
    SetPanel(WindSpeed, QStringLiteral("Wind speed: ") + FormatMediaTime(step));
}

void TMediaStatusBar::AudioChanged(bool, int) {}

// The notice disappears after 8000 ms, or sooner if another message replaces it.
void TMediaStatusBar::MediaNotice(const QString& text) {
    constexpr int kNoticeMs = 8000;
    showMessage(text, kNoticeMs);
}

// The same model given again only refreshes the filter, without registering twice. Otherwise the
// bar leaves the old model and joins the new one, and a null model shows an empty filter.
void TMediaStatusBar::SetDefinitionModel(std::shared_ptr<IQueryDefinitionModel> definition) {
    if (definition == m_definition) {
        ShowFilter(m_definition.get());
        return;
    }
    if (m_definition) {
        m_definition->RemoveObserver(this);
    }
    m_definition = std::move(definition);
    if (m_definition) {
        m_definition->AddObserver(this);
    }
    ShowFilter(m_definition.get());
}

void TMediaStatusBar::SetDefinitionController(IQueryDefinitionController*) {}

void TMediaStatusBar::DefinitionRebuilt(IQueryDefinitionModel& definition) {
    ShowFilter(&definition);
}

void TMediaStatusBar::SelectionChanged(IQueryDefinitionModel& definition) {
    ShowFilter(&definition);
}

void TMediaStatusBar::CategoriesChanged(IQueryDefinitionModel&) {}

// A null model gives an empty filter text, which SetPanel still pads with a blank on each side.
void TMediaStatusBar::ShowFilter(IQueryDefinitionModel* definition) {
    SetPanel(Filter, definition ? FilterText(*definition) : QString());
}

#include "MediaStatusBar.moc"
