/*
 * Checks whether Qt Multimedia has a backend plugin, either by reading each plugin's metadata or
 * by also loading it. Both public functions share one search. It looks in the "multimedia" folder
 * under each Qt library path and, when QT_MEDIA_BACKEND is set, only at plugins whose keys name
 * it. The first match wins.
 */
#include "MediaBackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// Reading metaData() does not load the library, so with load false the search stays cheap. With
// load true, a plugin that fails to load does not end the search; the next candidate is tried.
TMediaBackendCheck FindMediaBackend(bool load) {
    const QString wanted = qEnvironmentVariable("QT_MEDIA_BACKEND");
    for (const QString& path : QCoreApplication::libraryPaths()) {
        const QDir folder(path + QStringLiteral("/multimedia"));
        for (const QString& file : folder.entryList(QDir::Files)) {
            QPluginLoader loader(folder.filePath(file));
            const QJsonArray keys = loader.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value("Keys")
                                        .toArray();
            // A file without keys is not a backend plugin, which also skips files that are not
            // plugins at all.
            if (keys.isEmpty() || (!wanted.isEmpty() && !keys.contains(wanted))) {
                continue;
            }
            if (!load || loader.load()) {
                return {true, QString()};
            }
        }
    }
    // Reached only when every candidate in every library path was skipped or failed to load.
    return {false,
            QStringLiteral("Qt Multimedia has no usable media backend on this platform.\n"
                           "Install the packages libqt6multimedia6, gstreamer1.0-plugins-base, "
                           "gstreamer1.0-plugins-good and gstreamer1.0-libav, then start the "
                           "program again.")};
}

} // namespace

TMediaBackendCheck CheckMediaBackend() {
    return FindMediaBackend(false);
}

TMediaBackendCheck LoadMediaBackend() {
    return FindMediaBackend(true);
}
