#pragma once
// The program's heavy optional parts are Qt plugins of their own, loaded when first used: the
// 3D graph (Qt DataVisualization with Qt Quick) and the reel renderer (GStreamer Editing
// Services). Linked into the program, their libraries alone would double its start-up.

#include <QString>

class QObject;

struct TLoadedModule {
    // The plugin's root object, owned by Qt's plugin loader until the process ends; none when
    // the module could not be loaded.
    QObject* instance = nullptr;
    // The file it was loaded from, or the reason it was not.
    QString file;
    QString error;
};

// Loads the module called name ("clipwise-chart") from the installed layout beside the program
// in programFolder (the program in bin/, its modules in lib/.../clipwise/), else from the build
// tree that built the program. Loading it again answers the same instance.
TLoadedModule LoadModule(const QString& name, const QString& programFolder);

// The same, beside the running program.
TLoadedModule LoadModule(const QString& name);

// Why module does not hold the kind of module its caller wants ("reel"): it could not be
// loaded, or its file holds another kind.
QString ModuleFailure(const TLoadedModule& module, const QString& kind);
