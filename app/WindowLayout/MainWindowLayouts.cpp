/*
 * Describes the concrete layouts as trees built only from the insert calls. Each one stacks the
 * search bar over a working area inside the shared global splitter, then adds main and info
 * splitters and frames by name. Splitter names decide which settings section holds the sizes. Two
 * temporary layouts also force their frames to be wanted visible in the registry; that state
 * outlasts the layout.
 */
#include "app/WindowLayout/MainWindowLayouts.h"

#include "app/Core/MainWidget.h"
#include "app/QtExtensions/Precondition.h"
#include "app/WindowLayout/LayoutStrategyManager.h"

#include <QLayout>

namespace {

// Every layout stacks the search bar over its working area.
constexpr const char* kGlobalSection = "GlobalSection";
// Two panes: the search bar, then the working area inserted beneath it.
constexpr const char* kGlobalSizes = "100,100";
constexpr const char* kMainSizes = "300,400,300";

void insertGlobalSection(LayoutStrategy& layout) {
    layout.insertSplitter(kGlobalSection, "", 'V', kGlobalSizes, false);
    layout.insertLayoutWidget("SearchFrame", kGlobalSection);
}

// The information column: the guided tour above the box that stacks guide
// and help.
void insertInfoSection(LayoutStrategy& layout, const std::string& prefix, const std::string& parent,
                       const char* sizes) {
    // The prefix gives each layout its own settings sections here. The info splitter's two panes
    // are the tour frame and the box.
    const std::string section = prefix + "_InfoSection";
    const std::string box = prefix + "_HelpGuide";
    layout.insertSplitter(section, parent, 'V', sizes, false);
    layout.insertLayoutWidget("TarbitFrame", section);
    layout.insertLayoutBox(box, section, 'V');
    layout.insertLayoutWidget("GuideFrame", box);
    layout.insertLayoutWidget("HelpFrame", box);
}

QWidget* mainWindowOfApplication() {
    QWidget* window = MainWidget::get();
    JVX_PRECONDITION(window);
    return window;
}

}  // namespace

// Panes from left to right: TaxFrame, the info column, NavFrame.
void LayoutStrategyNavRight::buildLayout(QWidget*) {
    insertGlobalSection(*this);
    insertSplitter("NR_MainSection", kGlobalSection, 'H', kMainSizes, false);
    insertLayoutWidget("TaxFrame", "NR_MainSection");
    insertInfoSection(*this, "NR", "NR_MainSection", "200,600");
    insertLayoutWidget("NavFrame", "NR_MainSection");
}

void LayoutStrategyNavLeft::buildLayout(QWidget*) {
    insertGlobalSection(*this);
    insertSplitter("NL_MainSection", kGlobalSection, 'H', kMainSizes, false);
    insertLayoutWidget("NavFrame", "NL_MainSection");
    insertLayoutWidget("TaxFrame", "NL_MainSection");
    insertInfoSection(*this, "NL", "NL_MainSection", "400,400");
}

void LayoutStrategyNavFlip::buildLayout(QWidget*) {
    insertGlobalSection(*this);
    // The main splitter reuses the name NL_MainSection, so this layout shares its main pane sizes
    // with LayoutStrategyNavLeft.
    insertSplitter("NL_MainSection", kGlobalSection, 'H', kMainSizes, false);
    insertLayoutWidget("ConvertGuideFrame", "NL_MainSection");
    insertLayoutWidget("TaxFrame", "NL_MainSection");
    insertInfoSection(*this, "NF", "NL_MainSection", "400,400");
    // Down the window's right-hand edge, after the outer splitter.
    insertLayoutWidget("FlipButtonFrame", "");
}

LayoutStrategyGuideOnly::LayoutStrategyGuideOnly(QWidget* host)
    : LayoutStrategy(host, true), m_mainWindow(mainWindowOfApplication()) {}

void LayoutStrategyGuideOnly::buildLayout(QWidget*) {
    insertGlobalSection(*this);
    insertLayoutWidget("GuideFrame", kGlobalSection);
    // During show() this layout is already the active one and has placed the frame, so the frame
    // is also shown at once.
    LayoutStrategyManager::theInstance()->setWindowVisible("GuideFrame", true);
}

LayoutStrategyInteraktiveDatenuebernahme::LayoutStrategyInteraktiveDatenuebernahme(QWidget* host)
    : LayoutStrategy(host, true), m_mainWindow(mainWindowOfApplication()) {}

void LayoutStrategyInteraktiveDatenuebernahme::buildLayout(QWidget*) {
    insertGlobalSection(*this);
    insertSplitter("IDU_MainSection", kGlobalSection, 'H', kMainSizes, false);
    // A vertical split that puts the guide above the take-over frame, with default sizes 40 and
    // 60.
    insertSplitter("IDU_NavSection", "IDU_MainSection", 'V', "40,60", false);
    insertLayoutWidget("GuideFrame", "IDU_NavSection");
    insertLayoutWidget("InteraktiveDatenuebernahmeFrame", "IDU_NavSection");
    insertLayoutWidget("TaxFrame", "IDU_MainSection");
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    // All three frames become wanted visible in the registry, and that setting remains after this
    // layout is hidden.
    for (const char* frame : {"TaxFrame", "GuideFrame", "InteraktiveDatenuebernahmeFrame"})
        layouts.setWindowVisible(frame, true);
}
