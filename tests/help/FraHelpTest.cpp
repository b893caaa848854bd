// The help pane with its real controller and model, on small pages in a temporary folder and
// on the pages that ship with the program, under the offscreen platform.

#include "FraHelp.h"

#include "HelpController.h"
#include "HelpFactory.h"
#include "HelpLocation.h"
#include "HelpModel.h"
#include "HelpTestSupport.h"
#include "VelUtils.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using helptest::THelpFixture;

namespace {

// Receives what the pane hands to the desktop's browser.
class TUrlCatcher final : public QObject {
    Q_OBJECT
public:
    // Registering for both schemes sends every QDesktopServices::openUrl call for https and file
    // links to the Open slot, named by string, so the test sees what the pane hands the desktop
    // and no browser starts.
    TUrlCatcher() {
        for (const char* scheme : {"https", "file"}) {
            QDesktopServices::setUrlHandler(scheme, this, "Open");
        }
    }
    // The handlers are global, so they are removed here; a later openUrl would otherwise go to an
    // object that no longer exists.
    ~TUrlCatcher() override {
        for (const char* scheme : {"https", "file"}) {
            QDesktopServices::unsetUrlHandler(scheme);
        }
    }
    // URLs in the order the pane asked the desktop to open them.
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// Each test gets a temporary help folder and a shown frame. The folder holds a Welcome page with
// three links (a help page, a web address, a page outside the folder) and four Reference pages.
// Only Create or the test itself makes the controller, so a test can first write its own index or
// stored settings. Members are destroyed in reverse order: controller, frame, then folder.
class HelpPane : public ::testing::Test {
protected:
    void SetUp() override {
        m_help.WritePage("Welcome.htm", "Welcome to Clipwise",
                         "<a href=\"Reference/Clips.htm\">Clips</a> "
                         "<a href=\"https://example.org/\">web</a> "
                         "<a href=\"../outside.htm\">outside</a>");
        QDir().mkpath(m_help.Folder() + "Reference");
        for (const char* page : {"Clips", "List", "Table", "Graph"}) {
            m_help.WritePage(std::string("Reference/") + page + ".htm",
                             std::string("The ") + page + " page");
        }
        // Pages are read once the pane has been painted.
        m_frame->show();
        // ASSERT ends the test at once if the window is never exposed, since no page would be read
        // after it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
    }
    // Each index line is one topic and a backslash separates folders, so the default gives the
    // topics Welcome and Reference\Clips.
    void Create(const std::string& index = "Welcome\nReference\\Clips\n") {
        m_help.WriteIndex(index);
        m_controller = std::make_unique<THelpController>(
            std::make_shared<THelpModel>(m_help.IndexPath()), m_frame.get());
    }
    QMenu* Menu() { return m_frame->findChild<QMenu*>("HelpMenu"); }
    QAction* Item(const char* name) { return Menu()->findChild<QAction*>(name); }
    QToolButton* Button(const char* name) { return m_frame->findChild<QToolButton*>(name); }
    QString ShownFile() { return m_frame->Browser()->source().toLocalFile(); }
    QString ShownTitle() { return m_frame->Browser()->documentTitle(); }
    // A separator gives only its object name and other items give name=text, so a whole menu
    // compares as one list, e.g. HelpItem0=Welcome then Line.
    QStringList ItemNames() {
        QStringList names;
        for (QAction* item : Menu()->actions()) {
            names << item->objectName() + (item->isSeparator() ? "" : "=" + item->text());
        }
        return names;
    }

    THelpFixture m_help;
    std::unique_ptr<THelpFrame> m_frame = std::make_unique<THelpFrame>();
    std::unique_ptr<THelpController> m_controller;
};

// No controller is made here: the frame alone carries its buttons, its browser and the caption
// Welcome.
TEST_F(HelpPane, IsBuiltWithTheNamedParts) {
    EXPECT_EQ(m_frame->objectName(), "HelpFrame");
    for (const char* name : {"btnBack", "btnForward", "btnHelpMenu", "btnClose"}) {
        ASSERT_NE(Button(name), nullptr) << name;
        EXPECT_FALSE(Button(name)->accessibleName().isEmpty()) << name;
    }
    EXPECT_EQ(Button("btnBack")->defaultAction()->objectName(), "actGoBack");
    EXPECT_EQ(Button("btnForward")->defaultAction()->objectName(), "actGoForward");
    EXPECT_EQ(Button("btnClose")->defaultAction()->objectName(), "actClose");
    EXPECT_EQ(Button("btnHelpMenu")->menu(), Menu());
    EXPECT_TRUE(Button("btnHelpMenu")->font().bold());
    EXPECT_EQ(Button("btnHelpMenu")->text(), "Welcome");
    EXPECT_EQ(m_frame->Browser()->objectName(), "WebBrowser");
    EXPECT_FALSE(m_frame->Browser()->accessibleName().isEmpty());
}

// Qt reads a single & in action text as a mnemonic marker, so the item shows it doubled while
// TopicCaption gives the topic as written. Items are numbered by position, and Line and Context
// follow the topics.
TEST_F(HelpPane, TheMenuListsTheTopicsThenLineAndContext) {
    Create("Welcome\nReference\\Clips\nWelcome\nDrills & Set Pieces\n");
    EXPECT_EQ(ItemNames(),
              (QStringList{"HelpItem0=Welcome", "HelpItem1=Reference\\Clips", "HelpItem2=Welcome",
                           "HelpItem3=Drills && Set Pieces", "Line", "Context=Context"}));
    EXPECT_EQ(m_frame->TopicCaption(), "Welcome");
    EXPECT_EQ(ShownTitle(), "Welcome to Clipwise");

    Item("HelpItem3")->trigger();
    EXPECT_EQ(m_frame->TopicCaption(), "Drills & Set Pieces") << "captions stay as written";
    Item("HelpItem2")->trigger();
    EXPECT_EQ(m_frame->TopicCaption(), "Welcome") << "a repeated topic finds the first item";
}

// With no topics the button keeps the frame's own caption and no page is loaded.
TEST_F(HelpPane, AnEmptyIndexLeavesTheFixedItemsAndNoPage) {
    Create("");
    EXPECT_EQ(ItemNames(), (QStringList{"Line", "Context=Context"}));
    EXPECT_EQ(Button("btnHelpMenu")->text(), "Welcome");
    EXPECT_TRUE(m_frame->Browser()->source().isEmpty());
}

// The index lies in a folder never made, so a page titled Help not found quotes the full path
// looked for.
TEST_F(HelpPane, AMissingIndexSaysWhereItWasLookedFor) {
    m_controller = std::make_unique<THelpController>(
        std::make_shared<THelpModel>(m_help.Folder() + "nowhere/index.txt"), m_frame.get());
    EXPECT_EQ(ItemNames(), (QStringList{"Line", "Context=Context"}));
    EXPECT_EQ(ShownTitle(), "Help not found");
    EXPECT_TRUE(m_frame->Browser()->toPlainText().contains(m_help.Folder() + "nowhere/index.txt"));
}

// Context makes the pane follow SetContext; a topic item stops that, yet the context given
// meanwhile is kept, so Context later shows Graph, not Table.
TEST_F(HelpPane, ChoosingATopicShowsItsPageAndStopsFollowingTheContext) {
    Create();
    Item("Context")->trigger();
    m_controller->SetContext("Reference\\Table");
    EXPECT_EQ(ShownTitle(), "The Table page");
    EXPECT_EQ(m_frame->TopicCaption(), "Context");

    Item("HelpItem1")->trigger();
    EXPECT_EQ(ShownFile(), m_help.Folder() + "Reference/Clips.htm");
    EXPECT_EQ(ShownTitle(), "The Clips page");
    EXPECT_EQ(m_frame->TopicCaption(), "Reference\\Clips");
    m_controller->SetContext("Reference\\Graph");
    EXPECT_EQ(ShownTitle(), "The Clips page") << "no longer following the context";

    Item("Context")->trigger();
    EXPECT_EQ(ShownTitle(), "The Graph page") << "the context set meanwhile was remembered";
}

// After Open the test expects the Table page, the context set last, not the List topic asked for
// before it.
TEST_F(HelpPane, AClosedPaneReadsItsPageWhenItOpens) {
    Create();
    Item("Context")->trigger();
    const QString before = ShownFile();
    m_controller->Close();
    m_controller->ShowTopic("Reference\\List");
    EXPECT_EQ(ShownFile(), before) << "nothing is read while closed";
    m_controller->SetContext("Reference\\Table");
    m_controller->Open();
    EXPECT_EQ(ShownTitle(), "The Table page");
    m_controller->ShowTopic("Reference\\Graph");
    EXPECT_EQ(ShownTitle(), "The Graph page");
}

// Welcome, Clips and List are visited, so two Back clicks reach the first page and the buttons'
// enabled state tracks the browser's history.
TEST_F(HelpPane, BackAndForwardFollowTheBrowsersHistory) {
    Create();
    EXPECT_FALSE(Button("btnBack")->isEnabled()) << "one page: nowhere to go back to";
    Item("HelpItem1")->trigger();
    m_controller->ShowTopic("Reference\\List");
    ASSERT_TRUE(Button("btnBack")->isEnabled());
    EXPECT_FALSE(Button("btnForward")->isEnabled());

    QTest::mouseClick(Button("btnBack"), Qt::LeftButton);
    EXPECT_EQ(ShownTitle(), "The Clips page");
    ASSERT_TRUE(Button("btnForward")->isEnabled());
    QTest::mouseClick(Button("btnBack"), Qt::LeftButton);
    EXPECT_EQ(ShownTitle(), "Welcome to Clipwise");
    EXPECT_FALSE(Button("btnBack")->isEnabled());
    m_controller->GoBack();
    EXPECT_EQ(ShownTitle(), "Welcome to Clipwise") << "no page to go to: nothing happens";

    QTest::mouseClick(Button("btnForward"), Qt::LeftButton);
    QTest::mouseClick(Button("btnForward"), Qt::LeftButton);
    EXPECT_EQ(ShownTitle(), "The List page");
    EXPECT_FALSE(Button("btnForward")->isEnabled());
}

// Link 1 is a help page and stays in the pane with nothing sent to the desktop; links 2 and 3 go
// to the desktop in that order while the pane stays on Welcome.
TEST_F(HelpPane, LinksToHelpPagesOpenInThePaneOthersOnTheDesktop) {
    TUrlCatcher desktop;
    Create();
    // The keyboard walks the links of the page: Tab to the n-th, Enter follows it. Each walk
    // starts on the page freshly read, with no link chosen yet.
    const auto follow = [this](int link) {
        m_controller->ShowTopic("Reference\\Clips");
        m_controller->ShowTopic("Welcome");
        m_frame->Browser()->setFocus();
        for (int i = 0; i < link; ++i) {
            QTest::keyClick(m_frame->Browser(), Qt::Key_Tab);
        }
        QTest::keyClick(m_frame->Browser(), Qt::Key_Return);
    };
    follow(1);
    EXPECT_EQ(ShownTitle(), "The Clips page");
    EXPECT_TRUE(desktop.opened.isEmpty());

    follow(2);
    follow(3);
    EXPECT_EQ(ShownTitle(), "Welcome to Clipwise");
    QStringList opened;
    for (const QUrl& url : desktop.opened) {
        opened << url.toString();
    }
    // The link ../outside.htm arrives as a file URL of the cleaned path one folder above the help
    // folder: resolved against the page, yet not kept in the pane.
    EXPECT_EQ(
        opened,
        (QStringList{
            "https://example.org/",
            QUrl::fromLocalFile(QDir::cleanPath(m_help.Folder() + "../outside.htm")).toString()}));
}

// The topic becomes a file name by adding .htm, and the generated page names that file.
TEST_F(HelpPane, AMissingPageSaysSo) {
    Create();
    m_controller->ShowTopic("No such topic");
    EXPECT_EQ(ShownTitle(), "Page not found");
    EXPECT_TRUE(m_frame->Browser()->toPlainText().contains("No such topic.htm"));
}

// This frame is not yet shown, unlike the fixture's. Before exposure no page is read and the
// scroll bar is off; afterwards the first page arrives later, so qWaitFor polls for its title.
// From then on the bar stays on and ShowTopic reads its page before returning.
TEST_F(HelpPane, TheFirstPageIsReadJustAfterThePaneIsFirstPainted) {
    m_help.WriteIndex("Welcome\nReference\\Clips\n");
    auto frame = std::make_unique<THelpFrame>();
    THelpController controller(std::make_shared<THelpModel>(m_help.IndexPath()), frame.get());
    EXPECT_TRUE(frame->Browser()->source().isEmpty()) << "not read before the pane is seen";
    EXPECT_EQ(frame->Browser()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff)
        << "nothing to scroll yet";
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return frame->Browser()->documentTitle() == "Welcome to Clipwise"; }));
    EXPECT_EQ(frame->Browser()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn)
        << "one width for every page";
    controller.ShowTopic("Reference\\Clips");
    EXPECT_EQ(frame->Browser()->documentTitle(), "The Clips page")
        << "once painted, pages are read at once";
}

// IsOpen stored as 0 before the controller is made means it starts hidden; the close click hides
// it again and stores 0.
TEST_F(HelpPane, CloseHidesThePaneAndRemembersIt) {
    RegistryPut(helptest::HelpKey, "IsOpen", 0);
    Create();
    EXPECT_FALSE(m_frame->IsVisible());
    m_controller->Open();
    EXPECT_TRUE(m_frame->IsVisible());
    QTest::mouseClick(Button("btnClose"), Qt::LeftButton);
    EXPECT_FALSE(m_frame->IsVisible());
    EXPECT_FALSE(m_controller->IsVisible());
    EXPECT_EQ(THelpFixture::StoredIsOpen(), 0);
}

// With the controller gone first, the menu empties and a close click reaches nothing. With the
// frame gone first, Open and ShowTopic still run and the controller reports itself not visible.
TEST_F(HelpPane, EitherSideMayGoFirst) {
    Create();
    m_controller.reset();
    EXPECT_EQ(ItemNames(), QStringList{}) << "the pane let go of its controller";
    QTest::mouseClick(Button("btnClose"), Qt::LeftButton);

    auto frame = std::make_unique<THelpFrame>();
    THelpController controller(std::make_shared<THelpModel>(m_help.IndexPath()), frame.get());
    frame.reset();
    controller.Open();
    controller.ShowTopic("Welcome");
    EXPECT_FALSE(controller.IsVisible());
}

// Uses the help folder found beside the test program. Each topic item must show an existing page
// and set the caption to the topic kept in the item's data; with context following on, each
// context must show an existing page with a title.
TEST_F(HelpPane, ShowsTheShippedHelpCopiedBesideTheProgram) {
    const QString index = FindHelpIndex(QCoreApplication::applicationDirPath());
    ASSERT_EQ(index, QCoreApplication::applicationDirPath() + "/Help/index.txt");
    THelpFactory factory(index);
    std::shared_ptr<IHelpAgent> agent = factory.CreateHelp(m_frame.get());
    EXPECT_EQ(m_frame->TopicCaption(), "Welcome");
    EXPECT_EQ(ShownTitle(), "Welcome to Clipwise");
    for (QAction* item : Menu()->actions()) {
        if (item->objectName().startsWith("HelpItem")) {
            item->trigger();
            EXPECT_NE(ShownTitle(), "Page not found") << item->text().toStdString();
            EXPECT_EQ(m_frame->TopicCaption(), item->data().toString());
        }
    }
    agent->SetFollowContext(true);
    for (const char* context :
         {"Reference\\Clips", "Reference\\List", "Reference\\Table", "Reference\\Graph"}) {
        agent->SetContext(context);
        EXPECT_NE(ShownTitle(), "Page not found") << context;
        EXPECT_FALSE(ShownTitle().isEmpty()) << context;
    }
}

} // namespace

#include "FraHelpTest.moc"
