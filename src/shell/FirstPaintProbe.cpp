#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class TFirstPaintWatch final : public QObject {
public:
    explicit TFirstPaintWatch(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            // After the whole window is painted and flushed to the screen.
            QTimer::singleShot(0, [] {
                std::fputs("first paint\n", stdout);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

void WatchFirstPaint(QWidget* window) {
    if (qEnvironmentVariableIsSet("CLIPWISE_STARTUP_PROBE")) {
        QCoreApplication::instance()->installEventFilter(new TFirstPaintWatch(window));
    }
}
