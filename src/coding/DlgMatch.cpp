/*
 * Builds the New Match and Edit Match form and turns it into match facts. The constructor lays out
 * the video row, the length label, the team boxes, the name, the date and the result, and wires
 * their signals. SetFacts fills the form for editing, and Facts reads it back trimmed. A chosen or
 * typed video path goes through SetVideo to the probe, whose Probed or Failed answer sets the
 * length, the problem text and, until the user sets a date, the date. Two flags, m_nameTyped and
 * m_dateSet, decide whether the name follows the teams and the date follows the video.
 */
#include "DlgMatch.h"

#include "Agents.h"
#include "KivDateTime.h"
#include "MatchStatFile.h"
#include "VideoProbe.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

// Pairs of a caption and its semicolon-separated patterns, all joined by bars; the string is
// handed to IUserQuestions::OpenFileDialog as it is.
const QString TDlgMatch::kVideoFilter = QStringLiteral(
    "Video files|*.mp4;*.m4v;*.mov;*.mkv;*.webm;*.avi;*.mpg;*.mpeg;*.ts;*.mts;*.wmv;*.ogv|"
    "All files|*");

// The names come in the catalogue's order, which is the order in which the team boxes offer them.
QStringList CatalogueTeamNames(const TMatchStatFile& document) {
    QStringList names;
    for (const TTeamDscr* team : document.ActorFile()->Teams()) {
        names << QString::fromStdString(std::string(team->Text()));
    }
    return names;
}

// Only whole seconds are encoded, so milliseconds are dropped; a date the encoder refuses gives 0
// rather than failing.
double DayCountOf(const QDateTime& dateTime) {
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    kivdatetime::TDateTimeParts parts;
    parts.year = date.year();
    parts.month = date.month();
    parts.day = date.day();
    parts.hour = time.hour();
    parts.minute = time.minute();
    parts.second = time.second();
    return kivdatetime::Encode(parts).value_or(0);
}

// The inverse of DayCountOf: the decoded parts become a QDateTime in local time, without
// milliseconds.
QDateTime DateTimeOf(double dayCount) {
    const kivdatetime::TDateTimeParts parts = kivdatetime::Decode(dayCount);
    return QDateTime(QDate(parts.year, parts.month, parts.day),
                     QTime(parts.hour, parts.minute, parts.second));
}

namespace {

// The box is editable so that a team not in the catalogue can be typed, and NoInsert keeps typed
// names out of the list. It starts with no item and empty text, so OK stays off until both teams
// are given.
QComboBox* TeamBox(const QStringList& teams, const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(teams);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

} // namespace

TDlgMatch::TDlgMatch(IUserQuestions& questions, const QStringList& teams, QWidget* parent)
    : QDialog(parent), m_questions(questions) {
    setObjectName(QStringLiteral("DlgMatch"));
    setWindowTitle(QStringLiteral("New Match"));
    setMinimumWidth(460);
    auto* form = new QFormLayout(this);

    m_video = new QLineEdit(this);
    m_video->setObjectName(QStringLiteral("VideoFile"));
    m_video->setAccessibleName(QStringLiteral("Video file"));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    browse->setObjectName(QStringLiteral("ChooseVideo"));
    auto* videoRow = new QHBoxLayout;
    videoRow->addWidget(m_video, 1);
    videoRow->addWidget(browse);
    // A row of a layout takes no buddy of its own: the label is given one.
    auto* videoLabel = new QLabel(QStringLiteral("&Video:"), this);
    videoLabel->setBuddy(m_video);
    form->addRow(videoLabel, videoRow);
    m_lengthLabel = new QLabel(QStringLiteral("No video chosen yet."), this);
    m_lengthLabel->setObjectName(QStringLiteral("VideoLength"));
    m_lengthLabel->setWordWrap(true);
    form->addRow(QStringLiteral("Length:"), m_lengthLabel);

    m_home = TeamBox(teams, "HomeTeam", this);
    m_home->setAccessibleName(QStringLiteral("Home team"));
    form->addRow(QStringLiteral("&Home team:"), m_home);
    m_guest = TeamBox(teams, "GuestTeam", this);
    m_guest->setAccessibleName(QStringLiteral("Guest team"));
    form->addRow(QStringLiteral("&Guest team:"), m_guest);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("MatchName"));
    m_name->setAccessibleName(QStringLiteral("Name"));
    form->addRow(QStringLiteral("&Name:"), m_name);
    m_date = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    m_date->setObjectName(QStringLiteral("MatchDate"));
    m_date->setAccessibleName(QStringLiteral("Date and time"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    form->addRow(QStringLiteral("&Date:"), m_date);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("MatchResult"));
    m_result->setAccessibleName(QStringLiteral("Result"));
    form->addRow(QStringLiteral("&Result:"), m_result);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    form->addRow(m_buttons);

    m_probe = new TVideoProbe(this);
    connect(m_probe, &TVideoProbe::Probed, this, &TDlgMatch::Probed);
    connect(m_probe, &TVideoProbe::Failed, this, &TDlgMatch::Failed);
    connect(browse, &QPushButton::clicked, this, &TDlgMatch::ChooseVideo);
    // Probes only when the text was changed by hand since the last probe; clearing the flag stops
    // each later loss of focus from probing the same path again.
    connect(m_video, &QLineEdit::editingFinished, this, [this] {
        if (m_video->isModified()) {
            m_video->setModified(false);
            SetVideo(m_video->text());
        }
    });
    // Typing or choosing a team refreshes the suggested name and the OK button.
    connect(m_home, &QComboBox::editTextChanged, this, [this] { UpdateName(); });
    connect(m_guest, &QComboBox::editTextChanged, this, [this] { UpdateName(); });
    // textEdited fires only for the user's typing and not for setText, so the name that UpdateName
    // writes does not count as typed.
    connect(m_name, &QLineEdit::textEdited, this, [this] {
        m_nameTyped = true;
        UpdateOk();
    });
    // This fires for the user's changes and also for Probed's, which clears the flag again after
    // it sets the date.
    connect(m_date, &QDateTimeEdit::dateTimeChanged, this, [this] { m_dateSet = true; });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The team boxes start empty, so OK starts disabled.
    UpdateOk();
}

// The order matters. Setting the team texts fires UpdateName while m_nameTyped is still false, so
// the stored name is written after them and wins. m_dateSet is set before SetVideo, so the probe's
// creation date cannot replace the stored date.
void TDlgMatch::SetFacts(const TMatchFacts& facts) {
    setWindowTitle(QStringLiteral("Edit Match"));
    m_home->setEditText(QString::fromStdString(facts.home));
    m_guest->setEditText(QString::fromStdString(facts.guest));
    m_name->setText(QString::fromStdString(facts.name));
    m_nameTyped = true;
    m_date->setDateTime(DateTimeOf(facts.dateTime));
    m_dateSet = true;
    m_result->setText(QString::fromStdString(facts.result));
    SetVideo(QString::fromStdString(facts.videoFilename));
    UpdateOk();
}

// currentText of an editable box is its edit text, so a typed team that is not in the catalogue is
// returned too. The date becomes a day count to the second.
TMatchFacts TDlgMatch::Facts() const {
    TMatchFacts facts;
    facts.videoFilename = m_video->text().trimmed().toStdString();
    facts.home = m_home->currentText().trimmed().toStdString();
    facts.guest = m_guest->currentText().trimmed().toStdString();
    facts.name = m_name->text().trimmed().toStdString();
    facts.dateTime = DayCountOf(m_date->dateTime());
    facts.result = m_result->text().trimmed().toStdString();
    return facts;
}

void TDlgMatch::ChooseVideo() {
    // The current path is offered as the starting file; an empty answer means the dialog was
    // cancelled and leaves the video as it was.
    const QString path = m_questions.OpenFileDialog(QStringLiteral("Match Video"), kVideoFilter,
                                                    QString(), m_video->text());
    if (!path.isEmpty()) {
        SetVideo(path);
    }
}

// Resets the length and the problem at once, so the previous file's result is not reported while
// the new one is probed.
void TDlgMatch::SetVideo(const QString& path) {
    m_video->setText(path);
    m_length = 0;
    m_problem.clear();
    if (path.isEmpty()) {
        m_lengthLabel->setText(QStringLiteral("No video chosen yet."));
        return;
    }
    m_lengthLabel->setText(QStringLiteral("Looking at the video..."));
    m_probe->Probe(path);
}

void TDlgMatch::Probed(double seconds, const QDateTime& created) {
    m_length = seconds;
    m_problem.clear();
    m_lengthLabel->setText(ClockText(seconds));
    // Only a valid creation date, and only while the user has not set a date, moves the date to
    // the video's local time. setDateTime fires dateTimeChanged, which sets m_dateSet; the flag is
    // cleared again so that a later video can still move the date.
    if (!m_dateSet && created.isValid()) {
        m_date->setDateTime(created.toLocalTime());
        m_dateSet = false;
    }
}

// The match can still be made, since OK depends only on the teams and not on the video.
void TDlgMatch::Failed(const QString& message) {
    m_length = 0;
    m_problem = message;
    m_lengthLabel->setText(
        QStringLiteral("The video cannot be played: %1 The match can still be made.").arg(message));
}

// Until the user types a name, the name follows the teams: "North" and "South" give "North -
// South", and two empty teams give an empty name.
void TDlgMatch::UpdateName() {
    if (!m_nameTyped) {
        const QString home = m_home->currentText().trimmed();
        const QString guest = m_guest->currentText().trimmed();
        m_name->setText(home.isEmpty() && guest.isEmpty() ? QString() : home + " - " + guest);
    }
    UpdateOk();
}

// Only the two teams are required; the name, date, result and video may stay empty.
void TDlgMatch::UpdateOk() {
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(!m_home->currentText().trimmed().isEmpty() &&
                     !m_guest->currentText().trimmed().isEmpty());
}
