/*
 * Routes every report from the tree's nodes through one pointer, m_target, to the observers. Each
 * report method forwards unchanged to whatever m_target holds at that moment. Clear points
 * m_target at a no-op observer while the old nodes detach.
 */
#include "app/Navigation/TDLTree.h"

#include "app/Core/Configuration.h"
#include "app/Core/DmInterpreterEx.h"
#include "app/Navigation/TDLRoot.h"
#include "app/options/OptionsConst.h"

// m_target can take m_observers' pointer here because m_observers is declared, and so initialised,
// before it; the root is made in the body, after every member is set.
cTDLTree::cTDLTree()
    : m_observers(new cTDLNodeObservers),
      m_silent(new cNavigationObserverNoOp),
      m_target(m_observers.GetPtr()),
      m_interpreter(new cDmInterpreterEx),
      m_filter(cConfiguration::theInstance()->GetHInt(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter,
                                                      0)) {
    m_root = new cTDLRoot(this);
}

cTDLTree::~cTDLTree() {
    if (m_root != nullptr) m_root->RemoveYourselfFromTree();
    m_root = nullptr;
}

void cTDLTree::Register(const cRef<cTDLNodeObserver>& observer) { m_observers->Register(observer); }

void cTDLTree::Unregister(const cRef<cTDLNodeObserver>& observer) { m_observers->Unregister(observer); }

void cTDLTree::Clear() {
    // Clearing goes out before the target switches, so the observers still hear it; the removals
    // that follow reach only the no-op observer, and the target is restored before the new root is
    // made.
    m_target->Clearing(this);
    if (m_root != nullptr) {
        m_target = m_silent.GetPtr();
        m_root->RemoveYourselfFromTree();
        m_target = m_observers.GetPtr();
    }
    m_root = new cTDLRoot(this);
}

cRef<cDmInterpreterEx> cTDLTree::GetInterpreter() const { return m_interpreter; }

void cTDLTree::StartTransaction() { m_target->StartTransaction(); }
void cTDLTree::EndTransaction() { m_target->EndTransaction(); }
void cTDLTree::DataChanged(cTDLNode* node) { m_target->DataChanged(node); }
void cTDLTree::StateChanged(cTDLNode* node) { m_target->StateChanged(node); }
void cTDLTree::Removing(cTDLNode* node) { m_target->Removing(node); }
void cTDLTree::Added(cTDLNode* node) { m_target->Added(node); }
