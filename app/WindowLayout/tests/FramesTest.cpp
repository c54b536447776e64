// The input-dialog frame, the navigator frame and the frame title bar.

#include "WindowFixture.h"

#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/TrimTextLabel.h"
#include "app/WindowLayout/FrameTitle.h"
#include "app/WindowLayout/HelpFrame.h"
#include "app/WindowLayout/NavTree.h"
#include "app/WindowLayout/NavigationFrame.h"
#include "app/WindowLayout/TaxFrame.h"
#include "app/WindowLayout/ViewManager.h"
#include "services/Encoding.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

using namespace layouttest;

namespace {

// Watches a setting's section the way any other window would.
class FilterWatcher : public cConfiguration::Observer {
public:
    // The watcher is registered for the "Navigation" section for its whole lifetime and records
    // each changed key as reported.
    FilterWatcher() { cConfiguration::theInstance()->Register(this, "Navigation"); }
    ~FilterWatcher() override { cConfiguration::theInstance()->Unregister(this, "Navigation"); }
    void notifyConfigurationChanged(const std::string&, const std::string& key) override { keys.push_back(key); }
    std::vector<std::string> keys;
};

// Both dialog toolbar factories get the fixture's main window for the test and lose it in
// TearDown, before the window member is destroyed. NavFilter is written as 0 so each test starts
// unfiltered.
class FramesTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        DialogNavBarFactoryUI::theInstance()->setMainWindow(&mainWindow);
        DialogBarFactoryUI::theInstance()->setMainWindow(&mainWindow);
        ASSERT_TRUE(cConfiguration::theInstance()->Write("Navigation", "NavFilter", 0));
    }
    void TearDown() override {
        DialogNavBarFactoryUI::theInstance()->setMainWindow(nullptr);
        DialogBarFactoryUI::theInstance()->setMainWindow(nullptr);
        WindowFixture::TearDown();
    }
    static std::vector<QTToolbarFactoryUI*> bars() {
        return {DialogNavBarFactoryUI::theInstance(), DialogBarFactoryUI::theInstance()};
    }
    static QStringList entries(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }

    QMainWindow mainWindow;
};

// With no parent, the new frame is parked hidden under the shared registry's store widget. It is
// 440 wide with a 30-high title, and both factory toolbars sit inside it. Without an engine it has
// no dialog view and no focus proxy. A caption given in w1252 shows as Unicode.
TEST_F(FramesTest, ANewDialogFrameWaitsHiddenWithItsTitleAndBars) {
    TaxFrame dialogFrame(nullptr, nullptr);
    EXPECT_EQ(dialogFrame.parentWidget(), WidgetManager::theInstance()->getStoreWidget());
    EXPECT_TRUE(dialogFrame.isHidden());
    EXPECT_EQ(dialogFrame.width(), 440);
    ASSERT_NE(dialogFrame.getFrameTitle(), nullptr);
    EXPECT_EQ(dialogFrame.getFrameTitle()->height(), 30);
    for (QTToolbarFactoryUI* bar : bars()) {
        ASSERT_NE(bar->getToolbar(), nullptr);
        EXPECT_TRUE(dialogFrame.isAncestorOf(bar->getToolbar()));
    }
    EXPECT_EQ(dialogFrame.getScrollView(), nullptr) << "no engine, no dialog view";
    EXPECT_EQ(dialogFrame.focusProxy(), nullptr);
    dialogFrame.setFrameTitleCaption(w1252("Einkünfte"));
    EXPECT_EQ(dialogFrame.getFrameTitle()->getTextLabel()->fullText(), QString::fromUtf8("Einkünfte"));
}

// With an engine, the dialog view becomes the focus proxy, and the separator found by object name
// is the one getSeparator returns. Disabling the frame hides the separator and both toolbars and
// puts the engine in read-only mode; enabling it undoes each.
TEST_F(FramesTest, DisablingTheDialogFrameHidesItsBarsAndMakesTheEngineReadOnly) {
    DialogSystem engine;
    TaxFrame dialogFrame(nullptr, &engine);
    ASSERT_NE(dialogFrame.getScrollView(), nullptr);
    EXPECT_EQ(dialogFrame.focusProxy(), dialogFrame.getScrollView()) << "the focus goes to the dialog";
    QFrame* separator = dialogFrame.findChild<QFrame*>("DialogBarTrenner");
    ASSERT_EQ(separator, dialogFrame.getSeparator());

    dialogFrame.setEnabled(false);
    EXPECT_TRUE(separator->isHidden());
    for (QTToolbarFactoryUI* bar : bars()) EXPECT_TRUE(bar->getToolbar()->isHidden());
    EXPECT_TRUE(engine.isReadOnlyModus());

    dialogFrame.setEnabled(true);
    EXPECT_FALSE(separator->isHidden());
    for (QTToolbarFactoryUI* bar : bars()) EXPECT_FALSE(bar->getToolbar()->isHidden());
    EXPECT_FALSE(engine.isReadOnlyModus());
}

// The engine finds the checker only once a help frame exists. The checker is the first tab,
// labelled as expected here, and the current widget of the frame's tab widget.
TEST_F(FramesTest, TheHelpFrameHoldsTheCheckerAsItsCurrentTabForTheEngineToFind) {
    DialogSystem engine;
    EXPECT_EQ(engine.getValidationPreviewWindow(), nullptr) << "no help frame, no checker";
    HelpFrame helpFrame(nullptr);
    ValidationPreview* checker = helpFrame.getValidationPreview();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->objectName(), "Dialog Validierungen");
    EXPECT_EQ(checker->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(checker->getTabWidget(), helpFrame.getTabWidget());
    EXPECT_EQ(helpFrame.getTabWidget()->currentWidget(), checker);
    EXPECT_EQ(helpFrame.getTabWidget()->tabText(0), QString::fromUtf8("Prüfer"));
    EXPECT_EQ(engine.getValidationPreviewWindow(), checker);
}

// The navigator is parked at construction and then moved into the fixture window so it can be
// shown. Worked case: choosing index 3 ("Daten erfasst") stores 5 and shows the active-filter bar.
// The reset link stores 0, notifies the "Navigation" section once with the key NAVFILTER in
// capitals, and returns the box to index 0 with the bar hidden.
TEST_F(FramesTest, TheNavigatorFramesFilterFollowsTheSettingForEveryone) {
    cNavMan manager;
    NavigationFrame navigator(nullptr, &manager);
    EXPECT_EQ(navigator.parentWidget(), WidgetManager::theInstance()->getStoreWidget());
    navigator.setParent(&window);
    QComboBox* box = navigator.filterBox();
    EXPECT_EQ(entries(box), (QStringList{"alle Dialoge", "unfertig markiert", "fertig markiert", "Daten erfasst",
                                         QString::fromUtf8("übernommene Daten")}));
    EXPECT_EQ(box->width(), 190);
    navigator.show();
    EXPECT_TRUE(navigator.activeFilterBar()->isHidden());

    FilterWatcher watcher;
    box->setCurrentIndex(3);
    EXPECT_EQ(cConfiguration::theInstance()->GetInt("Navigation", "NavFilter", -1), 5);
    EXPECT_TRUE(navigator.activeFilterBar()->isVisible());
    EXPECT_TRUE(navigator.activeFilterBar()->text().contains(QString::fromUtf8("zurücksetzen")));

    watcher.keys.clear();
    emit navigator.activeFilterBar()->linkActivated("resetFilter");
    EXPECT_EQ(cConfiguration::theInstance()->GetInt("Navigation", "NavFilter", -1), 0);
    EXPECT_EQ(watcher.keys, std::vector<std::string>{"NAVFILTER"});
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_FALSE(navigator.activeFilterBar()->isVisible());

    // No box entry stands for 4, so the box stays at index 0. The bar still shows because the
    // stored filter is not 0.
    ASSERT_TRUE(cConfiguration::theInstance()->Write("Navigation", "NavFilter", 4));
    EXPECT_EQ(box->currentIndex(), 0) << "no entry for the value";
    EXPECT_TRUE(navigator.activeFilterBar()->isVisible());
}

// With the features off, the toolbar has no separator and just two icon-only buttons, and the fix
// and topic-filter actions are absent. The notes feature adds a sixth filter entry, and the flip
// feature adds the fix action. Once the frame is shown with the navigator fixed, that action shows
// the pin picture and changes its tooltip.
TEST_F(FramesTest, TheNavigatorToolbarFollowsTheInstallation) {
    NavigationFrame plain(nullptr, nullptr);
    EXPECT_EQ(plain.tree(), nullptr);
    QStringList tips;
    int separators = 0;
    for (const QAction* action : plain.toolBar()->actions()) {
        if (action->isSeparator()) ++separators;
        if (!action->toolTip().isEmpty() && action->text().isEmpty()) tips << action->toolTip();
    }
    EXPECT_EQ(separators, 0);
    EXPECT_EQ(tips, (QStringList{"zum vorigen Eintrag", QString::fromUtf8("zum nächsten Eintrag")}));
    EXPECT_EQ(plain.fixNavigatorAction(), nullptr);
    EXPECT_EQ(plain.topicFilterAction(), nullptr);

    setFeature("ShowNotesInNavTree", true);
    setFeature("FlipEnabled", true);
    NavigationFrame full(nullptr, nullptr);
    EXPECT_EQ(full.filterBox()->count(), 6);
    EXPECT_EQ(full.filterBox()->itemText(5), QString::fromUtf8("Notiz/Erläuterung"));
    ASSERT_NE(full.fixNavigatorAction(), nullptr);
    EXPECT_EQ(full.fixNavigatorAction()->toolTip(), "Flip-Navigator ein-/ausschalten");
    ASSERT_TRUE(ViewManager::theInstance()->getNavFixed());
    full.setParent(&window);
    full.show();
    EXPECT_EQ(NavigationFrame::pictureOf(full.fixNavigatorAction()), "frametitle_pin-a");
    EXPECT_EQ(full.fixNavigatorAction()->toolTip(), "Navigator ausblenden");
}

TEST_F(FramesTest, AnEmptyFilterResultSaysSo) {
    cNavMan manager;
    NavigationFrame navigator(nullptr, &manager);
    navigator.setParent(&window);
    navigator.show();
    ASSERT_NE(navigator.tree(), nullptr);
    EXPECT_TRUE(navigator.emptyResultBar()->isHidden());
    emit navigator.tree()->visibleItemsStateChanged(false);
    EXPECT_TRUE(navigator.emptyResultBar()->isVisible());
    EXPECT_TRUE(navigator.emptyResultBar()->text().contains(
        QString::fromUtf8("Keine Einträge zur aktuellen Filtereinstellung gefunden")));
    emit navigator.tree()->visibleItemsStateChanged(true);
    EXPECT_FALSE(navigator.emptyResultBar()->isVisible());
}

// The expected pairs are height 19 or 25 to 10 points, 18 or 20 to 8 points and 30 to 12 points.
// Each title keeps the height it was given.
TEST_F(FramesTest, TitleFontFollowsTheHeight) {
    const struct {
        int height;
        int points;
    } cases[] = {{19, 10}, {20, 8}, {18, 8}, {25, 10}, {30, 12}};
    for (const auto& row : cases) {
        FrameTitle title(nullptr, row.height);
        EXPECT_EQ(title.getTextLabel()->font().pointSize(), row.points) << row.height;
        EXPECT_EQ(title.height(), row.height);
    }
}

// Buttons with an icon or a pixmap are fixed at 18 wide, and a pixmap button takes the pixmap's
// own size of 12 by 10 as its icon size. Text buttons may grow wider. No title button takes focus.
// The caption comes back in its w1252 form.
TEST_F(FramesTest, TitleButtonsAndCaption) {
    QWidget owner;
    FrameTitle title(&owner, 19);
    QPushButton* icon = title.addButton(QIcon(), &owner, SLOT(close()));
    QPushButton* picture = title.addButton(QPixmap(12, 10), &owner, SLOT(close()));
    QPushButton* text = title.addButton(std::string("Schließen und noch mehr Text"), &owner, SLOT(close()));
    EXPECT_EQ(icon->minimumWidth(), 18);
    EXPECT_EQ(icon->maximumWidth(), 18);
    EXPECT_EQ(picture->maximumWidth(), 18);
    EXPECT_EQ(picture->iconSize(), QSize(12, 10));
    EXPECT_GT(text->maximumWidth(), 18) << "text buttons are as wide as they need";
    EXPECT_EQ(icon->focusPolicy(), Qt::NoFocus);

    title.setWindowTitle(QString::fromUtf8("Übersicht"));
    EXPECT_EQ(title.getCaption(), w1252("Übersicht"));
}

// Records the presses that reach it.
class PressRecorder : public QWidget {
public:
    // This counts the presses that reach the widget, including those a child passes on.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A fixed title lets the press go on to its owner, so the count becomes 1. After
// setMouseMovable(true, nullptr) the title keeps the press and release, so the count stays at 1.
TEST_F(FramesTest, AFixedTitlePassesTheMouseOnAndAMovableOneMovesItsTarget) {
    PressRecorder owner;
    owner.resize(300, 200);
    FrameTitle title(&owner, 19);
    title.resize(300, 19);
    owner.show();
    QTest::mousePress(&title, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
    EXPECT_EQ(owner.presses, 1);

    title.setMouseMovable(true, nullptr);
    QTest::mousePress(&title, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
    QTest::mouseRelease(&title, Qt::LeftButton, Qt::NoModifier, QPoint(50, 5));
    EXPECT_EQ(owner.presses, 1) << "a movable title keeps the mouse";
    EXPECT_TRUE(title.isMouseMovable());
}

}  // namespace
