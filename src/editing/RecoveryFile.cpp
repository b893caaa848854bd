/*
 * Keeps a crash copy of the open document in a file of its own. Changed restarts an idle timer on
 * every change and starts a longest timer only if it is not already running. Whichever fires first
 * calls Write, which stops both, serializes the document on the calling thread and hands the bytes
 * to std::async to write a note and then the file. Only one write is in flight at a time: Wait
 * collects the previous future's message into m_lastError before each new write, on a change of
 * document, on Discard and on destruction. The static functions list, delete and set aside files
 * left in a folder.
 */
#include "RecoveryFile.h"

#include "AtomicFile.h"
#include "KivXmlDocument.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Beside each recovery file: "saved" or "new", a line feed, and the document's name.
const QString kNoteSuffix = QStringLiteral(".source");

// Find, Remove and MoveAside reach the note from the recovery file's own path.
QString NoteOf(const QString& path) {
    return path + kNoteSuffix;
}

void WriteWhole(const QString& path, const std::string& bytes) {
    TAtomicFile file(QFile::encodeName(path).toStdString());
    file.Write(bytes);
    file.Commit();
}

} // namespace

TRecoveryFile::TRecoveryFile(QString folder) : m_folder(std::move(folder)) {
    m_idle.setSingleShot(true);
    m_idle.setInterval(kIdleMs);
    m_longest.setSingleShot(true);
    m_longest.setInterval(kLongestMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { Write(); });
    connect(&m_longest, &QTimer::timeout, this, [this] { Write(); });
}

TRecoveryFile::~TRecoveryFile() {
    Wait();
}

void TRecoveryFile::SetDocument(const TKivXmlDocument* document, const QString& fileName,
                                bool neverSaved) {
    // Finishes the old document's write before the path changes. Stopping the timers keeps a
    // change made to the old document from setting off a write of the new one.
    Wait();
    m_idle.stop();
    m_longest.stop();
    m_document = document;
    m_fileName = fileName;
    m_neverSaved = neverSaved;
    m_path.clear();
    if (!document) {
        return;
    }
    QString name;
    // Milliseconds plus process id gives each never-saved document its own name.
    if (neverSaved) {
        name = QStringLiteral("new-%1-%2")
                   .arg(QDateTime::currentMSecsSinceEpoch())
                   .arg(QCoreApplication::applicationPid());
    } else {
        // The first 16 hex digits of the SHA-1 of the absolute path give the same saved file the
        // same recovery name in every run.
        const QByteArray hash = QCryptographicHash::hash(
            QFileInfo(fileName).absoluteFilePath().toUtf8(), QCryptographicHash::Sha1);
        name = QStringLiteral("saved-") + QString::fromLatin1(hash.toHex().left(16));
    }
    m_path = QDir(m_folder).filePath(name + QStringLiteral(".vmi"));
}

void TRecoveryFile::Changed() {
    if (!m_document) {
        return;
    }
    // Example: with a change every second, the idle timer is restarted each time and never fires,
    // so the longest timer writes 30 seconds after the first change.
    m_idle.start();
    if (!m_longest.isActive()) {
        m_longest.start();
    }
}

void TRecoveryFile::Discard() {
    m_idle.stop();
    m_longest.stop();
    Wait();
    if (!m_path.isEmpty()) {
        Remove(m_path);
    }
}

void TRecoveryFile::WriteNow() {
    Write();
    Wait();
}

QString TRecoveryFile::LastError() const {
    return m_lastError;
}

void TRecoveryFile::Write() {
    m_idle.stop();
    m_longest.stop();
    if (!m_document || m_path.isEmpty()) {
        return;
    }
    // Waiting first keeps one write at a time and replaces the previous error with this write's
    // result.
    Wait();
    // The copy is taken here, on the window's thread; the disk is left to the worker.
    std::string bytes = m_document->SaveToText();
    const std::string note =
        (m_neverSaved ? std::string("new\n") : std::string("saved\n")) + m_fileName.toStdString();
    m_writing =
        std::async(std::launch::async,
                   [folder = m_folder, path = m_path, bytes = std::move(bytes), note]() -> QString {
                       try {
                           if (!QDir().mkpath(folder)) {
                               return QStringLiteral("Cannot make the folder \"%1\".").arg(folder);
                           }
                           // The note first: a file with its content but without its name is never
                           // offered.
                           WriteWhole(NoteOf(path), note);
                           WriteWhole(path, bytes);
                           return QString();
                       } catch (const std::exception& error) {
                           return QString::fromUtf8(error.what());
                       }
                   });
}

// get() may be called only once; afterwards valid() is false, so a second Wait keeps m_lastError
// unchanged.
void TRecoveryFile::Wait() {
    if (m_writing.valid()) {
        m_lastError = m_writing.get();
    }
}

std::vector<TRecoveryFile::TFound> TRecoveryFile::Find(const QString& folder) {
    std::vector<TFound> found;
    // QDir::Time sorts newest first, and Reversed turns that into oldest first.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.vmi")}, QDir::Files,
                                                           QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        QFile note(NoteOf(file.absoluteFilePath()));
        if (!note.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromUtf8(note.readAll());
        const qsizetype lineEnd = text.indexOf(u'\n');
        if (lineEnd < 0) {
            continue;
        }
        // The name is everything after the first line feed; only a first line of exactly "new"
        // marks a document that was never saved.
        TFound each{file.absoluteFilePath(), text.mid(lineEnd + 1),
                    text.left(lineEnd) == QLatin1String("new")};
        const QFileInfo document(each.fileName);
        // A document saved after the changes were written holds what the user kept.
        if (!each.neverSaved && document.exists() &&
            document.lastModified() > file.lastModified()) {
            continue;
        }
        found.push_back(each);
    }
    return found;
}

void TRecoveryFile::Remove(const QString& path) {
    QFile::remove(path);
    QFile::remove(NoteOf(path));
}

QString TRecoveryFile::MoveAside(const QString& path) {
    QString aside = path + QStringLiteral(".unreadable");
    // Tries ".unreadable", then ".unreadable-2", ".unreadable-3" and so on until a name is free.
    // The new name no longer ends in ".vmi", so Find does not list it again.
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = path + QStringLiteral(".unreadable-%1").arg(n);
    }
    QFile::rename(path, aside);
    // The note is named after the new path, so NoteOf(aside) still finds it.
    QFile::rename(NoteOf(path), aside + kNoteSuffix);
    return aside;
}

QString TRecoveryFile::DefaultFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("recovery"));
}
