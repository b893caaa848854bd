#include "RepositoryModel.h"

#include "DocumentEdit.h"
#include "MatchStatFile.h"
#include "MediaFiles.h"
#include "RecoveryFile.h"
#include "UntMergeManager.h"

#include <QFileInfo>
#include <QUndoStack>

#include <stdexcept>
#include <utility>

namespace {

const char* const kNoDocument = "No media index is open.";

QString Quoted(const QString& text) {
    return u'"' + text + u'"';
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

void TruncateTo(TKivXmlElements& collection, int count) {
    while (collection.Count() > count) {
        collection.Remove(collection.Items(collection.Count() - 1));
    }
}

} // namespace

TRepositoryModel::TRepositoryModel(std::shared_ptr<IUserQuestions> questions,
                                   QString recoveryFolder)
    : m_questions(std::move(questions)), m_undoStack(std::make_unique<QUndoStack>()),
      m_recoveryFolder(std::move(recoveryFolder)),
      m_recovery(std::make_unique<TRecoveryFile>(m_recoveryFolder)) {
    // First of those who hear the stack: an emptied stack empties the journal before anyone
    // could read what it held of the document that went.
    TEditJournal::Of(*m_undoStack);
    FollowCleanState();
}

TRepositoryModel::~TRepositoryModel() {
    // The stack says it is emptied as it goes; nothing is left to hear it.
    QObject::disconnect(m_undoStack.get(), nullptr, nullptr, nullptr);
    // An orderly end: whatever was not saved, the user chose to leave so.
    m_recovery->Discard();
}

void TRepositoryModel::NewDocument(const QString& name) {
    Close();
    m_document = std::make_unique<TMatchStatFile>();
    m_fileName = name;
    m_state = kStateNew;
    m_recovery->SetDocument(m_document.get(), m_fileName, true);
    StartHistory();
}

void TRepositoryModel::Open(const QString& path) {
    const QString previousFileName = m_fileName;
    const int previousState = m_state;
    m_recovery->Discard();
    m_recovery->SetDocument(nullptr, QString(), false);
    // Gone before the stack says so: whoever listens must not show it again.
    m_document.reset();
    m_undoStack->clear();
    try {
        m_document = std::make_unique<TMatchStatFile>();
        m_document->LoadFromFile(Utf8(path));
        m_fileName = path;
        CheckScenes();
        m_state = kStateStored;
        LocateMediaFiles();
        m_recovery->SetDocument(m_document.get(), m_fileName, false);
        StartHistory();
    } catch (...) {
        // Nothing half-loaded stays behind for a later save to write.
        m_document.reset();
        m_fileName = previousFileName;
        m_state = previousState;
        throw;
    }
}

void TRepositoryModel::Save() {
    WriteToFile();
    m_state = kStateStored;
    // Saved: the changes are in their file; a later change goes to this file's recovery file.
    m_recovery->Discard();
    m_recovery->SetDocument(m_document.get(), m_fileName, false);
    m_undoStack->setClean();
}

void TRepositoryModel::SaveAs(const QString& path) {
    OpenDocument();
    const QString previousFileName = std::exchange(m_fileName, path);
    try {
        Save();
    } catch (...) {
        // The document was not written there, so it still belongs to its old file.
        m_fileName = previousFileName;
        throw;
    }
}

void TRepositoryModel::Close() {
    m_recovery->Discard();
    m_recovery->SetDocument(nullptr, QString(), false);
    // The edits refer to the document's objects: they go with it, after it, so that whoever
    // hears of the emptied stack finds no document to show again.
    m_document.reset();
    m_undoStack->clear();
    m_fileName.clear();
}

void TRepositoryModel::Import(const QString& path) {
    TMatchStatFile& document = OpenDocument();
    const bool wasModified = document.Modified();
    document.SaveToFile(Utf8(BackupName(m_fileName)));
    auto imported = std::make_unique<TMatchStatFile>();
    try {
        imported->LoadFromFile(Utf8(path));
    } catch (...) {
        // Untouched, but its unsaved changes are still not in its own file.
        document.SetModified(wasModified);
        throw;
    }
    // A merge only appends to these four collections, so taking off what it appended undoes
    // it. The document object itself stays, because the query window still shows it.
    const int situationDscrs = document.SituationFile()->Situations().Count();
    const int teamDscrs = document.ActorFile()->Teams().Count();
    const int matches = document.Matches().Count();
    const int presentations = document.Presentations().Count();
    try {
        TMergeManager merger(document);
        merger.SelectAll(*imported);
        merger.Merge(*imported);
        WriteToFile();
    } catch (...) {
        // Never leave a half-merged document behind for a later save to write.
        TruncateTo(document.SituationFile()->Situations(), situationDscrs);
        TruncateTo(document.ActorFile()->Teams(), teamDscrs);
        TruncateTo(document.Matches(), matches);
        TruncateTo(document.Presentations(), presentations);
        document.SetModified(wasModified);
        throw;
    }
    imported.reset();
    // The merge is no edit of the stack's: the edits before it cannot be taken back over it.
    m_recovery->Discard();
    StartHistory();
    LocateMediaFiles();
    if (document.Modified()) {
        m_undoStack->resetClean();
    }
}

TMatchStatFile* TRepositoryModel::GetDocument() {
    return m_document.get();
}

bool TRepositoryModel::IsModified() {
    return m_document && m_document->Modified();
}

QString TRepositoryModel::GetFileName() {
    return m_fileName;
}

int TRepositoryModel::GetState() {
    return m_state;
}

void TRepositoryModel::SetController(IRepositoryController* controller) {
    m_controller = controller;
}

QUndoStack* TRepositoryModel::GetUndoStack() {
    return m_undoStack.get();
}

bool TRepositoryModel::OpenRecovered() {
    for (const TRecoveryFile::TFound& found : TRecoveryFile::Find(m_recoveryFolder)) {
        const QString name = QFileInfo(found.fileName).fileName();
        if (m_questions->Ask(TQuestionKind::Confirmation,
                             QStringLiteral("Clipwise was not closed properly. Restore the unsaved "
                                            "changes to ") +
                                 Quoted(name) + u'?',
                             TQuestionButtons::YesNo) != TQuestionAnswer::Yes) {
            TRecoveryFile::Remove(found.path);
            continue;
        }
        auto document = std::make_unique<TMatchStatFile>();
        try {
            document->LoadFromFile(Utf8(found.path));
        } catch (const std::exception& error) {
            // Never deleted: the user may still get the changes out of it by hand.
            const QString aside = TRecoveryFile::MoveAside(found.path);
            m_questions->Ask(TQuestionKind::Warning,
                             QStringLiteral("The unsaved changes to ") + Quoted(name) +
                                 QStringLiteral(" cannot be restored: ") +
                                 QString::fromUtf8(error.what()) +
                                 QStringLiteral("\nThey are kept in ") + Quoted(aside) + u'.',
                             TQuestionButtons::Ok);
            continue;
        }
        Close();
        m_document = std::move(document);
        m_fileName = found.fileName;
        m_state = found.neverSaved ? kStateNew : kStateStored;
        m_recovery->SetDocument(m_document.get(), m_fileName, found.neverSaved);
        StartHistory();
        // Unsaved, so that Save writes them where they belong.
        m_undoStack->resetClean();
        // Safe again under this run's name before the old file goes.
        m_recovery->WriteNow();
        if (m_recovery->Path() != found.path) {
            TRecoveryFile::Remove(found.path);
        }
        return true;
    }
    return false;
}

QString TRepositoryModel::RecoveryPath() const {
    return m_recovery->Path();
}

void TRepositoryModel::WriteRecovery() {
    m_recovery->WriteNow();
}

QString TRepositoryModel::DefaultRecoveryFolder() {
    return TRecoveryFile::DefaultFolder();
}

void TRepositoryModel::StartHistory() {
    m_undoStack->clear();
    if (m_document && m_document->Modified()) {
        m_undoStack->resetClean();
    }
}

void TRepositoryModel::FollowCleanState() {
    const auto follow = [this] {
        if (!m_document) {
            return;
        }
        const bool modified = !m_undoStack->isClean();
        m_document->SetModified(modified);
        if (modified) {
            m_recovery->Changed();
        } else {
            m_recovery->Discard();
        }
    };
    QObject::connect(m_undoStack.get(), &QUndoStack::indexChanged, m_undoStack.get(), follow);
    QObject::connect(m_undoStack.get(), &QUndoStack::cleanChanged, m_undoStack.get(), follow);
}

QString TRepositoryModel::BackupName(const QString& fileName) {
    for (int n = 1;; ++n) {
        const QString name =
            fileName + QStringLiteral("_backup_") + QString::number(n) + QStringLiteral(".vmi");
        // A dangling link counts as taken too: nothing that exists is overwritten.
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink()) {
            return name;
        }
    }
}

TMatchStatFile& TRepositoryModel::OpenDocument() const {
    if (!m_document) {
        throw std::runtime_error(kNoDocument);
    }
    return *m_document;
}

void TRepositoryModel::WriteToFile() {
    OpenDocument().SaveToFile(Utf8(m_fileName));
}

void TRepositoryModel::CheckScenes() {
    int count = 0;
    for (TPresentation* presentation : m_document->Presentations()) {
        TPresentation_Scenes& scenes = presentation->Scenes();
        for (int i = 0; i < scenes.Count();) {
            TScene* scene = scenes.Items(i);
            if (scene->Situation()) {
                ++i;
            } else {
                scenes.Remove(scene);
                ++count;
            }
        }
    }
    if (count == 0) {
        return;
    }
    const QString text = QStringLiteral("The media index ") + Quoted(m_fileName) +
                         QStringLiteral(" that You just opened contained ") +
                         QStringLiteral("errors that have been corrected (") +
                         QString::number(count) + QStringLiteral(" scenes showing missing ") +
                         QStringLiteral("situations have been deleted). Would You like to save "
                                        "the corrected media index?");
    if (m_questions->Ask(TQuestionKind::Confirmation, text, TQuestionButtons::YesNo) ==
            TQuestionAnswer::Yes &&
        m_controller) {
        m_controller->SaveAs();
    }
}

void TRepositoryModel::LocateMediaFiles() {
    TMatchStatFile_Matches& matches = m_document->Matches();
    // Relocations are written together, once before the user is asked about another video and
    // once at the end of the pass: the file on disk is up to date whenever the user sees it,
    // and an archive of a thousand moved videos is not written a thousand times.
    QString unsavedVideo;
    bool saveFailed = false;
    const auto saveRelocations = [&] {
        if (!unsavedVideo.isEmpty() && !saveFailed) {
            // One notice is enough: the next save would fail for the same reason.
            saveFailed = !SaveRelocation(unsavedVideo);
        }
        unsavedVideo.clear();
    };
    TLocatePass pass;
    for (int i = 0; i < matches.Count();) {
        TMatch* match = matches.Items(i);
        const QString original = QString::fromStdString(match->VideoFilename());
        if (original.isEmpty()) {
            // A match that names no video has none to find: it stays, and playback and
            // export pass over its clips.
            ++i;
            continue;
        }
        QString path = original;
        if (LocateMediaFile(path, pass, saveRelocations)) {
            if (path != original) {
                match->SetVideoFilename(Utf8(path));
                if (unsavedVideo.isEmpty()) {
                    unsavedVideo = path;
                }
            }
            ++i;
        } else {
            // Out of this session, but not out of the file: every later write keeps the match
            // as it was. The match that moves up into position i is looked at next.
            matches.SetAside(match);
        }
    }
    saveRelocations();
}

bool TRepositoryModel::SaveRelocation(const QString& video) {
    try {
        WriteToFile();
        return true;
    } catch (const std::exception& e) {
        // The document stays open with the new location unsaved; the user may save it elsewhere.
        m_questions->Ask(TQuestionKind::Warning,
                         QStringLiteral("The new location of the media file ") + Quoted(video) +
                             QStringLiteral(" could not be saved. ") +
                             QString::fromStdString(e.what()),
                         TQuestionButtons::Ok);
        return false;
    }
}

bool TRepositoryModel::LocateMediaFile(QString& path, TLocatePass& pass,
                                       const std::function<void()>& beforeAsking) {
    const QString folder = MediaFolder();
    if (const std::optional<QString> found = FindMediaFile(path, folder)) {
        path = *found;
        return true;
    }
    // Videos that moved, moved together: where the user found one, the others are likely.
    const QString name = FileNamePart(path);
    for (const QString& located : pass.folders) {
        const QString candidate = located + name;
        if (FileExists(candidate)) {
            path = candidate;
            return true;
        }
    }
    if (pass.declineAll) {
        return false;
    }
    // The question names the file where it should have been.
    path = folder + name;
    beforeAsking();
    const std::optional<QString> located = AskUntilFileExists(
        m_questions.get(), path,
        [this](const QString& candidate) {
            return QStringLiteral("The Media Index indexes the media file ") + Quoted(candidate) +
                   QStringLiteral(" ") +
                   QStringLiteral("that could not be found. Would You like to "
                                  "specify a new location? If you do not ") +
                   QStringLiteral(
                       "specify a location, the media file will not be available from this "
                       "media index.") +
                   QStringLiteral("\n\r\n\r") +
                   QStringLiteral(
                       "To ensure that media files are always available, please move them ") +
                   QStringLiteral("to the media folder (") + MediaFolder() + QStringLiteral(")");
        },
        &pass.declineAll);
    if (!located) {
        return false;
    }
    path = *located;
    const QString where = QFileInfo(path).absolutePath() + u'/';
    pass.folders.removeAll(where);
    pass.folders.prepend(where);
    return true;
}

QString TRepositoryModel::MediaFolder() const {
    // Read afresh each time: the user may change the option while a question is open.
    if (!m_controller) {
        return QString();
    }
    std::shared_ptr<IOptionsModel> options = m_controller->GetOptionsModel();
    return options ? options->GetMediaFolder() : QString();
}
