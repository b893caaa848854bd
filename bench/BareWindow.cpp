// The yardstick of the viewer's start-up: a bare Qt Widgets window with a menu bar, a tool bar
// and a status bar, nothing else. Like the viewer under CLIPWISE_STARTUP_PROBE, it writes
// "first paint" to the standard output at its window's first paint and ends.

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <cstdio>

#include <sys/resource.h>

namespace {

class TFirstPaintWatch final : public QObject {
public:
    explicit TFirstPaintWatch(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                // With the processor time spent so far, which a busy machine does not inflate.
                rusage usage{};
                getrusage(RUSAGE_SELF, &usage);
                const auto ms = [](const timeval& t) {
                    return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
                };
                std::printf("first paint %.1f\n", ms(usage.ru_utime) + ms(usage.ru_stime));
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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QAction* open = file->addAction(QStringLiteral("&Open..."));
    open->setIcon(window.style()->standardIcon(QStyle::SP_DialogOpenButton));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    window.menuBar()->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About"));
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    tools->addAction(open);
    tools->addAction(window.style()->standardIcon(QStyle::SP_MediaPlay), QStringLiteral("Play"));
    tools->addAction(window.style()->standardIcon(QStyle::SP_MediaStop), QStringLiteral("Stop"));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(800, 600);
    app.installEventFilter(new TFirstPaintWatch(&window));
    window.show();
    return QApplication::exec();
}
