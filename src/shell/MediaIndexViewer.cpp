/*
 * Builds the program's object graph and runs it: the backend check, the wiring of factories into a
 * repository controller, the splash, the start-up document and the event loop. TStartUpQuestions
 * sits between every part and the real questions so that any dialog first hides the splash, and
 * TDeferredOptionsView postpones the Options dialog. Dialogs made through the about and options
 * factories are owned by the viewer's dialog list, and the form is taken from the view factory
 * once the controller exists. The application object serves the start-up questions for the whole
 * run and none afterwards.
 */
#include "MediaIndexViewer.h"

#include "AboutFactory.h"
#include "AboutModelFactory.h"
#include "AboutTexts.h"
#include "AboutViewFactory.h"
#include "ClipwiseApplication.h"
#include "DlgAbout.h"
#include "DlgOptions.h"
#include "FirstPaintProbe.h"
#include "FrmMediaIndex.h"
#include "HelpFactory.h"
#include "HelpLocation.h"
#include "HistoryFactory.h"
#include "MatchAgent.h"
#include "MediaBackend.h"
#include "MediaFactory.h"
#include "OptionsFactory.h"
#include "PresentationAgent.h"
#include "ProductFacts.h"
#include "QtBusyCursor.h"
#include "QueryDefinitionCoordinatorFactory.h"
#include "QueryDefinitionFactory.h"
#include "QueryFactory.h"
#include "QueryResultCoordinatorFactory.h"
#include "QueryResultFactory.h"
#include "QueryViewFormFactory.h"
#include "RepositoryFactory.h"
#include "SplashForm.h"

#include <QFileInfo>
#include <QPointer>

#include <cstdio>
#include <functional>

namespace {

const char* const kNoticeYears = "2003-2007";

// Hides the splash before anything is asked, so that no question waits behind it.
class TStartUpQuestions final : public IUserQuestions {
public:
    explicit TStartUpQuestions(std::shared_ptr<IUserQuestions> inner) : m_inner(std::move(inner)) {}
    void SetSplash(QWidget* splash) { m_splash = splash; }

    TQuestionAnswer Ask(TQuestionKind kind, const QString& text,
                        TQuestionButtons buttons) override {
        HideSplash();
        return m_inner->Ask(kind, text, buttons);
    }
    QString OpenFileDialog(const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& fileName) override {
        HideSplash();
        return m_inner->OpenFileDialog(title, filter, defaultExtension, fileName);
    }
    QString SaveFileDialog(const QString& title, const QString& filter,
                           const QString& defaultExtension, const QString& fileName) override {
        HideSplash();
        return m_inner->SaveFileDialog(title, filter, defaultExtension, fileName);
    }
    QString FolderDialog(const QString& title, const QString& startFolder) override {
        HideSplash();
        return m_inner->FolderDialog(title, startFolder);
    }

private:
    void HideSplash() {
        if (m_splash) {
            m_splash->hide();
        }
    }

    std::shared_ptr<IUserQuestions> m_inner;
    // A QPointer clears itself when the splash widget is destroyed at the end of its block, so
    // questions asked later hide nothing and touch no dead widget.
    QPointer<QWidget> m_splash;
};

// The Options dialog is made when it is first opened: made at start-up, it would cost about
// as much as the window's tool bars.
class TDeferredOptionsView final : public IOptionsView {
public:
    explicit TDeferredOptionsView(std::function<IOptionsView*()> make) : m_make(std::move(make)) {}

    int ShowModal() override { return View().ShowModal(); }
    void SetModel(std::shared_ptr<IOptionsModel> model) override {
        View().SetModel(std::move(model));
    }

private:
    // The view is not owned here: the factory passed in by the viewer stores the dialog in
    // m_dialogs and hands back a raw pointer, made once.
    IOptionsView& View() {
        if (!m_view) {
            m_view = m_make();
        }
        return *m_view;
    }

    std::function<IOptionsView*()> m_make;
    IOptionsView* m_view = nullptr;
};

} // namespace

QStringList WithOpenSwitch(QStringList arguments) {
    if (arguments.size() >= 2 &&
        !arguments[1].startsWith(QLatin1String("-O"), Qt::CaseInsensitive) &&
        QFileInfo(arguments[1]).isFile()) {
        arguments[1] = QStringLiteral("-O") + QFileInfo(arguments[1]).absoluteFilePath();
    }
    return arguments;
}

TMediaIndexViewer::TMediaIndexViewer(std::shared_ptr<IUserQuestions> questions,
                                     QStringList arguments, const QString& programFolder)
    : m_questions(std::move(questions)) {
    // Each coordinator factory takes the factories it builds on, so those are made before it.
    auto definitionFactory = std::make_shared<TQueryDefinitionFactory>();
    auto definitionCoordinatorFactory =
        std::make_shared<TQueryDefinitionCoordinatorFactory>(definitionFactory);
    auto resultFactory = std::make_shared<TQueryResultFactory>();
    auto mediaFactory = std::make_shared<TMediaFactory>(m_questions);
    auto resultCoordinatorFactory =
        std::make_shared<TQueryResultCoordinatorFactory>(resultFactory, mediaFactory);
    auto helpFactory = std::make_shared<THelpFactory>(FindHelpIndex(programFolder));
    auto historyFactory = std::make_shared<THistoryFactory>(m_questions);
    // Each call of this callback replaces m_optionsView with a new deferred view; any dialog that
    // an earlier view made stays in m_dialogs.
    auto optionsFactory = std::make_shared<TOptionsFactory>(
        [this] {
            m_optionsView = std::make_unique<TDeferredOptionsView>([this] {
                auto dialog = std::make_unique<TOptionsDialog>(m_questions);
                IOptionsView* view = dialog.get();
                m_dialogs.push_back(std::move(dialog));
                return view;
            });
            return m_optionsView.get();
        },
        programFolder);
    auto viewFactory = std::make_shared<TQueryViewFormFactory>();
    auto queryFactory = std::make_shared<TQueryFactory>(
        viewFactory, helpFactory, resultCoordinatorFactory, definitionCoordinatorFactory);
    auto aboutModelFactory = std::make_shared<TAboutModelFactory>(
        QLatin1String(kProductName), QLatin1String(kProductVersion), QString(), AboutReleaseDate(),
        QLatin1String(kNoticeYears));
    // The dialog goes into m_dialogs, which owns it, and the about factory only gets the raw
    // interface pointer.
    auto aboutViewFactory = std::make_shared<TAboutViewFactory>([this] {
        auto dialog = std::make_unique<TAboutDialog>();
        IAboutView* view = dialog.get();
        m_dialogs.push_back(std::move(dialog));
        return view;
    });
    auto aboutFactory = std::make_shared<TAboutFactory>(aboutModelFactory, aboutViewFactory);
    // The two presentation agents share the clips on their way into a presentation.
    auto clipTray = std::make_shared<TClipTray>();
    auto repositoryFactory = std::make_shared<TRepositoryFactory>(
        aboutFactory, historyFactory, optionsFactory, queryFactory,
        std::make_shared<TPresentationFactory>(clipTray),
        std::make_shared<TAddClipToPresentationFactory>(clipTray),
        std::make_shared<TMatchFactory>(), m_questions, std::make_shared<TQtBusyCursor>(),
        WithOpenSwitch(std::move(arguments)));

    // The form is taken only after the controller is created, and m_form owns it from here on. If
    // the view factory has no form, m_form stays empty and gets no questions.
    m_repositoryController = repositoryFactory->CreateController();
    m_form.reset(viewFactory->LastForm());
    if (m_form) {
        m_form->SetUserQuestions(m_questions);
    }
}

// The explicit resets fix the order whatever the member order is: the controller first, then the
// form, then the dialogs, then the deferred Options view, which holds only a pointer into the
// dialogs.
TMediaIndexViewer::~TMediaIndexViewer() {
    m_repositoryController.reset();
    m_form.reset();
    m_dialogs.clear();
    m_optionsView.reset();
}

void TMediaIndexViewer::OpenStartUpDocument() {
    try {
        // Changes that a crash left unsaved come before any document.
        if (!m_repositoryController->OfferRecovery() &&
            !m_repositoryController->OpenFromCommandLine()) {
            // This is reached only when no recovery was taken and the command line opened nothing.
            m_repositoryController->OpenLastOrNew();
        }
    } catch (const std::exception& error) {
        // A document that fails to load would fail at every start: say why, and go on with
        // a new one, so that the user can open another.
        RunCommand([&] {
            // m_questions is the start-up wrapper, so the splash hides before this warning shows.
            m_questions->Ask(TQuestionKind::Warning, QString::fromUtf8(error.what()),
                             TQuestionButtons::Ok);
        });
        RunCommand([this] { m_repositoryController->NewDocument(); });
    }
}

int RunMediaIndexViewer(std::shared_ptr<IUserQuestions> questions) {
    // Qt Multimedia ends the process at the first player it cannot back: ask first.
    const TMediaBackendCheck backend = CheckMediaBackend();
    // The message goes both to standard error and to a dialog, and the run ends with status 1
    // before any window exists.
    if (!backend.usable) {
        std::fprintf(stderr, "clipwise: %s\n", backend.message.toLocal8Bit().constData());
        questions->Ask(TQuestionKind::Warning, backend.message, TQuestionButtons::Ok);
        return 1;
    }
    // If the application is not a TClipwiseApplication, qobject_cast gives null and handOver then
    // does nothing.
    auto* app = qobject_cast<TClipwiseApplication*>(QCoreApplication::instance());
    auto handOver = [app](IUserQuestions* to) {
        if (app) {
            app->SetUserQuestions(to);
        }
    };
    // The window system knows the program by its desktop entry. No display name is set: the
    // platform would append it to every window title, the main window's and the dialogs'.
    QGuiApplication::setDesktopFileName(QStringLiteral("clipwise"));
    auto startUp = std::make_shared<TStartUpQuestions>(questions);
    handOver(startUp.get());

    int status = 0;
    {
        std::unique_ptr<TMediaIndexViewer> viewer;
        try {
            // If wiring fails, the unwrapped questions show the error, because no splash exists
            // yet, and the application is left with no questions before status 1 is returned.
            viewer = std::make_unique<TMediaIndexViewer>(startUp, QCoreApplication::arguments(),
                                                         QCoreApplication::applicationDirPath());
        } catch (const std::exception& error) {
            questions->Ask(TQuestionKind::Warning, QString::fromUtf8(error.what()),
                           TQuestionButtons::Ok);
            handOver(nullptr);
            return 1;
        }
        {
            // The splash lives only in this block: it is registered with the start-up questions,
            // painted at once, and destroyed once the start-up document is open, before the window
            // is shown.
            TSplashForm splash(
                QLatin1String(kProductName),
                QStringLiteral("Copyright \u00A9 %1 Velmora").arg(QLatin1String(kNoticeYears)));
            startUp->SetSplash(&splash);
            splash.PaintNow();
            viewer->OpenStartUpDocument();
        }
        WatchFirstPaint(viewer->Form());
        viewer->Form()->ShowAsStored();
        // The event loop runs inside the block, so the viewer is destroyed after it ends while the
        // application still holds the start-up questions; they are handed back only afterwards.
        status = QCoreApplication::exec();
    }
    handOver(nullptr);
    return status;
}
