/*
 * Implements the facade over the topic tree: it holds the active node and changes it through Goto,
 * which saves the current dialog's data and asks the validations before SetActiveNode tells every
 * registered observer. The constructor joins the history list, the last-active map of groups and
 * an internal observer into one observer set that also listens to the tree, so removing, changing
 * or clearing nodes moves or drops the active node. The step getters work out targets without
 * moving. FindDlgID, SearchDown, SearchUp and the history steps first find a target and then call
 * Goto. The navigator filter lives outside this class and is read and written through helpers.
 */
#include "app/Navigation/Navigation.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/SystemEventObserver.h"
#include "app/Core/SystemEvents.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/NavigatorFilterSetting.h"
#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/OverviewStepping.h"
#include "app/Navigation/PredefinedSearch.h"
#include "app/Navigation/NavigationStepCommands.h"
#include "app/Navigation/RecordCommands.h"
#include "app/Navigation/RefreshCommands.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TdlPathFinder.h"
#include "datamodel/goto/GotoRepresentation.h"

#include <initializer_list>
#include <iterator>

namespace {

bool isGroup(const cRef<cTDLNode>& node) { return dynamic_cast<const cTDLNodeMulti*>(node.GetPtr()) != nullptr; }

// Both a stored record and the group's placeholder count as records.
bool isRecord(const cTDLNode* node) {
    return dynamic_cast<const cTDLNodeMultiChild*>(node) || dynamic_cast<const cTDLNodeMultiVirtual*>(node);
}

// True when `top` is the node itself or one of its ancestors; a null node gives false.
bool isWithin(const cTDLNode* node, const cTDLNode* top) {
    for (; node; node = node->GetParent().GetPtr())
        if (node == top) return true;
    return false;
}

}  // namespace

// ---- the facade's own observer ---------------------------------------------------

void Navigation::ObserverImplementation::Removing(cTDLNode* node) {
    // Nothing is done unless the removed node is the active node or one of its ancestors.
    cTDLNode* active = m_navigation->GetActiveNode();
    if (!node || !isWithin(active, node)) return;
    // The whole branch below the node leaves with it: the replacement lies
    // outside it.
    cRef<cTDLNode> replacement = WzqPredefinedSearch::theInstance()->findNextDlg(node);
    // Falls back to the root's first child; if that lies in the removed branch too, for example
    // when the branch is the first topic, the active node becomes null.
    if (replacement == nullptr || isWithin(replacement.GetPtr(), node))
        replacement = m_navigation->GetTree()->GetRootNode()->GetFirstChild();
    if (replacement != nullptr && isWithin(replacement.GetPtr(), node)) replacement = nullptr;
    // Passes no previous node and skips saving and validation, because the old node is on its way
    // out of the tree.
    m_navigation->SetActiveNode(nullptr, replacement, false);
}

// When the active node has turned hidden or unavailable, it moves to the go-left target without
// saving or validation.
void Navigation::ObserverImplementation::DataChanged(cTDLNode* node) {
    if (node && node == m_navigation->GetActiveNode() && !IsVisibleAndAvailable(*node))
        m_navigation->SetActiveNode(nullptr, m_navigation->GetGoLeftNode(), false);
}

// Clearing the tree and shutting down both drop the active node without saving.
void Navigation::ObserverImplementation::Clearing(cTDLTree*) { m_navigation->SetActiveNode(nullptr, nullptr, false); }

void Navigation::ObserverImplementation::ShutDown() { m_navigation->SetActiveNode(nullptr, nullptr, false); }

// ---- life ----------------------------------------------------------------------------

Navigation::Navigation(cRef<cTDLTree> tree, unsigned int historyCapacity)
    : m_tree(tree),
      m_observers(new cNavigationObservers),
      m_history(new cHistoryList(historyCapacity)),
      m_lastActiveMap(new cTDLNodeMultiLastActiveMap),
      m_observerImplementation(new ObserverImplementation(this)) {
    // The history needs the facade to step through; the destructor detaches it again.
    m_history->SetNavigation(this);
    m_observers->Register(cRef<cNavigationObserver>(m_observerImplementation));
    m_observers->Register(cRef<cNavigationObserver>(m_history));
    m_observers->Register(cRef<cNavigationObserver>(m_lastActiveMap));
    // The tree reports to the observer set, so one tree event reaches the internal observer, the
    // history and the last-active map; with a null tree nothing listens.
    if (m_tree != nullptr) m_tree->Register(cRef<cTDLNodeObserver>(m_observers));
    registerCommands();
    // Announced only after the commands are registered.
    SystemEvents::theInstance()->onModuleReady(SystemModules::Navigation);
}

// Registers twelve commands, each bound to this facade.
void Navigation::registerCommands() {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    for (Command* command : std::initializer_list<Command*>{
             new CommandNavPreviousSibling(this), new CommandNavNextSibling(this), new CommandNavParent(this),
             new CommandNavChild(this), new CommandNavNextNode(this), new CommandNavHistoryBack(this),
             new CommandNavHistoryForward(this), new CommandRemoveConvertFlag(this), new CommandSpouseChange(this),
             new CommandNavPrevMulti(this), new CommandNavNewMulti(this), new CommandNavNextMulti(this)})
        registry.addCommand(command);
}

// The module's end is announced first; then the three observers leave the set, the rest hear
// ShutDown, the history is detached and the commands of the navigation group are removed.
Navigation::~Navigation() {
    SystemEvents::theInstance()->onModuleEnding(SystemModules::Navigation);
    m_observers->Unregister(cRef<cNavigationObserver>(m_observerImplementation));
    m_observers->Unregister(cRef<cNavigationObserver>(m_history));
    m_observers->Unregister(cRef<cNavigationObserver>(m_lastActiveMap));
    m_observers->ShutDown();
    m_history->SetNavigation(nullptr);
    CommandRegistry::theInstance()->removeCommands(cszNavigationCommandGroup);
}

// ---- changing the active node ------------------------------------------------------

bool Navigation::Goto(cRef<cTDLNode> target, bool check, bool last) {
    if (target == nullptr) return false;
    // The node already active counts as reached, with no saving and no validation.
    if (target == m_activeNode) return true;
    if (!target->IsVisible() || !target->IsAvailable()) return false;
    // Held: a validation may change the tree or step itself.
    cRef<cTDLNode> active(m_activeNode);
    if (active != nullptr) {
        // A failed save blocks the move before any validation is asked.
        if (!SaveData()) return false;
        // `check` gates only the ordinary validations; with no active node neither the save nor
        // these run.
        if (check && !m_validations.CanChangeNode(active.GetPtr(), target.GetPtr())) return false;
    }
    // The validations registered as always consulted are asked on every move, including the first
    // one, when `previous` is null.
    if (!m_alwaysConsulted.CanChangeNode(active.GetPtr(), target.GetPtr())) return false;
    return SetActiveNode(active, target, last);
}

bool Navigation::SetActiveNode(cRef<cTDLNode> previous, cRef<cTDLNode> next, bool last) {
    // Set before the observers hear of it, so they read the new node as active; a null `next`
    // clears it. The result is always true.
    m_activeNode = next.GetPtr();
    if (next != nullptr) next->SetVisited();
    m_observers->NodeChanged(previous.GetPtr(), next.GetPtr(), last);
    return true;
}

// True when nothing is active.
bool Navigation::SaveData() { return !m_activeNode || m_validations.SaveData(m_activeNode); }

// Asks the validations as if leaving the node for no target; null gives false.
bool Navigation::Validate(cRef<cTDLNode> node) {
    return node != nullptr && m_validations.CanChangeNode(node.GetPtr(), nullptr);
}

// ---- step targets --------------------------------------------------------------------

cRef<cTDLNode> Navigation::getPrevSibling(cRef<cTDLNode> node) {
    // Looks only at the same level; unlike getNextSibling it never climbs.
    if (node == nullptr) return nullptr;
    return cTDLNodeGetVisibleAvailablePredecessor()(node);
}

cRef<cTDLNode> Navigation::getNextSibling(cRef<cTDLNode> node) {
    // Climbs while a level has no visible sibling left; at the first level
    // it wraps to the first topic.
    while (node != nullptr) {
        cRef<cTDLNode> next = cTDLNodeGetVisibleAvailableSuccessor()(node);
        if (next != nullptr) return next;
        cRef<cTDLNode> parent = node->GetParent();
        // The node was the root itself.
        if (parent == nullptr) return nullptr;
        // From the last top-level topic this wraps to the first visible topic below the root.
        if (dynamic_cast<cTDLRoot*>(parent.GetPtr())) return getFirstVisibleChild(parent);
        node = parent;
    }
    return nullptr;
}

cRef<cTDLNode> Navigation::getFirstVisibleChild(cRef<cTDLNode> node) {
    return cTDLNodeGetFirstVisibleAvailableChild()(node);
}

cRef<cTDLNode> Navigation::getLastVisibleChild(cRef<cTDLNode> node) {
    return cTDLNodeGetLastVisibleAvailableChild()(node);
}

// A group is never a target on its own: a step onto a group with visible records lands on its
// first or last record, and an empty group stays the target.
cRef<cTDLNode> Navigation::getMultiSkippedNode(cRef<cTDLNode> node, bool first) {
    if (!isGroup(node)) return node;
    cRef<cTDLNode> record = first ? getFirstVisibleChild(node) : getLastVisibleChild(node);
    return record != nullptr ? record : node;
}

cRef<cTDLNode> Navigation::getPrevSibling() {
    if (!m_activeNode) return nullptr;
    cRef<cTDLNode> start(m_activeNode);
    // From the first record (index 0) the step leaves the group: the search starts at the group,
    // so the target is the node before the group.
    if (isRecord(m_activeNode) && m_activeNode->GetIndex() == 0) start = m_activeNode->GetParent();
    return getMultiSkippedNode(getPrevSibling(start), true);
}

cRef<cTDLNode> Navigation::getNextSibling() {
    if (!m_activeNode) return nullptr;
    return getMultiSkippedNode(getNextSibling(cRef<cTDLNode>(m_activeNode)), true);
}

cRef<cTDLNode> Navigation::getFirstChild() {
    if (!m_activeNode) return nullptr;
    return getMultiSkippedNode(getFirstVisibleChild(cRef<cTDLNode>(m_activeNode)), true);
}

cRef<cTDLNode> Navigation::getNextNode() {
    if (!m_activeNode) return nullptr;
    return getMultiSkippedNode(getSearchDownNode(cTDLNodeSearchConditions::ALL, cRef<cTDLNode>(m_activeNode)), true);
}

cRef<cTDLNode> Navigation::GetParentTopic() {
    if (!m_activeNode) return nullptr;
    cRef<cTDLNode> parent = m_activeNode->GetParent();
    // Skips the group, so a record's parent topic is the group's parent; a top-level topic has
    // none and gives null.
    if (isGroup(parent)) parent = parent->GetParent();
    if (parent == nullptr || dynamic_cast<cTDLRoot*>(parent.GetPtr())) return nullptr;
    return parent;
}

cRef<cTDLNode> Navigation::GetSpouseNode() {
    if (!m_activeNode) return nullptr;
    cRef<cTDLNode> spouse(m_activeNode->GetSpouseNode());
    // Only visibility is checked here; Goto later also rejects an unavailable node.
    if (spouse == nullptr || !spouse->IsVisible()) return nullptr;
    // A spouse group resolves to the node last active in it, taken from the last-active map.
    if (auto* group = dynamic_cast<cTDLNodeMulti*>(spouse.GetPtr())) return GetLastActiveNode(group);
    return spouse;
}

cRef<cTDLNode> Navigation::GetGoLeftNode() {
    return m_activeNode ? cTDLNodeVisitorGoLeft()(cRef<cTDLNode>(m_activeNode)) : nullptr;
}

cRef<cTDLNode> Navigation::GetGoRightNode() {
    return m_activeNode ? cTDLNodeVisitorGoRight()(cRef<cTDLNode>(m_activeNode)) : nullptr;
}

cRef<cTDLNode> Navigation::getSearchDownNode(cTDLNodeSearchConditions::SearchCondition condition,
                                             cRef<cTDLNode> start) {
    // A null start means searching from the active node; with nothing active the result is null.
    if (start == nullptr) start = m_activeNode;
    if (start == nullptr) return nullptr;
    return cTDLNodeVisitorFindDown(cTDLNodeSearchConditions::getCondition(condition))(start);
}

cRef<cTDLNode> Navigation::getSearchUpNode(cTDLNodeSearchConditions::SearchCondition condition,
                                           cRef<cTDLNode> start) {
    if (start == nullptr) start = m_activeNode;
    if (start == nullptr) return nullptr;
    return cTDLNodeVisitorFindUp(cTDLNodeSearchConditions::getCondition(condition))(start);
}

cRef<cTDLNode> Navigation::GetLastActiveNode(cRef<cTDLNodeMulti> group) {
    return m_lastActiveMap->GetImplementation().Lookup(group.GetPtr()).lastActiveNode;
}

cRef<cTDLNode> Navigation::GetLastActiveMultiChild(cRef<cTDLNodeMulti> group) {
    return m_lastActiveMap->GetImplementation().Lookup(group.GetPtr()).lastActiveMultiChild;
}

cRef<cTDLNode> Navigation::findTdlNode(const GotoNavigation::GotoRepresentation& target) {
    // With nothing active, the root becomes the active node directly: no observers hear of it and
    // no node is marked visited.
    if (!m_activeNode && m_tree != nullptr) m_activeNode = m_tree->GetRootNode().GetPtr();
    TdlPathFinder finder;
    // Tries the target's paths in order, and the first one that resolves wins; nothing is
    // navigated.
    for (int i = 0; i < target.getPathCount(); ++i)
        if (cTDLNode* found = finder.findNode(target.getPath(i), m_activeNode)) return found;
    return nullptr;
}

// ---- moves -------------------------------------------------------------------------------

bool Navigation::FindDlgID(unsigned int dialogId) {
    if (!m_activeNode) return false;
    // Searches from the active node and moves with validation; false when nothing is active,
    // nothing is found or the move is refused.
    cRef<cTDLNode> found = cTDLNodeVisitorFindDlgId(dialogId)(cRef<cTDLNode>(m_activeNode));
    return found != nullptr && Goto(found, true, false);
}

// Returns 0 when it moved, 1 when nothing was found and 2 when a node was found but Goto refused
// it; SearchUp uses the same codes.
int Navigation::SearchDown(cTDLNodeSearchConditions::SearchCondition condition, cRef<cTDLNode> start) {
    cRef<cTDLNode> found = getSearchDownNode(condition, start);
    if (found == nullptr) return 1;
    return Goto(found, true, false) ? 0 : 2;
}

int Navigation::SearchUp(cTDLNodeSearchConditions::SearchCondition condition, cRef<cTDLNode> start) {
    cRef<cTDLNode> found = getSearchUpNode(condition, start);
    if (found == nullptr) return 1;
    return Goto(found, true, false) ? 0 : 2;
}

// Uses the navigator filter stored by setFilterCondition.
int Navigation::SearchDown(cRef<cTDLNode> start) { return SearchDown(getFilterCondition(), start); }

int Navigation::SearchUp(cRef<cTDLNode> start) { return SearchUp(getFilterCondition(), start); }

bool Navigation::HistoryGoBack(unsigned int steps) {
    cHistoryList::NoTransactionImplementation& list = m_history->GetList();
    const cHistoryList::NoTransactionImplementation::Position before = list.GetPosition();
    cTDLNode* node = list.HistoryGoBack(steps);
    if (!node) {
        // Past the oldest entry: the position stays, or the next visit
        // would drop the whole history.
        list.SetPosition(before);
        return false;
    }
    // A refused move steps the list forward by the same count to return to the old position.
    if (Goto(cRef<cTDLNode>(node), true, false)) return true;
    list.historyGoForward(steps);
    return false;
}

bool Navigation::historyGoForward(unsigned int steps) {
    cHistoryList::NoTransactionImplementation& list = m_history->GetList();
    const auto before = list.GetPosition();
    // Counts the entries before the current position.
    const auto available = static_cast<unsigned int>(std::distance(list.GetEntries().begin(),
                                                                    cHistoryList::NoTransactionImplementation::Entries::const_iterator(before)));
    cTDLNode* node = list.historyGoForward(steps);
    if (!node) {
        list.SetPosition(before);
        return false;
    }
    if (Goto(cRef<cTDLNode>(node), true, false)) return true;
    // A refused move steps back by `steps`, but by no more than the count taken before the move.
    list.HistoryGoBack(std::min(steps, available));
    return false;
}

// ---- filter and history access ------------------------------------------------------------

cTDLNodeSearchConditions::SearchCondition Navigation::getFilterCondition() const {
    return static_cast<cTDLNodeSearchConditions::SearchCondition>(readNavigatorFilter());
}

void Navigation::setFilterCondition(cTDLNodeSearchConditions::SearchCondition condition) const {
    // Stored as an int, so the parameterless searches pick it up later.
    writeNavigatorFilter(static_cast<int>(condition));
}

std::vector<cTDLNode*> Navigation::GetHistoryList(int count) const { return m_history->GetList().GetHistoryList(count); }

std::vector<cTDLNode*> Navigation::getHistoryForwardList(int count) const {
    return m_history->GetList().getHistoryForwardList(count);
}

cTDLNode* Navigation::HistoryGetLastNode() const { return m_history->GetList().HistoryGetLastNode(); }

cTDLNode* Navigation::historyGetNextNode() const { return m_history->GetList().historyGetNextNode(); }
