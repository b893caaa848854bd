#pragma once
// File, Import Codes... and Export Codes...: another program's code file added to a match of
// the open document as one undoable edit, and the clips of the list written as a Sportscode
// XML edit list.

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IRepositoryController;
class IUserQuestions;
class QComboBox;
class QLabel;
class QWidget;
class TDlgMatch;
class TSituation;
class TSituationSet;

// Where the codes go: one of the document's matches or a new one, and for a BORIS table with
// several observations, which of them.
class TDlgImportCodes final : public QDialog {
    Q_OBJECT
public:
    // matches: the document's match names, in document order; current: the one to offer first,
    // or -1. observations: empty unless the file holds several.
    TDlgImportCodes(const QString& summary, const QStringList& matches, int current,
                    const QStringList& observations, QWidget* parent = nullptr);
    // The chosen match's position, or -1 for a new match.
    int Match() const;
    void SetMatch(int match);
    QString Observation() const;

private:
    QComboBox* m_match = nullptr;
    QComboBox* m_observation = nullptr;
};

class TCodeExchange final {
public:
    TCodeExchange(QWidget* window, std::shared_ptr<IUserQuestions> questions);

    // Asks for the file, the target match (a new one through the match dialog) and adds the
    // codes as one undoable edit; then says what was added and what was skipped, and why. The
    // match video, found at its path or in the media folder, cuts clips that run past its end.
    void Import(IRepositoryController& repository, TSituation* currentClip,
                const QString& mediaFolder);
    // Asks for the file and writes the clips in the list's order.
    void Export(const TSituationSet& clips, const QString& suggestedFile);

    // Called with each dialog before it runs, so that tests can fill it in; without them the
    // dialogs run modally for the user.
    std::function<int(TDlgImportCodes&)> runTargetDialog;
    std::function<int(TDlgMatch&)> runMatchDialog;

private:
    void Tell(const QString& text, bool warning);

    QWidget* m_window;
    std::shared_ptr<IUserQuestions> m_questions;
};
