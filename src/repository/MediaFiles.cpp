/*
 * Helpers for locating match videos. They split off the file-name part of a path, test for an
 * existing file, and search a media folder. A loop asks the user for a replacement until an
 * existing file is chosen or the user declines.
 */
#include "MediaFiles.h"

#include <Agents.h>

#include <QFileInfo>

QString FileNamePart(const QString& path) {
    // Starting at -1 makes a path with no delimiter yield the whole string through mid(0);
    // "D:clip.avi" has ':' at 1 and gives "clip.avi".
    qsizetype last = -1;
    for (QChar delimiter : {u'\\', u'/', u':'}) {
        last = std::max(last, path.lastIndexOf(delimiter));
    }
    return path.mid(last + 1);
}

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isFile();
}

std::optional<QString> FindMediaFile(const QString& path, const QString& mediaFolder) {
    if (FileExists(path)) {
        return path;
    }
    // mediaFolder is concatenated as it stands, so it must already end with a separator.
    const QString inFolder = mediaFolder + FileNamePart(path);
    if (FileExists(inFolder)) {
        return inFolder;
    }
    return std::nullopt;
}

std::optional<QString> AskUntilFileExists(IUserQuestions* questions, QString path,
                                          const std::function<QString(const QString&)>& question,
                                          bool* declinedAll) {
    const TQuestionButtons buttons =
        declinedAll ? TQuestionButtons::YesNoNoToAll : TQuestionButtons::YesNo;
    while (!FileExists(path)) {
        if (!questions) {
            return std::nullopt;
        }
        const TQuestionAnswer answer =
            questions->Ask(TQuestionKind::Confirmation, question(path), buttons);
        if (answer == TQuestionAnswer::NoToAll && declinedAll) {
            *declinedAll = true;
        }
        if (answer != TQuestionAnswer::Yes) {
            return std::nullopt;
        }
        path = questions->OpenFileDialog(QString(), QString(), QString(), path);
    }
    return path;
}
