#pragma once
// Remembers, for repeated-record groups, the node last shown below them and
// the record child on the way to it, so that a step into a group can return
// there. Every change of the active node writes one entry: that of the
// outermost group above the new node. A group without an entry borrows from
// its spouse's group (the same topic of the other person): the first
// visible, available node below it that shows the dialog the spouse's group
// last showed. Spouse groups point at each other; a cycle guard ends such a
// lookup with an empty entry.
//
// Entries point at nodes without owning them; an entry goes when its record
// child or its last active node leaves the tree, so a lookup never hands
// out a removed node. Inside a tree transaction only the node active at its
// end is recorded.

#include "app/Navigation/NavigationObserverTransactionStateImpl.h"
#include "app/Navigation/TDLNodeVisitor.h"

#include <map>

class cTDLNodeMulti;

class cTDLNodeMultiLastActiveMap : public cNavigationObserverTransactionStateImpl {
public:
    struct Data {
        cTDLNode* lastActiveNode = nullptr;
        // A record child or the placeholder.
        cTDLNode* lastActiveMultiChild = nullptr;
    };

    class Implementation : public cNavigationObserverNoOp {
    public:
        // The entry of the group, made (and perhaps borrowed from the
        // spouse's group) when missing. The reference stays valid until the
        // entry is erased.
        Data& Lookup(cTDLNodeMulti* group);
        // The last active node of the entry.
        cTDLNode*& operator[](cTDLNodeMulti* group) { return Lookup(group).lastActiveNode; }
        bool HasEntry(cTDLNode* group) const { return m_entries.count(group) != 0; }

        void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
        void Removing(cTDLNode* node) override;
        void Clearing(cTDLTree* tree) override;
        void ShutDown() override;

    private:
        // Climbs from the new active node to the root and notes the groups
        // and record children on the way.
        class FillMapVisitor : public cTDLNodeVisitorAnyKind {
        public:
            FillMapVisitor(std::map<cTDLNode*, Data>& entries, cTDLNode* current)
                : m_entries(entries), m_current(current) {}
            using cTDLNodeVisitorAnyKind::Visit;
            // Plain and guide nodes note nothing and climb.
            void Visit(cTDLNode* node) override;
            void Visit(cTDLRoot* node) override;
            void Visit(cTDLNodeMulti* node) override;
            void Visit(cTDLNodeMultiChild* node) override;
            void Visit(cTDLNodeMultiVirtual* node) override;

        private:
            void climb(cTDLNode* node);

            std::map<cTDLNode*, Data>& m_entries;
            cTDLNodeMulti* m_group = nullptr;
            cTDLNode* m_current;
            cTDLNode* m_recordChild = nullptr;
        };

        std::map<cTDLNode*, Data> m_entries;
    };

    cTDLNodeMultiLastActiveMap();

    Implementation& GetImplementation() { return *m_implementation; }

private:
    cRef<Implementation> m_implementation;
};
