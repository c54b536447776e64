// The searches only the dialog engine can make, because it can read a
// dialog: the first field showing a word, and the fields whose help holds
// a search. Both read the node's dialog into a temporary tree and leave
// the shown dialog as it was.

#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/HelpInterface.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/SearchParameter.h"
#include "app/Core/SearchStrategyHelpContent.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/Navigation/TDLNode.h"

#include <algorithm>

namespace {
// Hidden and greyed controls hide everything below them too.
bool isSearchable(ADL_Control* control) { return control->isVisible() && !control->isGrey(); }

// Only space and tab count as blank, not newlines. An empty string counts as blank, because all_of
// over no characters is true.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// False for a null search or one with zero terms. True as soon as one term holds a character other
// than space or tab.
bool hasTerms(const SearchParameter* search) {
    if (!search) return false;
    for (int i = 0; i < search->getSearchTermCount(); ++i)
        if (!isBlank(search->getSearchTerm(i))) return true;
    return false;
}
}  // namespace

// Returns the tab id of the first matching field, or -1 when nothing matches or the input is
// rejected. m_pTempRoot is cleared before the guard, so it is cleared on every call.
int DialogSystem::searchInDialog(cTDLNode* node, const std::string& text) {
    setShowMessage(false);
    m_pTempRoot = nullptr;
    if (!node || node->GetDialogId() == 0 || isBlank(text)) return -1;
    int found = -1;
    readingLoad(node, [&](ADL_Control* root) {
        // A control table with at most one entry is not searched.
        if (m_ctrlTable.size() > 1) found = findInControls(root, text);
    });
    return found;
}

// Depth-first: a control's own text is tested before its children, and siblings in order. Skipping
// a hidden or greyed child also skips its whole subtree.
int DialogSystem::findInControls(ADL_Control* control, const std::string& text) {
    if (!control) return -1;
    for (ADL_Control* child : control->children()) {
        if (!isSearchable(child)) continue;
        if (child->searchText(text)) return child->getTabId();
        const int below = findInControls(child, text);
        if (below >= 0) return below;
    }
    return -1;
}

// Unlike searchInDialog, this reports every matching field through the strategy instead of
// stopping at the first one.
void DialogSystem::searchHelpInDialog(cTDLNode* node, cRef<SearchParameter> search,
                                      const SearchStrategyHelpContent* strategy) {
    setShowMessage(false);
    m_pTempRoot = nullptr;
    if (!node || node->GetDialogId() == 0 || !strategy || !hasTerms(search.GetPtr())) return;
    readingLoad(node, [&](ADL_Control* root) {
        if (m_ctrlTable.size() > 1) searchHelpInControls(node, root, search, strategy);
    });
}

void DialogSystem::searchHelpInControls(cTDLNode* node, ADL_Control* control, cRef<SearchParameter> search,
                                        const SearchStrategyHelpContent* strategy) {
    HelpInterface* viewer = SystemFunctions::theInstance()->getHelpViewer();
    if (!control || !viewer || !strategy) return;
    for (ADL_Control* child : control->children()) {
        if (!isSearchable(child)) continue;
        HelpTopic topic = child->getHelpTopic();
        // The count of matches in the field's help goes into the hit. The goto text gets 1 for a
        // node whose GetSex is non-zero, and 0 otherwise.
        const int count = viewer->topicContainsSearchParam(topic, search);
        if (count > 0)
            strategy->createHit(node, makeGotoText(node->GetSex() != 0 ? 1 : 0, node->GetTDLPath(), child), count);
        // Recursion continues after a hit, so nested fields with matching help are reported as
        // well.
        searchHelpInControls(node, child, search, strategy);
    }
}

// Does nothing when no highlight search is stored. Otherwise the same search goes to each of the
// three viewers that exists.
void DialogSystem::highlightSearchParamsInHelp() const {
    if (!m_highlightSearch.GetPtr()) return;
    SystemFunctions* facade = SystemFunctions::theInstance();
    for (HelpInterface* viewer : {facade->getHelpViewer(), facade->getGroupHelpViewer(), facade->getGuideViewer()})
        if (viewer) viewer->highlightSearchParam(m_highlightSearch);
}
