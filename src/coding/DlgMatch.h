#pragma once
// New Match and Edit Match: the video with its length, the name, the date, the result and the
// two teams. A video that cannot be played is reported here and the match can still be made,
// as its video may be found later.

#include "MatchEdits.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

class IUserQuestions;
class TMatchStatFile;
class QComboBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class TVideoProbe;

class TDlgMatch final : public QDialog {
    Q_OBJECT
public:
    // teams: the catalogue's, offered by both team boxes. The questions are not owned.
    TDlgMatch(IUserQuestions& questions, const QStringList& teams, QWidget* parent = nullptr);

    // For Edit Match: the match as it is.
    void SetFacts(const TMatchFacts& facts);
    TMatchFacts Facts() const;
    // The probed length in seconds; 0 while unknown or when the video cannot be played.
    double VideoLength() const { return m_length; }
    // The player's reason when the video cannot be played, else empty.
    QString VideoProblem() const { return m_problem; }
    // Shows the video dialog and probes the chosen file.
    void ChooseVideo();
    void SetVideo(const QString& path);

    static const QString kVideoFilter;

private:
    void Probed(double seconds, const QDateTime& created);
    void Failed(const QString& message);
    void UpdateName();
    void UpdateOk();

    IUserQuestions& m_questions;
    QLineEdit* m_video = nullptr;
    QLabel* m_lengthLabel = nullptr;
    QLineEdit* m_name = nullptr;
    QDateTimeEdit* m_date = nullptr;
    QLineEdit* m_result = nullptr;
    QComboBox* m_home = nullptr;
    QComboBox* m_guest = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    TVideoProbe* m_probe = nullptr;
    double m_length = 0;
    QString m_problem;
    // The name follows the teams until the user types one.
    bool m_nameTyped = false;
    // The date follows the video until the user sets one.
    bool m_dateSet = false;
};

// The team catalogue's names, which the dialog's team boxes offer.
QStringList CatalogueTeamNames(const TMatchStatFile& document);

// Day counts and QDateTime, to the second.
double DayCountOf(const QDateTime& dateTime);
QDateTime DateTimeOf(double dayCount);
