/*
 * Forwards every navigation event to one active implementation. That is the no-transaction
 * implementation outside tree transactions and the transaction implementation inside them. Only
 * the outermost start and end of nested transactions switch between them. When only the outside
 * implementation is given, a default transaction implementation is built. It passes tree events
 * straight through but holds back node changes, keeping only the last one. It drops that node when
 * it is removed, cleared, shut down, or becomes hidden or unavailable. At the end it reports the
 * node to the outside implementation with a null previous node and flag false.
 */
#include "app/Navigation/NavigationObserverTransactionStateImpl.h"

#include "app/Navigation/TDLNode.h"

#include <cassert>

using cDefaultTransactionImplementation = cNavigationObserverTransactionStateImpl::cDefaultTransactionImplementation;

// ---- the default transaction implementation --------------------------------

cDefaultTransactionImplementation::cDefaultTransactionImplementation(const cRef<cNavigationObserver>& noTransactionImpl)
    : m_pNoTransImpl(noTransactionImpl) {
    assert(m_pNoTransImpl != nullptr && "m_pNoTransImpl");
}

void cDefaultTransactionImplementation::DataChanged(cTDLNode* node) {
    if (m_pNoTransImpl != nullptr) m_pNoTransImpl->DataChanged(node);
    // Forwarded first, then the held node is dropped when it is no longer both visible and
    // available. A node that became hidden during the batch is therefore never reported as active.
    if (node && node == m_pending && !(node->IsVisible() && node->IsAvailable())) m_pending = nullptr;
}

void cDefaultTransactionImplementation::StateChanged(cTDLNode*) {}
void cDefaultTransactionImplementation::Added(cTDLNode*) {}

void cDefaultTransactionImplementation::Removing(cTDLNode* node) {
    if (m_pNoTransImpl != nullptr) m_pNoTransImpl->Removing(node);
    if (node == m_pending) m_pending = nullptr;
}

void cDefaultTransactionImplementation::Clearing(cTDLTree* tree) {
    if (m_pNoTransImpl != nullptr) m_pNoTransImpl->Clearing(tree);
    m_pending = nullptr;
}

void cDefaultTransactionImplementation::ShutDown() {
    if (m_pNoTransImpl != nullptr) m_pNoTransImpl->ShutDown();
    m_pending = nullptr;
}

// A node held from an earlier batch is not carried into the new one.
void cDefaultTransactionImplementation::StartTransaction() { m_pending = nullptr; }

// Each change overwrites the last: changes to A and then B within one batch report only B.
void cDefaultTransactionImplementation::NodeChanged(cTDLNode*, cTDLNode* current, bool) { m_pending = current; }

void cDefaultTransactionImplementation::EndTransaction() {
    cTDLNode* const pending = m_pending;
    // Cleared before the report, so a batch started by the outside implementation while it handles
    // the report begins empty.
    m_pending = nullptr;
    if (pending && m_pNoTransImpl != nullptr) m_pNoTransImpl->NodeChanged(nullptr, pending, false);
}

// ---- the switch --------------------------------------------------------------

cNavigationObserverTransactionStateImpl::cNavigationObserverTransactionStateImpl(
    const cRef<cNavigationObserver>& noTransactionImpl) {
    // With one implementation, the transaction side becomes a default transaction implementation
    // wrapping it.
    SetNoTransactionImplementation(noTransactionImpl);
}

cNavigationObserverTransactionStateImpl::cNavigationObserverTransactionStateImpl(
    const cRef<cNavigationObserver>& noTransactionImpl, const cRef<cNavigationObserver>& transactionImpl) {
    SetImplementation(noTransactionImpl, transactionImpl);
}

void cNavigationObserverTransactionStateImpl::SetImplementation(const cRef<cNavigationObserver>& noTransactionImpl,
                                                                const cRef<cNavigationObserver>& transactionImpl) {
    assert(noTransactionImpl != nullptr && "m_pNoTransactionImpl");
    assert(transactionImpl != nullptr && "m_pTransactionImpl");
    m_pTransactionImpl = transactionImpl;
    m_pNoTransactionImpl = noTransactionImpl;
    // Events go to the outside implementation until the next outermost StartTransaction.
    m_pActiveImpl = noTransactionImpl;
}

void cNavigationObserverTransactionStateImpl::SetNoTransactionImplementation(
    const cRef<cNavigationObserver>& noTransactionImpl) {
    assert(noTransactionImpl != nullptr && "m_pNoTransactionImpl");
    m_pNoTransactionImpl = noTransactionImpl;
    m_pActiveImpl = noTransactionImpl;
    // The null check applies only where the assert above is compiled out. There, a null leaves no
    // transaction implementation, and StartTransaction then does nothing.
    m_pTransactionImpl = noTransactionImpl != nullptr
                             ? cRef<cNavigationObserver>(new cDefaultTransactionImplementation(noTransactionImpl))
                             : cRef<cNavigationObserver>();
}

cNavigationObserver* cNavigationObserverTransactionStateImpl::active() {
    // The callers' null checks cover builds without asserts, where a missing implementation makes
    // forwarding a no-op.
    assert(m_pActiveImpl != nullptr && "m_pActiveImpl");
    return m_pActiveImpl.GetPtr();
}

void cNavigationObserverTransactionStateImpl::DataChanged(cTDLNode* node) {
    if (cNavigationObserver* impl = active()) impl->DataChanged(node);
}
void cNavigationObserverTransactionStateImpl::StateChanged(cTDLNode* node) {
    if (cNavigationObserver* impl = active()) impl->StateChanged(node);
}
void cNavigationObserverTransactionStateImpl::Removing(cTDLNode* node) {
    if (cNavigationObserver* impl = active()) impl->Removing(node);
}
void cNavigationObserverTransactionStateImpl::Added(cTDLNode* node) {
    if (cNavigationObserver* impl = active()) impl->Added(node);
}
void cNavigationObserverTransactionStateImpl::Clearing(cTDLTree* tree) {
    if (cNavigationObserver* impl = active()) impl->Clearing(tree);
}
void cNavigationObserverTransactionStateImpl::NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) {
    if (cNavigationObserver* impl = active()) impl->NodeChanged(previous, current, flag);
}
void cNavigationObserverTransactionStateImpl::ShutDown() {
    if (cNavigationObserver* impl = active()) impl->ShutDown();
}

void cNavigationObserverTransactionStateImpl::StartTransaction() {
    assert(m_pNoTransactionImpl != nullptr && "m_pNoTransactionImpl");
    assert(m_pTransactionImpl != nullptr && "m_pTransactionImpl");
    // Without both implementations the start is ignored, and the counter stays unchanged.
    if (m_pNoTransactionImpl == nullptr || m_pTransactionImpl == nullptr) return;
    // Only the first of nested starts tells both implementations, outside first. Start, Start,
    // End, End switches inside on the first call and back on the fourth.
    if (m_transactionCounter == 0) {
        // Held, so a switch of implementations during the calls cannot
        // release them under us.
        cRef<cNavigationObserver> outside = m_pNoTransactionImpl;
        cRef<cNavigationObserver> inside = m_pTransactionImpl;
        outside->StartTransaction();
        inside->StartTransaction();
        m_pActiveImpl = inside;
    }
    ++m_transactionCounter;
}

void cNavigationObserverTransactionStateImpl::EndTransaction() {
    assert(m_transactionCounter > 0 && "m_transactionCounter");
    assert(m_pNoTransactionImpl != nullptr && "m_pNoTransactionImpl");
    assert(m_pTransactionImpl != nullptr && "m_pTransactionImpl");
    // An unmatched end, or one without both implementations, changes nothing.
    if (m_transactionCounter <= 0 || m_pNoTransactionImpl == nullptr || m_pTransactionImpl == nullptr) return;
    if (--m_transactionCounter == 0) {
        cRef<cNavigationObserver> outside = m_pNoTransactionImpl;
        cRef<cNavigationObserver> inside = m_pTransactionImpl;
        // Outside again before the held node is reported: an observer told
        // of it may itself start a new batch.
        m_pActiveImpl = outside;
        // Inside ends before outside. The default implementation thus reports its held node while
        // the outside implementation is still within its own batch. An outside implementation that
        // counts transactions itself can hold that node until its own EndTransaction.
        inside->EndTransaction();
        outside->EndTransaction();
    }
}
