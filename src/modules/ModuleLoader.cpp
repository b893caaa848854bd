/*
 * Finds a Qt plugin file for a module name, first in the installed folder beside the program, then
 * in the build tree, and loads it; the result holds the instance and its file, or an error text.
 */
#include "ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

TLoadedModule LoadModule(const QString& name, const QString& programFolder) {
    const QString file = name + QStringLiteral(".so");
    const QStringList folders{
        QDir(programFolder).filePath(QStringLiteral(CLIPWISE_INSTALLED_MODULES)),
        QStringLiteral(CLIPWISE_BUILD_MODULES),
    };
    for (const QString& folder : folders) {
        const QString path = QDir::cleanPath(QDir(folder).filePath(file));
        // The first folder holding the file decides: if that file fails to load, its error is
        // answered and the build tree is not tried.
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        QPluginLoader loader(path);
        if (QObject* instance = loader.instance()) {
            return {instance, path, QString()};
        }
        return {nullptr, path, loader.errorString()};
    }
    // Neither folder had the file; the message names the installed folder only.
    return {
        nullptr, QString(),
        QStringLiteral("The module %1 is not installed (looked in %2).")
            .arg(file,
                 QDir::cleanPath(
                     QDir(programFolder).filePath(QStringLiteral(CLIPWISE_INSTALLED_MODULES))))};
}

TLoadedModule LoadModule(const QString& name) {
    return LoadModule(name, QCoreApplication::applicationDirPath());
}

// An instance here means it loaded but is the wrong kind, so the message names its file; otherwise
// the load error is answered.
QString ModuleFailure(const TLoadedModule& module, const QString& kind) {
    return module.instance ? QStringLiteral("%1 is not a %2 module.").arg(module.file, kind)
                           : module.error;
}
