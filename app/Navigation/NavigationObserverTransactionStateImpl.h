#pragma once
// An observer that holds back intermediate states of a batch of tree
// changes. It passes every event to one of two implementations: outside
// transactions to the no-transaction one, from the outermost
// StartTransaction to the outermost EndTransaction to the transaction one.
// Nested brackets only count.
//
// cDefaultTransactionImplementation is the usual transaction
// implementation around a no-transaction one: it passes DataChanged,
// Removing, Clearing and ShutDown on at once, drops StateChanged and Added,
// and keeps only the last node made active; at its end it reports that node
// once, as a change from no node with flag false, unless the node was
// removed, hidden or made unavailable, or the tree cleared or shut down in
// between. So the wrapped observer sees per outermost batch: Start, the
// passed events, at most one NodeChanged, End.
//
// Using it without implementations or ending more brackets than were
// started are programming errors: they assert in debug builds and are
// ignored otherwise (the counter never goes below 0).

#include "app/Navigation/NavigationObserver.h"

class cNavigationObserverTransactionStateImpl : public virtual cNavigationObserver {
public:
    class cDefaultTransactionImplementation : public virtual cNavigationObserver {
    public:
        explicit cDefaultTransactionImplementation(const cRef<cNavigationObserver>& noTransactionImpl);

        void DataChanged(cTDLNode* node) override;
        void StateChanged(cTDLNode* node) override;
        void Removing(cTDLNode* node) override;
        void Added(cTDLNode* node) override;
        void Clearing(cTDLTree* tree) override;
        void StartTransaction() override;
        void EndTransaction() override;
        void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
        void ShutDown() override;

    private:
        // Not held: a removed node is forgotten when its removal passes.
        cTDLNode* m_pending = nullptr;
        cRef<cNavigationObserver> m_pNoTransImpl;
    };

    // A derived class sets the implementations in its own constructor.
    cNavigationObserverTransactionStateImpl() = default;
    // The argument outside transactions, a default implementation over it
    // inside.
    explicit cNavigationObserverTransactionStateImpl(const cRef<cNavigationObserver>& noTransactionImpl);
    cNavigationObserverTransactionStateImpl(const cRef<cNavigationObserver>& noTransactionImpl,
                                            const cRef<cNavigationObserver>& transactionImpl);

    void DataChanged(cTDLNode* node) override;
    void StateChanged(cTDLNode* node) override;
    void Removing(cTDLNode* node) override;
    void Added(cTDLNode* node) override;
    void Clearing(cTDLTree* tree) override;
    void StartTransaction() override;
    void EndTransaction() override;
    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
    void ShutDown() override;

    // The counter is not changed; the no-transaction implementation becomes
    // the active one.
    virtual void SetImplementation(const cRef<cNavigationObserver>& noTransactionImpl,
                                   const cRef<cNavigationObserver>& transactionImpl);
    virtual void SetNoTransactionImplementation(const cRef<cNavigationObserver>& noTransactionImpl);

    std::int32_t GetTransactionCount() const { return m_transactionCounter; }

private:
    // Null (after the debug assertion) without an active implementation.
    cNavigationObserver* active();

    cRef<cNavigationObserver> m_pNoTransactionImpl;
    cRef<cNavigationObserver> m_pTransactionImpl;
    cRef<cNavigationObserver> m_pActiveImpl;
    std::int32_t m_transactionCounter = 0;
};
