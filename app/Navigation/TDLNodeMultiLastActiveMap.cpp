/*
 * Keeps, per repeated-record group, the last active node as an observer of the navigation tree.
 * Each change of the active node climbs from the new node to the root with a visitor, and the
 * entry is written when the climb reaches the root. Removals and clearing drop entries, so none
 * keeps pointing at a gone node. Lookup creates missing entries and may fill them from the spouse
 * group's entry, recursing through spouse links under a cycle guard that every map shares.
 */
#include "app/Navigation/TDLNodeMultiLastActiveMap.h"

#include "app/Navigation/Sentry.h"
#include "app/Navigation/TDLNodeConditions.h"
#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TreeWalks.h"

namespace {

using GroupSentry = cSentry<cTDLNodeMulti*>;

// One for all maps and the whole run.
cSentryCoordinator<GroupSentry>& coordinator() {
    // A function-local static built on first use, so every lookup of every map shares one guard
    // state.
    static cSentryCoordinator<GroupSentry> shared;
    return shared;
}

// Depth first: a start that fails the predicate closes its branch, one
// that meets the condition is the answer.
template <class Predicate, class Condition>
cTDLNode* Find(cTDLNode* start, Predicate predicate, Condition& condition) {
    // The condition is taken by reference and called on each node the predicate lets through;
    // children are searched in their order, so the first match in pre-order wins.
    if (!start || !predicate(start)) return nullptr;
    if (condition(start)) return start;
    for (auto child = start->Begin(); child != start->End(); ++child)
        if (cTDLNode* found = Find(child->GetPtr(), predicate, condition)) return found;
    return nullptr;
}

}  // namespace

cTDLNodeMultiLastActiveMap::cTDLNodeMultiLastActiveMap() : m_implementation(new Implementation) {
    cRef<cNavigationObserver> inner(m_implementation);
    SetImplementation(inner, cRef<cNavigationObserver>(new cDefaultTransactionImplementation(inner)));
}

cTDLNodeMultiLastActiveMap::Data& cTDLNodeMultiLastActiveMap::Implementation::Lookup(cTDLNodeMulti* group) {
    GroupSentry guard(&coordinator());
    // A group already under survey (reached again through spouse links) gets its entry as it
    // stands, perhaps new and empty, and borrows nothing: A to B and back to A leaves B's entry
    // empty.
    if (!guard.StartSurvey(group)) return m_entries[group];
    Data& entry = m_entries[group];
    // An entry that already names a node is kept as it is; a null group only gets its empty entry.
    if (entry.lastActiveNode || !group) return entry;

    auto* spouseGroup = dynamic_cast<cTDLNodeMulti*>(group->GetSpouseNode());
    cTDLNode* spouseLast = spouseGroup ? Lookup(spouseGroup).lastActiveNode : nullptr;
    if (spouseLast) {
        cTDLNodeConditionIsDialog sameDialog(spouseLast->GetDialogId());
        cTDLNode* found = Find(group, [](cTDLNode* node) { return VisibleAndAvailable(node); }, sameDialog);
        // With no matching node below the group, its first child is taken, and both fields get the
        // same node.
        cTDLNode* chosen = found ? found : group->GetFirstChild().GetPtr();
        entry.lastActiveNode = chosen;
        entry.lastActiveMultiChild = chosen;
    }
    return entry;
}

void cTDLNodeMultiLastActiveMap::Implementation::NodeChanged(cTDLNode*, cTDLNode* current, bool) {
    if (!current) return;
    FillMapVisitor visitor(m_entries, current);
    current->Accept(visitor);
}

void cTDLNodeMultiLastActiveMap::Implementation::Removing(cTDLNode* node) {
    cTDLNode* parent = node ? node->GetParent().GetPtr() : nullptr;
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        // Removing a record child also drops its parent group's entry; with a null node, every
        // entry whose last active node is null goes as well.
        const bool recordGone = parent && entry->first == parent && entry->second.lastActiveMultiChild == node;
        if (recordGone || entry->second.lastActiveNode == node)
            entry = m_entries.erase(entry);
        else
            ++entry;
    }
}

void cTDLNodeMultiLastActiveMap::Implementation::Clearing(cTDLTree*) { m_entries.clear(); }

void cTDLNodeMultiLastActiveMap::Implementation::ShutDown() { m_entries.clear(); }

// ---- filling --------------------------------------------------------------------

void cTDLNodeMultiLastActiveMap::Implementation::FillMapVisitor::climb(cTDLNode* node) {
    if (cTDLNode* parent = node->GetParent().GetPtr()) parent->Accept(*this);
}

void cTDLNodeMultiLastActiveMap::Implementation::FillMapVisitor::Visit(cTDLNode* node) { climb(node); }

void cTDLNodeMultiLastActiveMap::Implementation::FillMapVisitor::Visit(cTDLNodeMulti* node) {
    m_group = node;
    climb(node);
}

void cTDLNodeMultiLastActiveMap::Implementation::FillMapVisitor::Visit(cTDLNodeMultiChild* node) {
    m_recordChild = node;
    climb(node);
}

void cTDLNodeMultiLastActiveMap::Implementation::FillMapVisitor::Visit(cTDLNodeMultiVirtual* node) {
    m_recordChild = node;
    climb(node);
}

void cTDLNodeMultiLastActiveMap::Implementation::FillMapVisitor::Visit(cTDLRoot*) {
    // Reached only when the climb ends at a root. Both fields are overwritten on the way up, so
    // the root stores the group and record child nearest to it, or nothing when no group was
    // passed.
    if (!m_group) return;
    Data& entry = m_entries[m_group];
    entry.lastActiveNode = m_current;
    entry.lastActiveMultiChild = m_recordChild;
}
