// The real message boxes and file dialogs, driven as a user would drive them.

#include "QtUserQuestions.h"

#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::WhenModal;

// The modal window as a T; anything else is a failure, closed so that the test goes on.
template <class T> T* Expected(QWidget* modal) {
    auto* window = qobject_cast<T*>(modal);
    if (!window) {
        ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
        // Rejecting ends the dialog's modal loop, so the call under test returns and the remaining
        // expectations still run; a modal window that is not a QDialog is not closed here.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->reject();
        }
    }
    return window;
}

// Each case names the buttons asked for, the buttons and title the box must show, and how the user
// answers. Escape gives a different answer per button set: with YesNoCancel it answers Cancel,
// with YesNo and YesNoNoToAll it answers No, and with Ok alone it answers Ok.
TEST(QtUserQuestions, QuestionsShowTheirTextAndButtons) {
    struct TCase {
        TQuestionKind kind;
        TQuestionButtons buttons;
        QMessageBox::StandardButtons shown;
        QString title;
        // A button to click, or none to press Escape.
        QMessageBox::StandardButton click;
        TQuestionAnswer answer;
    };
    const TCase cases[] = {
        {TQuestionKind::Confirmation, TQuestionButtons::YesNoCancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, "Confirm", QMessageBox::No,
         TQuestionAnswer::No},
        {TQuestionKind::Confirmation, TQuestionButtons::YesNoCancel,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, "Confirm", QMessageBox::NoButton,
         TQuestionAnswer::Cancel},
        {TQuestionKind::Warning, TQuestionButtons::YesNo, QMessageBox::Yes | QMessageBox::No,
         "Warning", QMessageBox::Yes, TQuestionAnswer::Yes},
        {TQuestionKind::Confirmation, TQuestionButtons::YesNo, QMessageBox::Yes | QMessageBox::No,
         "Confirm", QMessageBox::NoButton, TQuestionAnswer::No},
        {TQuestionKind::Information, TQuestionButtons::Ok, QMessageBox::Ok, "Information",
         QMessageBox::NoButton, TQuestionAnswer::Ok},
        {TQuestionKind::Confirmation, TQuestionButtons::YesNoNoToAll,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll, "Confirm", QMessageBox::NoToAll,
         TQuestionAnswer::NoToAll},
        {TQuestionKind::Confirmation, TQuestionButtons::YesNoNoToAll,
         QMessageBox::Yes | QMessageBox::No | QMessageBox::NoToAll, "Confirm",
         QMessageBox::NoButton, TQuestionAnswer::No},
    };
    // The line breaks and quotes must reach the box unchanged, because the expectation below
    // compares the shown text exactly.
    const QString text = QStringLiteral("First line\n\r\n\rSecond \"line\"");
    for (const TCase& c : cases) {
        QString shownText;
        QString shownTitle;
        QMessageBox::StandardButtons shownButtons;
        // The handler receives the modal window that Ask opens. It records what the box shows
        // before answering, so the expectations can run after Ask has returned.
        WhenModal([&](QWidget* modal) {
            auto* box = Expected<QMessageBox>(modal);
            if (!box) {
                return;
            }
            shownText = box->text();
            shownTitle = box->windowTitle();
            shownButtons = box->standardButtons();
            // NoButton in a case means the user dismisses the box with the keyboard instead of
            // clicking.
            if (c.click == QMessageBox::NoButton) {
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                box->button(c.click)->click();
            }
        });
        // Ask blocks in the box's modal loop until the handler answers, so the recorded text,
        // title and buttons are filled in by the time the expectations below run.
        EXPECT_EQ(TQtUserQuestions().Ask(c.kind, text, c.buttons), c.answer);
        EXPECT_EQ(shownText, text);
        EXPECT_EQ(shownTitle, c.title);
        EXPECT_EQ(shownButtons, c.shown);
    }
}

// The dialog is driven as a user would drive it. Each expectation checks that the filter string,
// default extension and title reach the dialog, and that the answer is the chosen path, or empty
// when the dialog is cancelled.
TEST(QtUserQuestions, FileDialogsAnswerTheChosenFileOrNothing) {
    testsupport::TTempDir dir;
    const QString folder = QString::fromStdString(dir.Path());
    // The file must exist so that accepting the open dialog with it preselected succeeds.
    testsupport::WriteFile(dir.File("cup.vmi"), "x");

    QStringList filters;
    QString suffix;
    QString title;
    WhenModal([&](QWidget* modal) {
        auto* dialog = Expected<QFileDialog>(modal);
        if (!dialog) {
            return;
        }
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->accept();
    });
    // The filter string alternates a description and its pattern, separated by '|'. The second
    // description's own "(*mch)" is expected back as "(*.mch)", because the shown filter is
    // rebuilt from the pattern field.
    const QString filter =
        QStringLiteral("Velmora Media Index files (*.vmi)|*.vmi|Velmora Match files (*mch)|*.mch");
    // The last argument preselects a file. Accepting without touching it answers that same path.
    EXPECT_EQ(TQtUserQuestions().OpenFileDialog("Open Velmora Media Index", filter, "vmi",
                                                folder + "/cup.vmi"),
              folder + "/cup.vmi");
    EXPECT_EQ(title, "Open Velmora Media Index");
    EXPECT_EQ(filters,
              QStringList({"Velmora Media Index files (*.vmi)", "Velmora Match files (*.mch)"}));
    EXPECT_EQ(suffix, "vmi");

    // A name typed without extension gets the default one.
    WhenModal([&](QWidget* modal) {
        auto* dialog = Expected<QFileDialog>(modal);
        if (!dialog) {
            return;
        }
        // The name carries no extension; the default suffix "vmi" turns it into new.vmi.
        dialog->selectFile(folder + "/new");
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(TQtUserQuestions().SaveFileDialog("Save Velmora Media Index", filter, "vmi", ""),
              folder + "/new.vmi");

    // ... that of the kind of file chosen, where it names one extension.
    const QString kinds = QStringLiteral("WebM video (*.webm)|*.webm|MP4 video (*.mp4)|*.mp4");
    // The type box starts on its first entry, WebM. Kind 1 presses Down once to reach MP4; kind 0
    // goes Down and back Up, so both cases pass through a user's choice, not only the default.
    // Each case must save with its kind's extension rather than the default "webm".
    for (const auto& [kind, saved] : {std::pair{1, "/reel.mp4"}, std::pair{0, "/reel.webm"}}) {
        WhenModal([&, kind = kind](QWidget* modal) {
            auto* dialog = Expected<QFileDialog>(modal);
            // The type box is found by its object name; if there is no such box, the test fails
            // instead of guessing.
            auto* kindBox = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
            if (!kindBox) {
                ADD_FAILURE() << "no file type box";
                return;
            }
            // As the user picks it: the keys choose, where setting the index would not.
            QTest::keyClick(kindBox, Qt::Key_Down);
            if (kind == 0) {
                QTest::keyClick(kindBox, Qt::Key_Up);
            }
            dialog->selectFile(folder + "/reel");
            static_cast<QDialog*>(dialog)->accept();
        });
        // Comparing std::string values makes a mismatch print as readable text.
        EXPECT_EQ(TQtUserQuestions().SaveFileDialog("Export", kinds, "webm", "").toStdString(),
                  (folder + saved).toStdString());
    }

    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // Even with an empty title, filter and extension, a cancelled open dialog answers an empty
    // string.
    EXPECT_EQ(TQtUserQuestions().OpenFileDialog("", "", "", folder + "/cup.vmi"), "");
}

// The dialog must open in the given start folder and offer only folders; the answer is the folder
// the user selects.
TEST(QtUserQuestions, FolderDialogOffersFoldersFromTheStartFolder) {
    testsupport::TTempDir dir;
    const QString folder = QString::fromStdString(dir.Path());
    QDir(folder).mkpath(QStringLiteral("clips"));

    QString title;
    QString shownFolder;
    bool foldersOnly = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = Expected<QFileDialog>(modal);
        if (!dialog) {
            return;
        }
        title = dialog->windowTitle();
        shownFolder = dialog->directory().absolutePath();
        // Both must hold: Directory mode alone would still list files next to folders.
        foldersOnly = dialog->fileMode() == QFileDialog::Directory &&
                      dialog->testOption(QFileDialog::ShowDirsOnly);
        dialog->selectFile(folder + "/clips");
        static_cast<QDialog*>(dialog)->accept();
    });
    EXPECT_EQ(TQtUserQuestions().FolderDialog("Media Folder", folder), folder + "/clips");
    EXPECT_EQ(title, "Media Folder");
    EXPECT_EQ(shownFolder, folder);
    EXPECT_TRUE(foldersOnly);

    WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    // An empty start folder is accepted, and cancelling answers an empty path.
    EXPECT_EQ(TQtUserQuestions().FolderDialog("Media Folder", ""), "");
}

TEST(QtUserQuestions, NameFiltersFromDescriptionsAndPatterns) {
    // The description's own "(*.vmi)" is not doubled; it is replaced by the pattern field in
    // parentheses.
    EXPECT_EQ(TQtUserQuestions::NameFilters("Velmora Media Index files (*.vmi)|*.vmi|"
                                            "Velmora Match files (*mch)|*.mch"),
              "Velmora Media Index files (*.vmi);;Velmora Match files (*.mch)");
    // Several patterns joined by ';' become one space-separated list in parentheses after the
    // description.
    EXPECT_EQ(TQtUserQuestions::NameFilters("Videos|*.avi;*.mp4"), "Videos (*.avi *.mp4)");
    // No filter string gives no name filters at all.
    EXPECT_EQ(TQtUserQuestions::NameFilters(""), "");
}

} // namespace
