#pragma once
// The one application that a benchmark program's windows need, made on first use and kept
// until the process ends: offscreen unless there is a display.

#include <QApplication>

#include <cstdlib>
#include <string>

inline void EnsureBenchApplication(const char* name) {
    static std::string program;
    static int argc = 1;
    static char* argv[] = {nullptr, nullptr};
    if (QApplication::instance()) {
        return;
    }
    if (!std::getenv("DISPLAY")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    program = name;
    argv[0] = program.data();
    new QApplication(argc, argv);
}
