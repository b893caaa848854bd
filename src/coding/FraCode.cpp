/*
 * Builds the Code page, where situations of the chosen match are tagged while its video plays. The
 * constructor lays out the match chooser, the side buttons, the rate box, the video, the code
 * buttons, the current situation's answers and note, and the situation list, and binds the page's
 * keys. Each user action goes through Run; tagging is done by m_controller and document changes by
 * the match agent, whose MatchesChanged rebuilds the page. m_rebuilding keeps the widget signals
 * fired by a rebuild from acting as user input. Activate and Deactivate take the player into mode
 * 0 and hand it back in mode 1.
 */
#include "FraCode.h"

#include "FlowLayout.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "MediaFiles.h"
#include "RtfReader.h"
#include "VideoProbe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// Player positions are fractions of a day, and dividing seconds by this converts them: 43200 s is
// position 0.5.
constexpr double kSecondsPerDay = 86400;
// One frame in seconds. MoveBy also keeps this much free at the video's end, so that a step never
// lands past the last frame.
constexpr double kFrame = 0.04;

// Uses the view's size, so the text need not end with a null character.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The answers to the question, joined as the clip list joins them; empty where none.
QString AnswersTo(const TSituation& situation, const QString& question) {
    // The first asked question with that text supplies the answers.
    for (const TQuestion* asked : situation.Questions()) {
        if (Text(asked->Text()) == question) {
            return QString::fromStdString(asked->AnswersText());
        }
    }
    return QString();
}

// The clip list's columns for a situation, with the questions answered; the match's own
// columns are the page's top row.
QStringList SituationColumns(const QStringList& questions) {
    return QStringList{QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Clip Team"),
                       QStringLiteral("Clip Type")} +
           questions + QStringList{QStringLiteral("Note")};
}

} // namespace

TFraCode::TFraCode(IRepositoryController& repository, IVelRegistry* settings,
                   std::shared_ptr<IUserQuestions> questions, TMedia media, TRun run,
                   QWidget* parent)
    : QWidget(parent), m_repository(repository), m_agent(repository.GetMatchAgent()),
      m_questions(std::move(questions)), m_media(std::move(media)), m_run(std::move(run)),
      m_controller(repository, settings) {
    setObjectName(QStringLiteral("PageCode"));
    setAccessibleName(QStringLiteral("Code"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    // The top row wraps where the page is narrow: the team names on the side buttons are
    // never cut.
    auto* topRow = new QWidget(this);
    auto* top = new TFlowLayout(topRow, 12);
    top->setContentsMargins(0, 0, 0, 0);
    auto* matchBox = new QWidget(topRow);
    auto* matchRow = new QHBoxLayout(matchBox);
    matchRow->setContentsMargins(0, 0, 0, 0);
    auto* matchLabel = new QLabel(QStringLiteral("&Match:"), this);
    m_matches = new QComboBox(this);
    m_matches->setObjectName(QStringLiteral("CodeMatch"));
    m_matches->setAccessibleName(QStringLiteral("Match"));
    // Keeps the box wide enough for 24 characters, whatever the match names are.
    m_matches->setMinimumContentsLength(24);
    matchLabel->setBuddy(m_matches);
    matchRow->addWidget(matchLabel);
    matchRow->addWidget(m_matches);
    top->addWidget(matchBox);
    m_home = new QPushButton(QStringLiteral("Home"), this);
    m_home->setObjectName(QStringLiteral("CodeHome"));
    m_guest = new QPushButton(QStringLiteral("Guest"), this);
    m_guest->setObjectName(QStringLiteral("CodeGuest"));
    // The side buttons are checkable, and clicking them does not take the keyboard focus.
    for (QPushButton* side : {m_home, m_guest}) {
        side->setCheckable(true);
        side->setFocusPolicy(Qt::NoFocus);
        top->addWidget(side);
    }
    m_rateBox = new QWidget(topRow);
    auto* rateRow = new QHBoxLayout(m_rateBox);
    rateRow->setContentsMargins(0, 0, 0, 0);
    m_rateLabel = new QLabel(QStringLiteral("&Rate:"), this);
    m_rate = new QComboBox(this);
    m_rate->setObjectName(QStringLiteral("CodeRate"));
    m_rate->setAccessibleName(QStringLiteral("Playback rate"));
    m_rate->setFocusPolicy(Qt::NoFocus);
    // Each item carries its rate as data, which Rate reads; index 1 is normal speed.
    m_rate->addItem(QStringLiteral("\u00bd\u00d7"), 0.5);
    m_rate->addItem(QStringLiteral("1\u00d7"), 1.0);
    m_rate->addItem(QStringLiteral("2\u00d7"), 2.0);
    m_rate->setCurrentIndex(1);
    m_rateLabel->setBuddy(m_rate);
    // The rate reaches the player only while the page is active and the window has given a setter;
    // otherwise Activate applies it later.
    connect(m_rate, &QComboBox::currentIndexChanged, this, [this] {
        if (m_active && m_setRate) {
            m_setRate(Rate());
        }
    });
    rateRow->addWidget(m_rateLabel);
    rateRow->addWidget(m_rate);
    m_rateBox->setVisible(false); // until the window says how to set the rate
    top->addWidget(m_rateBox);
    layout->addWidget(topRow);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter, 1);
    auto* upper = new QSplitter(Qt::Horizontal, splitter);
    auto* video = new QFrame(upper);
    video->setObjectName(QStringLiteral("CodeVideo"));
    video->setAccessibleName(QStringLiteral("Video"));
    video->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    video->setMinimumSize(320, 200);
    m_videoHolder = new QVBoxLayout(video);
    m_videoHolder->setContentsMargins(0, 0, 0, 0);
    m_problem = new QLabel(video);
    m_problem->setObjectName(QStringLiteral("CodeVideoProblem"));
    m_problem->setWordWrap(true);
    m_problem->setAlignment(Qt::AlignCenter);
    m_problem->hide();
    m_videoHolder->addWidget(m_problem);

    auto* side = new QWidget(upper);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    m_buttonPanel = new QWidget(side);
    m_buttonPanel->setObjectName(QStringLiteral("CodeButtons"));
    m_buttonPanel->setAccessibleName(QStringLiteral("Code buttons"));
    m_buttonFlow = new TFlowLayout(m_buttonPanel);
    m_buttonFlow->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_buttonPanel);
    m_addType = new QPushButton(QStringLiteral("Add Type..."), m_buttonPanel);
    m_addType->setObjectName(QStringLiteral("CodeAddType"));
    m_addType->setFocusPolicy(Qt::NoFocus);
    // Cancelling the dialog adds nothing; a confirmed name goes to the agent through Run.
    connect(m_addType, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString type = QInputDialog::getText(this, QStringLiteral("Add Type"),
                                                   QStringLiteral("Name of the situation type:"),
                                                   QLineEdit::Normal, QString(), &ok);
        if (ok) {
            Run([this, type] { m_agent->AddSituationType(type); });
        }
    });
    m_current = new QLabel(side);
    m_current->setObjectName(QStringLiteral("CodeCurrent"));
    sideLayout->addWidget(m_current);
    m_answers = new QWidget(side);
    m_answers->setObjectName(QStringLiteral("CodeAnswers"));
    // The layout installs itself on m_answers; RebuildCurrent later treats m_answers->layout() as
    // this grid.
    new QGridLayout(m_answers);
    m_answers->layout()->setContentsMargins(0, 0, 0, 0);
    sideLayout->addWidget(m_answers);
    m_note = new QPlainTextEdit(side);
    m_note->setObjectName(QStringLiteral("CodeNote"));
    m_note->setAccessibleName(QStringLiteral("Note"));
    m_note->setPlaceholderText(QStringLiteral("Note of the current situation"));
    m_note->setMaximumHeight(80);
    sideLayout->addWidget(m_note);
    sideLayout->addStretch(1);
    upper->setStretchFactor(0, 3);
    upper->setStretchFactor(1, 2);

    m_situations = new QTreeWidget(splitter);
    m_situations->setObjectName(QStringLiteral("CodeSituations"));
    m_situations->setAccessibleName(QStringLiteral("Situations of the match"));
    m_situations->setRootIsDecorated(false);
    m_situations->setHeaderLabels(SituationColumns({}));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);

    // Single shot and restarted by each change of the note, so the note is committed a second
    // after the last keystroke.
    m_noteTimer = new QTimer(this);
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(1000);
    m_probe = new TVideoProbe(this);

    // The controller counts matches from 1, with 0 for none: index 0 is match 1, and the -1 of an
    // emptied box becomes 0.
    connect(m_matches, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_rebuilding) {
            Run([this, index] { SelectMatch(index + 1); });
        }
    });
    connect(m_home, &QPushButton::clicked, this, [this] { ChooseSide(TMatchSide::Home); });
    connect(m_guest, &QPushButton::clicked, this, [this] { ChooseSide(TMatchSide::Guest); });
    connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_rebuilding) {
            m_noteTimer->start();
        }
    });
    connect(m_noteTimer, &QTimer::timeout, this, [this] { Run([this] { CommitNote(); }); });
    // Selecting a row first commits the note typed for the previous situation, then makes the
    // row's situation current and, while the page is active, moves the video to its start. During
    // rebuilds, and for a null item, nothing happens.
    connect(m_situations, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (m_rebuilding || !item) {
            return;
        }
        Run([this, item] {
            CommitNote();
            // The pointer that RebuildSituations stored with the row.
            auto* situation = static_cast<TSituation*>(item->data(0, Qt::UserRole).value<void*>());
            m_controller.SetCurrent(situation);
            if (const std::shared_ptr<IMediaController> media = m_media ? m_media() : nullptr;
                media && m_active && situation) {
                media->SetPosition(StartPosition(*situation) / kSecondsPerDay);
            }
            RebuildCurrent();
        });
    });
    // A playable video enables the code buttons; PressCode refuses to tag while they are disabled.
    connect(m_probe, &TVideoProbe::Probed, this, [this](double seconds, const QDateTime&) {
        m_videoLength = seconds;
        m_videoProblem.clear();
        m_problem->hide();
        m_buttonPanel->setEnabled(true);
    });
    // An unplayable video shows its reason in the video area, sets the length to 0 and disables
    // the code buttons.
    connect(m_probe, &TVideoProbe::Failed, this, [this](const QString& message) {
        m_videoLength = 0;
        m_videoProblem = message;
        m_problem->setText(QStringLiteral("The video cannot be played: %1").arg(message));
        m_problem->show();
        m_buttonPanel->setEnabled(false);
    });

    // H and G choose the side for tagging; with Ctrl they go to the controller's ChangeSide
    // instead.
    AddKey(QKeySequence(Qt::Key_H), [this] { ChooseSide(TMatchSide::Home); });
    AddKey(QKeySequence(Qt::Key_G), [this] { ChooseSide(TMatchSide::Guest); });
    AddKey(QKeySequence(Qt::CTRL | Qt::Key_H),
           [this] { m_controller.ChangeSide(TMatchSide::Home); });
    AddKey(QKeySequence(Qt::CTRL | Qt::Key_G),
           [this] { m_controller.ChangeSide(TMatchSide::Guest); });
    AddKey(QKeySequence(Qt::Key_I), [this] { m_controller.SetStart(Position(), m_videoLength); });
    AddKey(QKeySequence(Qt::Key_O), [this] { m_controller.SetEnd(Position(), m_videoLength); });
    AddKey(QKeySequence(Qt::SHIFT | Qt::Key_I),
           [this] { m_controller.MoveStartBack(m_videoLength); });
    AddKey(QKeySequence(Qt::SHIFT | Qt::Key_O),
           [this] { m_controller.MoveEndBack(m_videoLength); });
    AddKey(QKeySequence(Qt::Key_Delete), [this] { m_controller.Remove(); });
    // Alt+n answers the first question of the current situation that has no answer yet with
    // its n-th answer.
    for (int n = 1; n <= 9; ++n) {
        // Qt's key codes for the digits are consecutive, so Key_0 + n is the key for digit n.
        AddKey(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + n)),
               [this, n] { AnswerFirstOpenQuestion(n); });
    }
    // Moving through the video: J and L five seconds, K plays or pauses; Left and Right a
    // frame while paused (a frame of 25 per second), with Shift a second.
    AddKey(QKeySequence(Qt::Key_J), [this] { MoveBy(-5); });
    // J and L move in any mode but a stopped one; the arrow keys use pausedOnly and act only while
    // paused.
    AddKey(QKeySequence(Qt::Key_L), [this] { MoveBy(5); });
    AddKey(QKeySequence(Qt::Key_K), [this] {
        if (const std::shared_ptr<IMediaController> media = m_media ? m_media() : nullptr) {
            if (media->IsPlaying()) {
                media->Pause();
            } else {
                media->Play();
            }
        }
    });
    AddKey(QKeySequence(Qt::Key_Left), [this] { MoveBy(-kFrame, true); });
    AddKey(QKeySequence(Qt::Key_Right), [this] { MoveBy(kFrame, true); });
    AddKey(QKeySequence(Qt::SHIFT | Qt::Key_Left), [this] { MoveBy(-1, true); });
    AddKey(QKeySequence(Qt::SHIFT | Qt::Key_Right), [this] { MoveBy(1, true); });
    // [ and ] slow the video down and speed it up, within the rates offered.
    AddKey(QKeySequence(Qt::Key_BracketLeft),
           [this] { m_rate->setCurrentIndex(std::max(0, m_rate->currentIndex() - 1)); });
    // As with [, the index is clamped to the rates offered, and the index change applies the rate
    // through the box's handler.
    AddKey(QKeySequence(Qt::Key_BracketRight), [this] {
        m_rate->setCurrentIndex(std::min(m_rate->count() - 1, m_rate->currentIndex() + 1));
    });

    // Registered only once the widgets exist; MatchesChanged then builds the page for the first
    // time.
    m_agent->AddListener(this);
    MatchesChanged();
}

TFraCode::~TFraCode() {
    // Unregisters, so the agent no longer calls back into the destroyed page.
    m_agent->RemoveListener(this);
}

// Each user action passes here. When m_run is given it receives the guarded command and runs it;
// without it the command runs at once. Only ETaggingError becomes a message, and any other
// exception passes on.
void TFraCode::Run(const std::function<void()>& command) {
    // Times that make no clip are refused in the status bar: tagging goes on without a box.
    const auto guarded = [this, command] {
        try {
            command();
        } catch (const ETaggingError& error) {
            emit Message(QString::fromUtf8(error.what()));
        }
    };
    if (m_run) {
        m_run(guarded);
    } else {
        guarded();
    }
}

void TFraCode::AddKey(const QKeySequence& key, const std::function<void()>& command) {
    // The key acts only while the focus is on the page or one of its children, and its command
    // goes through Run.
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, command] { Run(command); });
}

// Moves only in mode 0 with a file that is not stopped, and with pausedOnly only while paused. The
// target is clamped at 0 and, once the length is known, at one frame before the end: with a length
// of 90 s, a position of 88 and a step of +5, the target 93 becomes 89.96.
void TFraCode::MoveBy(double seconds, bool pausedOnly) {
    const std::shared_ptr<IMediaController> media = m_media ? m_media() : nullptr;
    if (!media || media->GetMode() != 0 || media->IsStopped() ||
        (pausedOnly && !media->IsPaused())) {
        return;
    }
    double target = std::max(0.0, Position() + seconds);
    if (m_videoLength > 0) {
        target = std::min(target, m_videoLength - kFrame);
    }
    media->SetPosition(target / kSecondsPerDay);
}

// The type is found by the situation's text, and its questions are walked in catalogue order,
// skipping those the situation already answers. The first open question takes its n-th answer if
// it has that many, and otherwise nothing happens; in either case no later question is tried. With
// question A answered and B open with three answers, Alt+2 gives B its second answer and Alt+5
// does nothing.
void TFraCode::AnswerFirstOpenQuestion(int n) {
    TSituation* current = m_controller.GetCurrent();
    const TMatchStatFile* document = m_repository.GetDocument();
    if (!current || !document) {
        return;
    }
    for (const TSituationDscr* type : document->SituationFile()->Situations()) {
        if (type->Text() != current->Text()) {
            continue;
        }
        for (const TQuestionDscr* question : type->Questions()) {
            bool answered = false;
            for (const TQuestion* asked : current->Questions()) {
                answered =
                    answered || (asked->Text() == question->Text() && asked->Answers().Count() > 0);
            }
            if (answered) {
                continue;
            }
            if (n <= question->Answers().Count()) {
                m_agent->ToggleAnswer(current, Text(question->Text()),
                                      Text(question->Answers().Items(n - 1)->Text()));
            }
            return;
        }
        return;
    }
}

// Converts the player's day fraction to seconds; gives 0 without a player or in another mode.
double TFraCode::Position() const {
    const std::shared_ptr<IMediaController> media = m_media ? m_media() : nullptr;
    return media && media->GetMode() == 0 ? media->GetPosition() * kSecondsPerDay : 0;
}

void TFraCode::MatchesChanged() {
    // Keeps the chosen match valid. A number past the count, as after a removal, falls back to 0,
    // and 0 becomes 1 when matches exist: with three matches, the third chosen and one removed, 3
    // > 2 gives 0 and then 1.
    if (m_controller.GetMatch() > m_agent->GetMatchCount()) {
        m_controller.SetMatch(0);
    }
    if (m_controller.GetMatch() == 0 && m_agent->GetMatchCount() > 0) {
        m_controller.SetMatch(1);
    }
    RebuildMatches();
    RebuildButtons();
    RebuildSituations();
    RebuildCurrent();
    // The video loads only while the page is active.
    if (m_active) {
        LoadVideo();
    }
}

void TFraCode::RebuildMatches() {
    // Clearing, filling and selecting fire currentIndexChanged; the flag keeps these from calling
    // SelectMatch.
    m_rebuilding = true;
    QStringList names;
    for (int i = 1; i <= m_agent->GetMatchCount(); ++i) {
        names << QString::fromStdString(m_agent->GetMatch(i)->Name());
    }
    // Every tag comes here; a league's thousand matches are listed again only when they changed.
    bool same = names.size() == m_matches->count();
    for (int i = 0; same && i < names.size(); ++i) {
        same = m_matches->itemText(i) == names[i];
    }
    if (!same) {
        m_matches->clear();
        m_matches->addItems(names);
    }
    // Match 0 gives index -1, which shows no entry.
    m_matches->setCurrentIndex(m_controller.GetMatch() - 1);
    m_rebuilding = false;
    const TMatch* match = m_agent->GetMatch(m_controller.GetMatch());
    // Each caption ends with the key of its side; without a match the caption names only the side.
    m_home->setText(match ? QStringLiteral("Home: ") + Text(match->HomeTeam()->Text()) + " (H)"
                          : QStringLiteral("Home (H)"));
    m_guest->setText(match ? QStringLiteral("Guest: ") + Text(match->GuestTeam()->Text()) + " (G)"
                           : QStringLiteral("Guest (G)"));
    m_home->setChecked(m_controller.GetSide() == TMatchSide::Home);
    m_guest->setChecked(m_controller.GetSide() == TMatchSide::Guest);
}

void TFraCode::RebuildButtons() {
    // The hotkeys run parallel to the types and are compared with those stored on the buttons, so
    // a changed key also causes a rebuild.
    const QStringList types = m_controller.Types();
    QStringList keys;
    for (const QString& type : types) {
        keys << m_controller.Settings(type).hotkey;
    }
    const bool same = types == m_types && static_cast<int>(m_buttons.size()) == types.size() &&
                      std::equal(m_buttons.begin(), m_buttons.end(), keys.begin(),
                                 [](QPushButton* b, const QString& k) {
                                     return b->property("Hotkey").toString() == k;
                                 });
    // The buttons are recreated only when a type or a hotkey changed; otherwise only the checked
    // states below are refreshed.
    if (!same) {
        for (QPushButton* button : m_buttons) {
            delete button;
        }
        for (QShortcut* key : m_buttonKeys) {
            delete key;
        }
        m_buttons.clear();
        m_buttonKeys.clear();
        m_types = types;
        for (int i = 0; i < types.size(); ++i) {
            const QString type = types[i];
            const QString key = keys[i];
            auto* button = new QPushButton(m_buttonPanel);
            button->setObjectName(QStringLiteral("Code_%1").arg(i + 1));
            button->setProperty("Type", type);
            button->setProperty("Hotkey", key);
            button->setText(key.isEmpty() ? type : QStringLiteral("%1 (%2)").arg(type, key));
            button->setAccessibleName(type);
            button->setCheckable(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(button, &QPushButton::clicked, this, [this, type] {
                // Ctrl is read at the moment of the click: Ctrl+click calls ChangeType instead of
                // Press.
                const bool control = QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
                Run([this, type, control] { PressCode(type, control); });
            });
            connect(button, &QWidget::customContextMenuRequested, this,
                    [this, type, button](const QPoint& at) {
                        ShowButtonMenu(type, button->mapToGlobal(at));
                    });
            m_buttonFlow->addWidget(button);
            m_buttons.push_back(button);
            if (!key.isEmpty()) {
                // Each hotkey makes two shortcuts, the key and Ctrl+key. The second is told apart
                // by its text and, like Ctrl+click, takes PressCode's control branch.
                for (const QKeySequence& sequence :
                     {QKeySequence(key), QKeySequence(QStringLiteral("Ctrl+") + key)}) {
                    auto* shortcut = new QShortcut(sequence, this);
                    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
                    const bool control = sequence.toString().startsWith(QStringLiteral("Ctrl"));
                    connect(shortcut, &QShortcut::activated, this, [this, type, control] {
                        Run([this, type, control] { PressCode(type, control); });
                    });
                    m_buttonKeys.push_back(shortcut);
                }
            }
        }
    }
    // A button is checked while the controller reports its type as started.
    for (QPushButton* button : m_buttons) {
        button->setChecked(m_controller.IsStarted(button->property("Type").toString()));
    }
    // A new document has no types yet: the page offers to add them where the buttons go.
    m_buttonFlow->removeWidget(m_addType);
    m_buttonFlow->addWidget(m_addType);
}

void TFraCode::RebuildSituations() {
    // Setting the current item fires currentItemChanged; the flag keeps that from committing the
    // note or moving the video.
    m_rebuilding = true;
    m_situations->clear();
    if (const TMatch* match = m_agent->GetMatch(m_controller.GetMatch())) {
        std::vector<const TSituation*> ordered;
        for (const TSituation* situation : match->Situations()) {
            ordered.push_back(situation);
        }
        // The sort is stable, so situations with the same start keep the match's order.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](auto* a, auto* b) { return a->StartingTime() < b->StartingTime(); });
        // A column for each question answered here, in the order the answers first come.
        QStringList questions;
        for (const TSituation* situation : ordered) {
            for (const TQuestion* question : situation->Questions()) {
                const QString text = Text(question->Text());
                if (question->Answers().Count() > 0 && !questions.contains(text)) {
                    questions << text;
                }
            }
        }
        const QStringList columns = SituationColumns(questions);
        m_situations->setColumnCount(static_cast<int>(columns.size())); // fewer questions: fewer
        m_situations->setHeaderLabels(columns);
        const TSituation* current = m_controller.GetCurrent();
        for (const TSituation* situation : ordered) {
            const TTeam* team = situation->Team();
            QStringList cells{ClockText(StartPosition(*situation)),
                              ClockText(EndPosition(*situation)),
                              team ? Text(team->Text()) : QString(), Text(situation->Text())};
            for (const QString& question : questions) {
                cells << AnswersTo(*situation, question);
            }
            // The note is flattened to one line of plain text.
            cells << NotePlainText(situation->Note()).simplified();
            auto* item = new QTreeWidgetItem(m_situations, cells);
            // The situation pointer is kept in the first column's user data and cast back to a
            // mutable situation when the row is selected, because SetCurrent is given a non-const
            // one.
            item->setData(
                0, Qt::UserRole,
                QVariant::fromValue(static_cast<void*>(const_cast<TSituation*>(situation))));
            if (situation == current) {
                m_situations->setCurrentItem(item);
            }
        }
    }
    m_rebuilding = false;
}

void TFraCode::RebuildCurrent() {
    m_rebuilding = true;
    // Deletes every answer widget and layout item but keeps the grid itself for reuse.
    QLayout* old = m_answers->layout();
    while (QLayoutItem* item = old->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* grid = static_cast<QGridLayout*>(old);
    TSituation* current = m_controller.GetCurrent();
    // With no current situation the note is emptied and disabled, so nothing can be typed for it.
    if (!current) {
        m_current->setText(QStringLiteral("No current situation: press a code button to tag."));
        m_note->clear();
        m_note->setEnabled(false);
        m_rebuilding = false;
        return;
    }
    const TTeam* team = current->Team();
    m_current->setText(QStringLiteral("Current: %1%2, %3 to %4")
                           .arg(Text(current->Text()),
                                team ? QStringLiteral(" · ") + Text(team->Text()) : QString(),
                                ClockText(StartPosition(*current)),
                                ClockText(EndPosition(*current))));
    const TMatchStatFile* document = m_repository.GetDocument();
    int row = 0;
    // Only the first type with the current situation's text is used. Each of its questions is a
    // grid row, with its label in column 0 and one checkbox per answer after it.
    for (const TSituationDscr* type : document->SituationFile()->Situations()) {
        if (type->Text() != current->Text()) {
            continue;
        }
        for (const TQuestionDscr* question : type->Questions()) {
            const QString asked = Text(question->Text());
            grid->addWidget(new QLabel(asked + QLatin1Char(':'), m_answers), row, 0);
            int column = 1;
            for (const TAnswerDscr* answer : question->Answers()) {
                const QString given = Text(answer->Text());
                auto* toggle = new QCheckBox(given, m_answers);
                toggle->setObjectName(QStringLiteral("Answer_%1_%2").arg(asked, given));
                toggle->setFocusPolicy(Qt::NoFocus);
                toggle->setChecked(HasAnswer(*current, question->Text(), answer->Text()));
                // Each checkbox asks the agent to toggle its answer on the situation captured
                // here, by the question and answer texts.
                connect(toggle, &QCheckBox::clicked, this, [this, current, asked, given] {
                    Run([this, current, asked, given] {
                        m_agent->ToggleAnswer(current, asked, given);
                    });
                });
                grid->addWidget(toggle, row, column++);
            }
            ++row;
        }
        break;
    }
    m_note->setEnabled(true);
    // A note written as rich text elsewhere shows as its text; it is written back, as plain
    // text, only when the user changes it.
    const QString note = NotePlainText(current->Note());
    // A pending edit (timer running) is not overwritten, and an equal text is not set again, which
    // keeps the cursor where it is.
    if (m_note->toPlainText() != note && !m_noteTimer->isActive()) {
        m_note->setPlainText(note);
    }
    m_rebuilding = false;
}

void TFraCode::CommitNote() {
    // Nothing is pending when the timer is idle and the text is the one committed last. Before the
    // first commit the property reads as empty, so an empty note also returns here.
    if (!m_noteTimer->isActive() &&
        m_note->property("Committed").toString() == m_note->toPlainText()) {
        return;
    }
    m_noteTimer->stop();
    TSituation* current = m_controller.GetCurrent();
    // The agent is called only for a real change, so a rich-text note that reads the same is not
    // rewritten as plain text.
    if (current && NotePlainText(current->Note()) != m_note->toPlainText()) {
        m_agent->SetSituationNote(current, m_note->toPlainText());
    }
    // Remembered even when nothing was written, so that the next call returns early.
    m_note->setProperty("Committed", m_note->toPlainText());
}

void TFraCode::ChooseSide(TMatchSide side) {
    // Exactly one side button ends up checked: the one chosen.
    m_controller.SetSide(side);
    m_home->setChecked(side == TMatchSide::Home);
    m_guest->setChecked(side == TMatchSide::Guest);
}

void TFraCode::SelectMatch(int match) {
    // Reselecting the current match does nothing; for a different match the note goes to the old
    // situation before the switch.
    if (match == m_controller.GetMatch()) {
        return;
    }
    CommitNote();
    m_controller.SetMatch(match);
    MatchesChanged();
}

void TFraCode::PressCode(const QString& type, bool control) {
    // The panel is disabled while no video is set or while the video cannot be played.
    if (!m_buttonPanel->isEnabled()) {
        return;
    }
    CommitNote();
    // With Ctrl the type goes to ChangeType, and nothing is rebuilt here.
    if (control) {
        m_controller.ChangeType(type);
        return;
    }
    // Caught here rather than in Run, so the rebuilds below still run after a refused press.
    try {
        m_controller.Press(type, Position(), m_videoLength);
    } catch (const ETaggingError& error) {
        emit Message(QString::fromUtf8(error.what()));
    }
    // A start lights its button without changing the document; the current situation is new.
    RebuildButtons();
    RebuildSituations();
    RebuildCurrent();
}

void TFraCode::SetHotkey(const QString& type, const QString& key) {
    // Keys are stored trimmed and in upper case: " h " becomes "H", which then passes the holder
    // check but is refused as one of the page's keys.
    const QString upper = key.trimmed().toUpper();
    // A key that another type holds is refused, naming that type.
    const QString holder = m_controller.HotkeyHolder(upper, type);
    if (!holder.isEmpty()) {
        throw std::runtime_error(QStringLiteral("The key %1 belongs to the button \"%2\".")
                                     .arg(upper, holder)
                                     .toStdString());
    }
    // The single-letter and bracket keys bound in the constructor; a longer key is not checked
    // against them.
    static const QString reserved = QStringLiteral("HGIOJKL[]");
    if (upper.size() == 1 && reserved.contains(upper)) {
        throw std::runtime_error(
            QStringLiteral("The key %1 has another use on this page.").arg(upper).toStdString());
    }
    // Only the hotkey changes in the settings; RebuildButtons then sees the new key and rebuilds
    // the buttons and their shortcuts.
    TCodeSettings settings = m_controller.Settings(type);
    settings.hotkey = upper;
    m_controller.SetSettings(type, settings);
    RebuildButtons();
}

void TFraCode::ShowButtonMenu(const QString& type, const QPoint& at) {
    TCodeSettings settings = m_controller.Settings(type);
    QMenu menu(this);
    // Fixed and Start/Stop are two checks that both show the single flag startStop.
    QAction* fixed = menu.addAction(QStringLiteral("&Fixed"));
    fixed->setCheckable(true);
    fixed->setChecked(!settings.startStop);
    QAction* startStop = menu.addAction(QStringLiteral("&Start/Stop"));
    startStop->setCheckable(true);
    startStop->setChecked(settings.startStop);
    menu.addSeparator();
    QAction* lead = menu.addAction(QStringLiteral("&Lead (%1 s)...").arg(settings.lead));
    QAction* lag = menu.addAction(QStringLiteral("La&g (%1 s)...").arg(settings.lag));
    QAction* hotkey = menu.addAction(QStringLiteral("Set &Hotkey..."));
    // exec blocks until the user chooses; a dismissed menu gives null, and no branch runs.
    QAction* chosen = menu.exec(at);
    Run([&] {
        if (chosen == fixed || chosen == startStop) {
            settings.startStop = chosen == startStop;
            m_controller.SetSettings(type, settings);
        } else if (chosen == lead || chosen == lag) {
            bool ok = false;
            // Between 0 and 600 seconds with one decimal; cancelling keeps the setting.
            const double value = QInputDialog::getDouble(
                this, chosen == lead ? QStringLiteral("Lead") : QStringLiteral("Lag"),
                QStringLiteral("Seconds:"), chosen == lead ? settings.lead : settings.lag, 0, 600,
                1, &ok);
            if (ok) {
                (chosen == lead ? settings.lead : settings.lag) = value;
                m_controller.SetSettings(type, settings);
            }
        } else if (chosen == hotkey) {
            bool ok = false;
            const QString key = QInputDialog::getText(
                this, QStringLiteral("Set Hotkey"),
                QStringLiteral("Key of \"%1\" (a letter or digit):").arg(type), QLineEdit::Normal,
                settings.hotkey, &ok);
            if (ok) {
                SetHotkey(type, key);
            }
        }
    });
}

QString TFraCode::VideoPath() const {
    const TMatch* match = m_agent->GetMatch(m_controller.GetMatch());
    if (!match) {
        return {};
    }
    const QString path = QString::fromStdString(match->VideoFilename());
    const std::shared_ptr<IOptionsModel> options = m_repository.GetOptionsModel();
    // The stored name is looked up with the options' media folder; when FindMediaFile finds
    // nothing, the stored path is used as it is.
    return FindMediaFile(path, options ? options->GetMediaFolder() : QString()).value_or(path);
}

void TFraCode::LoadVideo() {
    const QString path = VideoPath();
    // MatchesChanged calls this after every change, and an unchanged path leaves the video where
    // it is.
    if (path == m_loadedVideo) {
        return;
    }
    m_loadedVideo = path;
    m_videoLength = 0;
    m_videoProblem.clear();
    m_problem->hide();
    // The code buttons stay off without a video; with one they are on until the probe reports a
    // failure.
    m_buttonPanel->setEnabled(!path.isEmpty());
    const std::shared_ptr<IMediaController> media = m_media ? m_media() : nullptr;
    if (path.isEmpty() || !media) {
        return;
    }
    // The probe's answer decides the length and whether the buttons stay enabled, while the player
    // loads the file.
    m_probe->Probe(path);
    media->Stop();
    media->SetMode(0);
    media->SetMediaFile(path);
    // Paused at the start: the first frame shows and the user starts playing.
    if (FileExists(path)) {
        media->Pause();
    }
}

void TFraCode::SetRateControl(std::function<void(double)> setRate) {
    m_setRate = std::move(setRate);
    // The rate box shows only when a setter is given.
    m_rateBox->setVisible(bool(m_setRate));
}

double TFraCode::Rate() const {
    return m_rate->currentData().toDouble();
}

void TFraCode::Activate() {
    m_active = true;
    if (m_setRate) {
        m_setRate(Rate());
    }
    // Cleared so that LoadVideo sets the file again, since Deactivate switched the player to mode
    // 1.
    m_loadedVideo.clear();
    MatchesChanged();
}

void TFraCode::Deactivate() {
    if (!m_active) {
        return;
    }
    // The note is committed through Run before the page gives up the player.
    Run([this] { CommitNote(); });
    m_active = false;
    if (m_setRate) {
        m_setRate(1); // the clips of the list play at normal speed
    }
    m_loadedVideo.clear();
    if (const std::shared_ptr<IMediaController> media = m_media ? m_media() : nullptr) {
        media->Stop();
        // In mode 1, Position reads 0 and MoveBy does nothing on this page.
        media->SetMode(1);
    }
}
