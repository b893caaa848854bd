// The yardstick of the viewer's start-up: a bare Qt Widgets window with a menu bar, a tool bar
// and a status bar, nothing else. Through the viewer's own probe it writes, under
// CLIPWISE_STARTUP_PROBE, "first paint" to the standard output at its first paint and ends.

#include "FirstPaintProbe.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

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
    WatchFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
