#pragma once
// The unsaved state of the open document kept in a file of its own in the user's data folder
// while changes go on, so that a crash loses a few seconds of work at most. The text is taken
// on the window's thread (a copy of the bytes) and written atomically on a worker thread.

#include <QObject>
#include <QString>
#include <QTimer>

#include <future>
#include <memory>
#include <vector>

class TKivXmlDocument;

class TRecoveryFile final : public QObject {
    Q_OBJECT
public:
    static constexpr int kIdleMs = 2000;
    static constexpr int kLongestMs = 30000;

    // A recovery file left behind: where it is, the name of the document it belongs to, and
    // whether that document was ever saved.
    struct TFound {
        QString path;
        QString fileName;
        bool neverSaved = false;
    };

    // folder: where the files go; made when the first one is written.
    explicit TRecoveryFile(QString folder);
    // Waits for a write under way.
    ~TRecoveryFile() override;
    TRecoveryFile(const TRecoveryFile&) = delete;
    TRecoveryFile& operator=(const TRecoveryFile&) = delete;

    // The document now open, or none. Each document has a file of its own: one under a file
    // name by that name, one never saved by the moment it was made.
    void SetDocument(const TKivXmlDocument* document, const QString& fileName, bool neverSaved);
    // A change not yet saved: written after kIdleMs without another, and at least every
    // kLongestMs while changes go on.
    void Changed();
    // Nothing unsaved any more (saved, closed, undone to the saved state): the file goes.
    void Discard();
    // Writes at once and waits until the file is in place; for tests and benchmarks.
    void WriteNow();
    // The file of the present document; empty without one.
    QString Path() const { return m_path; }
    // Why the last write failed; empty when it succeeded.
    QString LastError() const;

    // The files in folder that hold changes newer than their document's file, or changes to a
    // document never saved, oldest first.
    static std::vector<TFound> Find(const QString& folder);
    // Deletes a recovery file with its note of the document's name.
    static void Remove(const QString& path);
    // Renames a file that cannot be read, so that it is kept but not offered again; answers
    // the new name.
    static QString MoveAside(const QString& path);
    // The folder of the user's data where the program keeps them.
    static QString DefaultFolder();

private:
    void Write();
    void Wait();

    QString m_folder;
    const TKivXmlDocument* m_document = nullptr;
    QString m_fileName;
    bool m_neverSaved = false;
    QString m_path;
    QTimer m_idle;
    QTimer m_longest;
    std::future<QString> m_writing; // the error message, empty on success
    QString m_lastError;
};
