#include "FirstPaintProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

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
                // With the processor time spent so far, which a busy machine does not inflate.
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const auto ms = [](const timeval& t) {
                    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
                };
                std::printf("first paint %.1f\n", ms(usage.ru_utime) + ms(usage.ru_stime));
                std::fflush(stdout);
                // The measure ends here. Ending at once leaves nothing written back at exit, so
                // every start finds what the one before found, and a profile shows the start alone.
                std::_Exit(0);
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
