/*
 * Keeps the view choices as plain integers and flags, turns them into one of three layout names or
 * an override, and has the layout registry activate it and set each named frame's visibility.
 * Every setter ends in applyLayout, which only sets visibilities when the wanted layout is already
 * active. The navigator type is written to the tax data on each change and read back after a file
 * loads; the other choices go to and from the settings only through loadSettings and saveSettings.
 */
#include "app/WindowLayout/ViewManager.h"

#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/WindowLayout/LayoutStrategyManager.h"
#include "datamodel/model/NDX.h"

namespace {

constexpr const char* kLayoutNavRight = "Layout_NavRight";
constexpr const char* kLayoutNavLeft = "Layout_NavLeft";
constexpr const char* kLayoutNavFlip = "Layout_NavFlip";

// Asked on each call, so the feature is checked at every layout computation.
bool flipEnabled() { return ApplicationFeatures::theInstance()->featureEnabled("FlipEnabled"); }

int setting(const char* key, int defaultValue) {
    return cConfiguration::theInstance()->GetInt(cSecViewManager, key, defaultValue);
}

}  // namespace

ViewManager* ViewManager::theInstance() {
    static ViewManager manager;
    return &manager;
}

ViewManager::ViewManager() { SystemEvents::theInstance()->registerObserver(this); }

ViewManager::~ViewManager() { SystemEvents::theInstance()->unregisterObserver(this); }

bool ViewManager::getNavFixed() const {
    switch (m_navType) {
    // The take-over guide (2) and any other type count as not fixed, so with flipping enabled they
    // get the flip layout.
    case 0:
        return m_treeFixed;
    case 1:
        return m_tourFixed;
    default:
        return false;
    }
}

void ViewManager::setViewMode(ViewMode mode) {
    if (mode == m_viewMode) return;
    m_viewMode = mode;
    applyLayout();
}

void ViewManager::setNavMode(NavMode side) {
    if (side == m_navMode) return;
    m_navMode = side;
    applyLayout();
}

void ViewManager::switchNavMode() {
    // 0 becomes 1 (right); any other value, 1 included, becomes 0 (left).
    m_navMode = m_navMode == 0 ? 1 : 0;
    applyLayout();
}

void ViewManager::setNavType(NavType type) {
    if (type == m_navType) return;
    m_navType = type;
    cDataManagement::theInstance()->Set(NDX(dmPathNavType), type);
    applyLayout();
}

void ViewManager::setNavFixed(bool fixed) {
    if (m_navType == 0 || m_navType == 1) {
        // The tree and the tour each keep their own flag; an unchanged value returns without
        // applying.
        bool& field = m_navType == 0 ? m_treeFixed : m_tourFixed;
        if (field == fixed) return;
        field = fixed;
    }
    applyLayout();
}

void ViewManager::showTarbit(bool show) {
    if (isTarbitVisible() == show) return;
    setNavType(show ? 1 : 0);
    applyLayout();
}

void ViewManager::showSearchFrame(bool show) {
    if (show == m_searchFrameVisible) return;
    m_searchFrameVisible = show;
    applyWindowVisibilities();
}

void ViewManager::overrideLayout(const std::string& layoutName) {
    m_overrideLayout = layoutName;
    applyLayout();
}

void ViewManager::unlockLayout() {
    m_overrideLayout.clear();
    applyLayout();
}

void ViewManager::initLayout() {
    loadSettings();
    applyLayout();
}

void ViewManager::loadSettings() {
    m_viewMode = setting(cValViewMode, 1);
    m_navMode = setting(cValNavMode, 1);
    // Only the topic tree and the guided tour can be the navigator at a
    // start; the take-over guide (2) and unknown values start with the tree.
    m_navType = setting(cValNavType, 0) == 1 ? 1 : 0;
    // Forced to fixed when the flip feature is off, whatever the setting holds.
    m_treeFixed = setting(cValNavFixed, 1) != 0 || !flipEnabled();
    m_tourFixed = setting(cValRFNavFixed, 0) != 0;
}

void ViewManager::saveSettings() {
    cConfiguration& settings = *cConfiguration::theInstance();
    settings.Write(cSecViewManager, cValViewMode, m_viewMode);
    settings.Write(cSecViewManager, cValNavMode, m_navMode);
    settings.Write(cSecViewManager, cValNavType, m_navType);
    settings.Write(cSecViewManager, cValNavFixed, m_treeFixed ? 1 : 0);
    settings.Write(cSecViewManager, cValRFNavFixed, m_tourFixed ? 1 : 0);
}

std::string ViewManager::computedLayoutName() const {
    // Example: type 1 with the tour not fixed and flipping enabled gives Layout_NavFlip; the same
    // with the tour fixed and NavMode 0 gives Layout_NavLeft.
    if (!getNavFixed() && flipEnabled()) return kLayoutNavFlip;
    return m_navMode == 1 ? kLayoutNavRight : kLayoutNavLeft;
}

bool ViewManager::applyLayout() {
    const std::string name = m_overrideLayout.empty() ? computedLayoutName() : m_overrideLayout;
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    // Activating the active layout again is skipped, but visibilities are still applied, since a
    // choice such as the view mode changes them without changing the layout name.
    if (name == layouts.getActiveLayoutStrategyName()) {
        applyWindowVisibilities();
        return false;
    }
    layouts.activateLayoutStrategy(name);
    applyWindowVisibilities();
    // Only after an actual switch: the same current control is handed back to the engine with
    // true, once the frames have moved and their visibilities are set.
    if (m_dialogSystem)
        if (UI_Control* current = m_dialogSystem->getCurrentUIControl())
            m_dialogSystem->setCurrentUIControl(current, true);
    return true;
}

void ViewManager::applyWindowVisibilities() {
    if (!m_overrideLayout.empty()) return;
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    // View mode 1 shows the input dialog, the space rect and help, 2 shows the guide frame, and
    // any other value hides all four.
    layouts.setWindowVisible("TaxFrame", m_viewMode == 1);
    layouts.setWindowVisible("SpaceRect", m_viewMode == 1);
    layouts.setWindowVisible("TarbitFrame", m_navType == 1);
    layouts.setWindowVisible("SearchFrame", m_searchFrameVisible);
    layouts.setWindowVisible("ConvertGuideFrame", m_navType == 2);
    // The Lotse flag of both bar factories follows the take-over guide; their buttons are updated
    // only at the end, after every frame's visibility is set.
    DialogNavBarFactoryUI::theInstance()->setLotse(m_navType == 2);
    DialogBarFactoryUI::theInstance()->setLotse(m_navType == 2);
    layouts.setWindowVisible("HelpFrame", m_viewMode == 1);
    layouts.setWindowVisible("GuideFrame", m_viewMode == 2);
    layouts.setWindowVisible("NavFrame", getNavFixed());
    layouts.setWindowVisible("FlipButtonFrame", !getNavFixed());
    DialogNavBarFactoryUI::theInstance()->updateToolButtons();
    DialogBarFactoryUI::theInstance()->updateToolButtons();
}

void ViewManager::notifyNewFileSuccess(TaxDocument*) {
    // A new file starts with the topic tree, which is also written to its tax data; PickTarbit is
    // then told its state may have changed.
    setNavType(0);
    if (Command* pick = CommandRegistry::theInstance()->getCommand("PickTarbit")) pick->notifyStateChanged();
}

void ViewManager::notifyLoadFileSuccess(TaxDocument*) {
    int stored = 0;
    // With no readable value the navigator stays as it is.
    if (!cDataManagement::theInstance()->Get(NDX(dmPathNavType), stored)) return;
    if (stored == 0 || stored == 1) return setNavType(stored);
    if (stored != 2) return;
    Command* convertGuide = CommandRegistry::theInstance()->getCommand("ShowConvertGuide");
    // Type 2 is entered only through the command, when it is registered and executable; otherwise
    // the type stays.
    if (convertGuide && convertGuide->isExecutable()) convertGuide->execute();
}
