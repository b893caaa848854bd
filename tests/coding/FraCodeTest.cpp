// The Code page with real widgets offscreen, the real match agent, real settings and the real
// test video (4 s): a new user's tags with a fixed and a start/stop code at known positions,
// answers, a note, I and O edits, a delete, the undo of each, and the saved file read back;
// hotkey clashes; a video that cannot be played.

#include "FraCode.h"
#include "RecordingRepositoryController.h"
#include "ScriptedUserQuestions.h"

#include "MatchAgent.h"
#include "MatchEdits.h"
#include "MatchStatFile.h"
#include "MediaDisplay.h"
#include "MediaFactory.h"
#include "MediaTestSupport.h"
#include "TestSupport.h"
#include "VelRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using mediatest::WaitUntil;
using testsupport::ReadFile;
using testsupport::TTempDir;

namespace {

constexpr double kSecond = 1.0 / 86400;

class FraCodeTest : public ::testing::Test {
public:
    FraCodeTest() {
        m_repository.document = &m_document;
        m_repository.undoStack = &m_stack;
        // The stack is there before the agent, as the repository controller's is.
        m_agent = std::make_shared<TMatchAgent>(&m_repository);
        m_repository.matchAgent = m_agent;
    }
    ~FraCodeTest() override {
        if (m_page) {
            m_page->Deactivate();
        }
    }

    std::string Bytes() {
        const std::string path = m_dir.File("saved.vmi");
        m_document.SaveToFile(path);
        return ReadFile(path);
    }
    // A match of the video with the types Corner and Attack, and the page showing it.
    void Open(const QString& video) {
        TMatchFacts facts;
        facts.videoFilename = video.toStdString();
        facts.home = "Lions";
        facts.guest = "Tigers";
        facts.dateTime = 45000 + 15.5 / 24;
        m_agent->NewMatch(facts);
        m_agent->AddSituationType("Corner");
        m_agent->AddSituationType("Attack");
        m_page = new TFraCode(
            m_repository, &m_settings, m_questions, [this] { return m_media; }, nullptr, &m_window);
        auto* layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_page);
        m_display = new TMediaDisplay;
        m_page->VideoHolder()->addWidget(m_display);
        m_media = TMediaFactory(nullptr).CreateControllerForView(m_display);
        m_window.resize(900, 600);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_page->Activate();
    }
    void Seek(double seconds) {
        m_media->SetPosition(seconds * kSecond);
        ASSERT_TRUE(WaitUntil([&] { return std::abs(m_page->Position() - seconds) < 0.02; }))
            << m_page->Position();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(m_page, static_cast<Qt::Key>(key), modifiers);
    }
    QStringList Columns() {
        auto* list = m_page->findChild<QTreeWidget*>(QStringLiteral("CodeSituations"));
        QStringList captions;
        for (int c = 0; c < list->columnCount(); ++c) {
            captions << list->headerItem()->text(c);
        }
        return captions;
    }
    // The rows of the situation list, in its columns.
    std::vector<QStringList> Rows() {
        std::vector<QStringList> rows;
        auto* list = m_page->findChild<QTreeWidget*>(QStringLiteral("CodeSituations"));
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = 0; c < list->columnCount(); ++c) {
                row << list->topLevelItem(i)->text(c);
            }
            rows.push_back(row);
        }
        return rows;
    }
    QPushButton* Button(const char* name) {
        return m_page->findChild<QPushButton*>(QLatin1String(name));
    }

    TTempDir m_dir;
    testsupport::TScopedUserSettings m_userSettings{m_dir.File("user.ini")};
    TVelRegistry m_settings{TVelRegistry::UserRoot,
                            QStringLiteral("Software\\Velmora\\Clipwise\\Code")};
    TMatchStatFile m_document;
    QUndoStack m_stack;
    TRecordingRepositoryController m_repository;
    std::shared_ptr<TMatchAgent> m_agent;
    std::shared_ptr<TScriptedUserQuestions> m_questions =
        std::make_shared<TScriptedUserQuestions>();
    QWidget m_window;
    TFraCode* m_page = nullptr;
    TMediaDisplay* m_display = nullptr;
    std::shared_ptr<IMediaController> m_media;
};

TEST_F(FraCodeTest, ANewUserTagsEditsAndTakesBackEverySteps) {
    const std::string empty = Bytes();
    ASSERT_NO_FATAL_FAILURE(Open(mediatest::VideoPath()));
    ASSERT_TRUE(WaitUntil([&] { return m_page->VideoLength() > 0; }));
    EXPECT_EQ(Button("Code_1")->text(), QStringLiteral("Corner (1)"));
    EXPECT_EQ(Button("Code_2")->text(), QStringLiteral("Attack (2)"));
    EXPECT_EQ(Button("CodeHome")->text(), QStringLiteral("Home: Lions (H)"));
    TCodeSettings attack = m_page->Controller().Settings(QStringLiteral("Attack"));
    EXPECT_DOUBLE_EQ(attack.lead, 5);
    attack.startStop = true;
    attack.lead = 0.5;
    attack.lag = 0.5;
    m_page->Controller().SetSettings(QStringLiteral("Attack"), attack);
    TCodeSettings corner = m_page->Controller().Settings(QStringLiteral("Corner"));
    corner.lead = 1;
    corner.lag = 0.4;
    m_page->Controller().SetSettings(QStringLiteral("Corner"), corner);
    const std::string setUp = Bytes();
    const int setUpCommands = m_stack.count();

    // A fixed code at 2.3 s: 1.3 to 2.7, kept as 1 to 3, for the home team chosen with H.
    Key(Qt::Key_H);
    ASSERT_NO_FATAL_FAILURE(Seek(2.3));
    Key(Qt::Key_1);
    EXPECT_EQ(Rows(), std::vector<QStringList>({{"00:00:01", "00:00:03", "Lions", "Corner", ""}}));
    // A start/stop code: started at 1.2 s (0.7 s, kept as 0), ended at 3.8 s (4.3 s, cut at
    // the video's end).
    Key(Qt::Key_G);
    ASSERT_NO_FATAL_FAILURE(Seek(1.2));
    Key(Qt::Key_2);
    EXPECT_TRUE(Button("Code_2")->isChecked());
    EXPECT_EQ(Rows().size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Seek(3.8));
    Key(Qt::Key_2);
    EXPECT_FALSE(Button("Code_2")->isChecked());
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0], QStringList({"00:00:00", "00:00:04", "Tigers", "Attack", ""}));
    const TSituation* tagged = m_page->Controller().GetCurrent();
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->Text(), "Attack");

    // An answer of the catalogue, toggled on the page; a note typed.
    m_agent->ToggleAnswer(m_page->Controller().GetCurrent(), "Outcome", "Goal");
    auto* goal = m_page->findChild<QCheckBox*>(QStringLiteral("Answer_Outcome_Goal"));
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(goal->isChecked());
    goal->click();
    EXPECT_FALSE(HasAnswer(*tagged, "Outcome", "Goal"));
    goal = m_page->findChild<QCheckBox*>(QStringLiteral("Answer_Outcome_Goal"));
    goal->click();
    // Alt+2 answers the first open question with its second answer: Zone, Right.
    m_agent->AddCatalogueEntry(m_document.SituationFile()->Situations().Items(1), "Zone");
    TQuestionDscr* zone = m_document.SituationFile()->Situations().Items(1)->Questions().Items(1);
    m_agent->AddCatalogueEntry(zone, "Left");
    m_agent->AddCatalogueEntry(zone, "Right");
    Key(Qt::Key_2, Qt::AltModifier);
    EXPECT_TRUE(HasAnswer(*tagged, "Zone", "Right"));
    Key(Qt::Key_2, Qt::AltModifier); // no open question left
    EXPECT_TRUE(HasAnswer(*tagged, "Zone", "Right"));
    m_stack.undo();
    EXPECT_FALSE(HasAnswer(*tagged, "Zone", "Right"));
    auto* note = m_page->findChild<QPlainTextEdit*>(QStringLiteral("CodeNote"));
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("Fast break"));
    m_page->setFocus();
    ASSERT_TRUE(WaitUntil([&] { return tagged->Note() == "Fast break"; }));
    // The clip list's columns, a question's answers in a column of its own.
    EXPECT_EQ(Columns(), QStringList({"From", "To", "Clip Team", "Clip Type", "Outcome", "Note"}));
    EXPECT_EQ(Rows()[0].mid(4), QStringList({"Goal", "Fast break"}));
    EXPECT_EQ(Rows()[1].mid(4), QStringList({"", ""}));

    // I and O at 0.6 s and 2.2 s: 0 to 3; Shift+O one second back: 0 to 2.
    ASSERT_NO_FATAL_FAILURE(Seek(0.6));
    Key(Qt::Key_I);
    ASSERT_NO_FATAL_FAILURE(Seek(2.2));
    Key(Qt::Key_O);
    EXPECT_EQ(Rows()[0].mid(0, 2), QStringList({"00:00:00", "00:00:03"}));
    Key(Qt::Key_O, Qt::ShiftModifier);
    EXPECT_EQ(Rows()[0].mid(0, 2), QStringList({"00:00:00", "00:00:02"}));
    // An end not after the start is refused in the status bar and changes nothing.
    QStringList messages;
    QObject::connect(m_page, &TFraCode::Message, [&](const QString& text) { messages << text; });
    Key(Qt::Key_O, Qt::ShiftModifier);
    Key(Qt::Key_O, Qt::ShiftModifier);
    EXPECT_EQ(Rows()[0].mid(0, 2), QStringList({"00:00:00", "00:00:01"}));
    EXPECT_EQ(messages, QStringList({"The clip's end is not after its start."}));
    // Ctrl+1 makes it a corner, Ctrl+H the home team's.
    Key(Qt::Key_1, Qt::ControlModifier);
    Key(Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(Rows()[0].mid(2, 2), QStringList({"Lions", "Corner"}));
    const std::string tagging = Bytes();

    // Right steps a frame while paused, Shift+Left a second back, J five seconds (not before
    // the start).
    ASSERT_TRUE(m_media->IsPaused());
    ASSERT_NO_FATAL_FAILURE(Seek(2));
    Key(Qt::Key_Right);
    ASSERT_TRUE(WaitUntil([&] { return std::abs(m_page->Position() - 2.04) < 0.01; }));
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return std::abs(m_page->Position() - 1.04) < 0.01; }));
    Key(Qt::Key_J);
    ASSERT_TRUE(WaitUntil([&] { return m_page->Position() < 0.01; }));

    // Saved and read back: the same bytes.
    TMatchStatFile reloaded;
    reloaded.LoadFromFile(m_dir.File("saved.vmi"));
    const std::string again = m_dir.File("again.vmi");
    reloaded.SaveToFile(again);
    EXPECT_EQ(ReadFile(again), tagging);

    Key(Qt::Key_Delete);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(m_page->Controller().GetCurrent(), nullptr);
    m_stack.undo();
    EXPECT_EQ(Bytes(), tagging);
    // Every step undone, one by one, gives back the match without situations.
    while (m_stack.index() > setUpCommands) {
        m_stack.undo();
    }
    EXPECT_EQ(Bytes(), setUp);
    EXPECT_TRUE(Rows().empty());
    while (m_stack.canUndo()) {
        m_stack.undo();
    }
    EXPECT_EQ(Bytes(), empty);
}

TEST_F(FraCodeTest, AHotkeyThatAnotherButtonHoldsIsRefusedNamingIt) {
    ASSERT_NO_FATAL_FAILURE(Open(mediatest::VideoPath()));
    const std::pair<const char*, const char*> cases[] = {
        {"2", "The key 2 belongs to the button \"Attack\"."},
        {"h", "The key H has another use on this page."},
        {"]", "The key ] has another use on this page."},
        {"9", ""}, // free: taken
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        std::string error;
        try {
            m_page->SetHotkey(QStringLiteral("Corner"), QString::fromLatin1(key));
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, expected);
    }
    EXPECT_EQ(Button("Code_1")->text(), QStringLiteral("Corner (9)"));
    // The new key tags; the old one no longer does. Kept in the settings store.
    ASSERT_TRUE(WaitUntil([&] { return m_page->VideoLength() > 0; }));
    ASSERT_NO_FATAL_FAILURE(Seek(2));
    Key(Qt::Key_1);
    EXPECT_TRUE(Rows().empty());
    Key(Qt::Key_9);
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(m_settings.ReadString(QStringLiteral("Type_Corner_Hotkey"), {}), QStringLiteral("9"));
}

// A note written as rich text by another program shows as its text, in the list and in the
// note box, and stays as it was written unless the user changes it.
TEST_F(FraCodeTest, ARichTextNoteShowsAsItsTextAndIsKeptUntilChanged) {
    ASSERT_NO_FATAL_FAILURE(Open(mediatest::VideoPath()));
    ASSERT_TRUE(WaitUntil([&] { return m_page->VideoLength() > 0; }));
    ASSERT_NO_FATAL_FAILURE(Seek(2));
    Key(Qt::Key_1);
    TSituation* tagged = m_page->Controller().GetCurrent();
    ASSERT_NE(tagged, nullptr);
    const QString rich = QStringLiteral("{\\rtf1\\ansi Keeper {\\b off} his line\\par}");
    m_agent->SetSituationNote(tagged, rich);
    const std::string written = Bytes();
    EXPECT_EQ(Rows().at(0).back(), QStringLiteral("Keeper off his line"));
    auto* note = m_page->findChild<QPlainTextEdit*>(QStringLiteral("CodeNote"));
    EXPECT_EQ(note->toPlainText(), QStringLiteral("Keeper off his line"));
    m_page->Deactivate(); // which commits a note being typed
    m_page->Activate();
    EXPECT_EQ(Bytes(), written);
    note->setPlainText(QStringLiteral("Keeper off his line, twice"));
    m_page->Deactivate();
    EXPECT_EQ(tagged->Note(), "Keeper off his line, twice");
}

// Code buttons and the side buttons with the team names wrap into more rows at a narrow width
// instead of cutting their captions.
TEST_F(FraCodeTest, AtANarrowWidthEveryButtonShowsItsWholeCaption) {
    ASSERT_NO_FATAL_FAILURE(Open(mediatest::VideoPath()));
    for (const char* type : {"Counter attack on the left wing", "Free kick", "Penalty kick",
                             "Throw-in in our half", "Goal kick", "Offside"}) {
        m_agent->AddSituationType(QString::fromLatin1(type));
    }
    m_page->SetRateControl([](double) {});
    m_window.resize(640, 600);
    QApplication::processEvents();
    int shown = 0;
    for (QPushButton* button : m_page->findChildren<QPushButton*>()) {
        if (!button->isVisible()) {
            continue;
        }
        SCOPED_TRACE(button->text().toStdString());
        ++shown;
        EXPECT_GE(button->width(), button->sizeHint().width());
        const QRect where(button->mapTo(m_page, QPoint(0, 0)), button->size());
        EXPECT_TRUE(m_page->rect().contains(where));
    }
    EXPECT_GE(shown, 11); // eight types, Add Type..., Home and Guest
}

TEST_F(FraCodeTest, BracketsSlowTheVideoDownAndSpeedItUpAndTheClipsPlayAtNormalSpeedAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(mediatest::VideoPath()));
    auto* rate = m_page->findChild<QComboBox*>(QStringLiteral("CodeRate"));
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->isVisible()); // nothing to set the rate with yet
    m_page->SetRateControl([this](double value) { m_display->SetRate(value); });
    EXPECT_TRUE(rate->isVisible());
    const std::pair<int, double> steps[] = {{Qt::Key_BracketRight, 2},
                                            {Qt::Key_BracketRight, 2},
                                            {Qt::Key_BracketLeft, 1},
                                            {Qt::Key_BracketLeft, 0.5},
                                            {Qt::Key_BracketLeft, 0.5}};
    for (const auto& [key, expected] : steps) {
        Key(key);
        EXPECT_DOUBLE_EQ(m_page->Rate(), expected);
        EXPECT_DOUBLE_EQ(m_display->Rate(), expected);
    }
    m_page->Deactivate();
    EXPECT_DOUBLE_EQ(m_display->Rate(), 1);
    m_page->Activate();
    EXPECT_DOUBLE_EQ(m_display->Rate(), 0.5);
}

TEST_F(FraCodeTest, AVideoThatCannotBePlayedDisablesTheCodeButtonsAndSaysWhy) {
    const std::string notAVideo = m_dir.File("notes.mp4");
    testsupport::WriteFile(notAVideo, "not a video at all");
    ASSERT_NO_FATAL_FAILURE(Open(QString::fromStdString(notAVideo)));
    ASSERT_TRUE(WaitUntil([&] { return !m_page->VideoProblem().isEmpty(); }));
    auto* problem = m_page->findChild<QLabel*>(QStringLiteral("CodeVideoProblem"));
    EXPECT_TRUE(problem->isVisible());
    EXPECT_TRUE(problem->text().startsWith(QStringLiteral("The video cannot be played: ")));
    EXPECT_FALSE(m_page->findChild<QWidget*>(QStringLiteral("CodeButtons"))->isEnabled());
    Key(Qt::Key_1);
    EXPECT_TRUE(Rows().empty());
}

} // namespace
