/*
 * Implements four navigator commands on top of NavigatorAccess, Themenfilter and cConfiguration.
 * ConfigureNavTree is also a system-event observer for as long as it lives: after a new file it
 * may open the topic filter window itself, after a loaded file it only refreshes the filter icon.
 * The other commands unfilter the tree, move the keyboard focus or toggle a setting in the DEBUG
 * section.
 */
#include "app/Navigation/NavigatorCommands.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/Themenfilter.h"
#include "app/Navigation/NavigatorAccess.h"
#include "app/options/OptionsConst.h"
#include "services/Encoding.h"

namespace {

constexpr const char* kNavigatorGroup = "App";
constexpr int kConfigureNavTreePriority = 90;
constexpr const char* kDebugSection = "DEBUG";
constexpr const char* kBubbleKey = "ShowNavTreeBubble";

}  // namespace

// --- "ConfigureNavTree" -----------------------------------------------------------------

CommandConfigureNavTree::CommandConfigureNavTree()
    : Command("ConfigureNavTree", kNavigatorGroup), SystemEventObserver(kConfigureNavTreePriority) {
    // Registered with priority 90 from construction until the destructor unregisters it.
    SystemEvents::theInstance()->registerObserver(this);
}

CommandConfigureNavTree::~CommandConfigureNavTree() { SystemEvents::theInstance()->unregisterObserver(this); }

bool CommandConfigureNavTree::isExecutable() const {
    // With the empty access the command is never enabled.
    return NavigatorAccess::theInstance().hasTopicFilterDialog() && Themenfilter::exists();
}

std::string CommandConfigureNavTree::getDescription() const { return "Themenfilter anzeigen"; }

bool CommandConfigureNavTree::execute() {
    NavigatorAccess& navigator = NavigatorAccess::theInstance();
    // The icon and the dialog are refreshed only after the modal window has returned, so they show
    // the filter as chosen.
    navigator.showTopicFilterDialog();
    navigator.updateNavFilterIcon();
    if (Command* refresh = CommandRegistry::theInstance()->getCommand("RefreshDialog")) refresh->execute();
    return true;
}

void CommandConfigureNavTree::notifyNewFileSuccess(TaxDocument*) {
    NavigatorAccess& navigator = NavigatorAccess::theInstance();
    navigator.updateNavFilterIcon();
    // The icon is updated first in every case; Pmv edition or a missing filter stops here.
    if (navigator.isPmvEdition() || !Themenfilter::exists()) return;
    // The display option defaults to 1, so without an entry a new file opens the filter window.
    if (cConfiguration::theInstance()->GetInt(OptionsConst::iniSecAnzeige, OptionsConst::iniValThemenfilter, 1) == 1)
        execute();
}

void CommandConfigureNavTree::notifyLoadFileSuccess(TaxDocument*) { NavigatorAccess::theInstance().updateNavFilterIcon(); }

// --- "UnfilterNavTree" ------------------------------------------------------------------

CommandUnfilterNavTree::CommandUnfilterNavTree() : Command("UnfilterNavTree", kNavigatorGroup) {}

bool CommandUnfilterNavTree::isExecutable() const { return Themenfilter::exists(); }

std::string CommandUnfilterNavTree::getDescription() const {
    return w1252("Themenfilter: Alles auswählen - keine Filterung");
}

bool CommandUnfilterNavTree::execute() {
    Themenfilter filter;
    filter.load();
    filter.selectedAll(true);
    filter.save();
    NavigatorAccess::theInstance().updateNavFilterIcon();
    return true;
}

// --- "Treefocus" ------------------------------------------------------------------------

CommandSetTreeFocus::CommandSetTreeFocus() : Command("Treefocus", kNavigatorGroup) {}

std::string CommandSetTreeFocus::getDescription() const { return "Fokus in den Navigationsbaum setzen"; }

bool CommandSetTreeFocus::execute() {
    NavigatorAccess& navigator = NavigatorAccess::theInstance();
    if (navigator.isNavigatorFixed()) {
        // With a fixed navigator the focus alternates: from NavFrame to the dialog side,
        // GuideFrame in view mode 2 and TaxFrame otherwise, and from anywhere else to NavFrame.
        const char* dialogSide = navigator.viewMode() == 2 ? "GuideFrame" : "TaxFrame";
        navigator.focusFrame(navigator.frameHasFocus("NavFrame") ? dialogSide : "NavFrame");
    } else if (navigator.hasSlidingNavigator()) {
        navigator.setSlidingNavigatorOpen(!navigator.isSlidingNavigatorOpen());
    }
    return true;
}

// --- "ShowNavTreeBubble" ----------------------------------------------------------------

CommandShowNavTreeBubble::CommandShowNavTreeBubble()
    : Command("ShowNavTreeBubble", kNavigatorGroup),
      m_setting(cConfiguration::theInstance()->GetHInt(kDebugSection, kBubbleKey, 0)) {}

int CommandShowNavTreeBubble::getState() const { return m_setting.Value() == 0 ? 1 : 0; }

std::string CommandShowNavTreeBubble::getDescription() const { return "Navigationsbaum-Info ein-/ausschalten"; }

bool CommandShowNavTreeBubble::execute() {
    // Writes the opposite of the current value: 0 becomes 1, any other value 0.
    cConfiguration::theInstance()->Write(kDebugSection, kBubbleKey, m_setting.Value() == 0 ? 1 : 0);
    return true;
}
