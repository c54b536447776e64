/*
 * Checks the application access functions on the test program's one shared application: the
 * assertion when none exists yet, the plugin folder added to Qt's library paths, the main widget
 * that status texts and the application icon follow, and nested wait cursors; mode names and hints
 * read from the configuration come last. The death test must run before anything creates the
 * application. ScopedMainWidget puts the earlier main widget back, so no later test meets a window
 * that is already destroyed.
 */
#include "app/Main/QApplicationAccess.h"

#include "ApplicationTestSupport.h"
#include "app/Core/ModusInfo.h"
#include "app/Main/MainWindowInterface.h"
#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QStatusBar>


namespace {

// Runs first (death tests do), before any test has made the application.
TEST(QApplicationAccessDeathTest, AskingForTheApplicationBeforeItExistsStops) {
    // Asking before any application exists trips an assertion whose message contains "failed
    // assertion".
    EXPECT_DEATH(QApplicationAccess::theQApp(), "failed assertion");
}

TEST(QApplicationAccessTest, ThePluginFolderJoinsQtsOwnLibraryPathsOnlyWhenItExists) {
    // Makes the shared application first, so the createTheQApp calls below must keep it and not
    // build another.
    maintest::application();
    testkit::TempDir appDir;
    // Points the program folder at an empty temporary folder, which has no plugins folder yet.
    maintest::ScopedAppDir scoped(appDir.path());
    const QStringList qtsOwn = QCoreApplication::libraryPaths();
    const QString plugins = QDir(Encoding::toQString(appDir.path())).absoluteFilePath("plugins");

    int argc = 1;
    char name[] = "again";
    char* argv[] = {name, nullptr};
    // The repeat call makes no second application; it looks for the plugin folder again.
    QApplicationAccess::createTheQApp(argc, argv);
    EXPECT_EQ(QCoreApplication::libraryPaths(), qtsOwn) << "no folder, no entry";
    EXPECT_EQ(QApplicationAccess::theQApp(), &maintest::application()) << "the application is made once";

    ASSERT_TRUE(QDir().mkpath(plugins));
    // Now that the folder exists, the call adds it alongside Qt's own paths.
    QApplicationAccess::createTheQApp(argc, argv);
    const QStringList paths = QCoreApplication::libraryPaths();
    EXPECT_TRUE(paths.contains(plugins));
    for (const QString& path : qtsOwn) EXPECT_TRUE(paths.contains(path)) << path.toStdString();
    // Takes the entry out again so later tests see only Qt's own paths.
    QCoreApplication::removeLibraryPath(plugins);
}

// The main window as the status text and the menu observer see it.
class MainWindow : public QMainWindow, public MainWindowInterface {
public:
    bool buildMenu() override {
        // Counts the calls, so a test can see how often the menu was built.
        ++menusBuilt;
        return true;
    }
    // Lends the window's own status bar to the status text functions.
    QStatusBar* getMainStatusBar() const override { return statusBar(); }
    int menusBuilt = 0;
};

// Puts the previous main widget back at the end of the scope.
class ScopedMainWidget {
public:
    // Saves the earlier main widget before replacing it, so the destructor can restore it.
    explicit ScopedMainWidget(QWidget* widget) : m_previous(QApplicationAccess::getMainWidget()) {
        QApplicationAccess::setMainWidget(widget);
    }
    ~ScopedMainWidget() { QApplicationAccess::setMainWidget(m_previous); }

private:
    QWidget* m_previous;
};

TEST(QApplicationAccessTest, AnEmptyStatusTextClearsTheTemporaryMessageAndNoOtherTextShows) {
    maintest::application();
    MainWindow window;
    ScopedMainWidget scoped(&window);
    EXPECT_EQ(QApplicationAccess::getMainWidget(), &window);

    window.statusBar()->showMessage("Speichern ...");
    // A non-empty text with a timeout does not replace a temporary message already shown.
    QApplicationAccess::setStatusBarText("Anderer Text", 2000);
    EXPECT_EQ(window.statusBar()->currentMessage(), "Speichern ...");
    // The empty text with 0 clears the temporary message.
    QApplicationAccess::setStatusBarText("", 0);
    EXPECT_EQ(window.statusBar()->currentMessage(), "");
}

TEST(QApplicationAccessTest, StatusTextsWithoutTheProgramsWindowDoNothing) {
    maintest::application();
    QMainWindow other;
    other.statusBar()->showMessage("bleibt");
    {
        ScopedMainWidget scoped(&other);
        // A plain QMainWindow that does not implement MainWindowInterface is left alone.
        QApplicationAccess::setStatusBarText("", 0);
    }
    EXPECT_EQ(other.statusBar()->currentMessage(), "bleibt");
    ScopedMainWidget none(nullptr);
    // With no main widget at all, the call must simply do nothing.
    QApplicationAccess::setStatusBarText("", 0);
}

TEST(QApplicationAccessTest, AMainWidgetWithItsOwnIconLendsItToTheApplication) {
    maintest::application();
    const auto filled = [](Qt::GlobalColor color) {
        QPixmap pixmap(16, 16);
        pixmap.fill(color);
        return QIcon(pixmap);
    };
    const QIcon programIcon = filled(Qt::blue);
    QApplication::setWindowIcon(programIcon);

    QWidget plain;
    ScopedMainWidget first(&plain);
    // Cache keys compare the icons themselves: a widget with no icon of its own leaves the
    // program's icon in place.
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), programIcon.cacheKey()) << "no icon of its own, none lent";

    QWidget withIcon;
    withIcon.setWindowIcon(filled(Qt::red));
    ScopedMainWidget second(&withIcon);
    EXPECT_EQ(QApplication::windowIcon().cacheKey(), withIcon.windowIcon().cacheKey());
    // Clears the application icon so later tests do not inherit it.
    QApplication::setWindowIcon(QIcon());
}

TEST(QApplicationAccessTest, WaitCursorsNest) {
    maintest::application();
    QApplicationAccess::beginWaitCursor(QCursor(Qt::WaitCursor));
    // Each begin pushes one override cursor and each end pops one, so the inner BusyCursor shows
    // first.
    QApplicationAccess::beginWaitCursor(QCursor(Qt::BusyCursor));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QApplicationAccess::endWaitCursor();
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QApplicationAccess::endWaitCursor();
    // After two ends no override cursor is left.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ModusInfoTest, NameAndHintComeFromTheirSections) {
    testkit::TempDir folder;
    // Lines end in CRLF and the hint is stored in Windows-1252, the form in which the
    // configuration file holds its text.
    cIniFile ini(folder.write("JVXKonf.ini", "[ModeNames]\r\nvorweg=Vorweg-Version\r\nfest=Festsetzung\r\n"
                                            "[ModeHints]\r\nvorweg=" + w1252("Nur für Vorab-Berechnungen") + "\r\n"));

    const ModusInfo vorweg(ini, "vorweg");
    EXPECT_EQ(vorweg.getId(), "vorweg");
    EXPECT_EQ(vorweg.getName(), "Vorweg-Version");
    EXPECT_EQ(vorweg.getDescription(), w1252("Nur für Vorab-Berechnungen"));

    const ModusInfo fest(ini, "fest");
    // A mode with a name but no hint gives an empty description.
    EXPECT_EQ(fest.getDescription(), "");

    // A mode missing from ModeNames falls back to the name "Standardmodus" with no hint; the empty
    // id does the same.
    const ModusInfo missing(ini, "zulage");
    EXPECT_EQ(missing.getName(), "Standardmodus");
    EXPECT_EQ(missing.getDescription(), "");

    const ModusInfo standard(ini, "");
    EXPECT_EQ(standard.getName(), "Standardmodus");
    EXPECT_EQ(standard.getDescription(), "");

    // A default-made ModusInfo has an empty name until another one is assigned to it.
    ModusInfo copy;
    EXPECT_EQ(copy.getName(), "");
    copy = vorweg;
    EXPECT_EQ(copy.getName(), "Vorweg-Version");
}

}  // namespace
