#pragma once
// The nodes the user visited, for stepping back and forward like a web
// browser and for the toolbar's history menus. Every change of the active
// node adds an entry (inside a tree transaction only the node active at its
// end); nodes that leave the tree, or become hidden or unavailable, are
// taken out again. The history lives in the tax file between sessions, as
// jump-target texts in the table "/.Navigator.History.History" (column
// "GotoRep", newest first) with the position in
// "/.Navigator.History.HistoryPos".
//
// The history belongs to one navigation facade, which it asks to resolve
// and name nodes when it is loaded and saved.

#include "app/Navigation/NavigationObserverTransactionStateImpl.h"

#include <list>
#include <map>
#include <string>
#include <vector>

class Navigation;

class cHistoryList : public cNavigationObserverTransactionStateImpl {
public:
    // Entries newest first; the position is the current entry.
    class NoTransactionImplementation : public cNavigationObserverNoOp {
    public:
        using Entries = std::list<cTDLNode*>;
        using Position = Entries::iterator;

        // At least 1; the list keeps at most capacity - 1 entries.
        explicit NoTransactionImplementation(unsigned int capacity);

        // The entry at the position; null at the end.
        cTDLNode* GetActiveNode() const;
        // There is an entry behind the position.
        bool hasHistory() const;
        // The position is not the newest entry (also at the end of a
        // non-empty list).
        bool hasFuture() const;
        cTDLNode* HistoryGetLastNode() const;
        cTDLNode* historyGetNextNode() const;
        // Moves the position by up to `steps` entries and answers the entry
        // there; a step back past the oldest entry lands at the end (null).
        cTDLNode* HistoryGoBack(unsigned int steps);
        cTDLNode* historyGoForward(unsigned int steps);
        // The entries behind (before) the position, nearest first, at most
        // `count`.
        std::vector<cTDLNode*> GetHistoryList(int count) const;
        std::vector<cTDLNode*> getHistoryForwardList(int count) const;
        // Drops the entries before the position and puts the node in front
        // of it; nothing when the node is the current entry. A new record
        // made from its group's placeholder replaces the placeholder's
        // entry.
        void AddNode(cRef<cTDLNode> node);
        // Every entry of the node; the position moves to an older entry.
        int RemoveFromList(cTDLNode* node);
        void Clear();

        const Entries& GetEntries() const { return m_entries; }
        Position GetPosition() const { return m_position; }
        // The entry at the index from the newest on; the end past them.
        Position EntryAt(std::size_t index) const;
        // A position this list handed out, with no change in between.
        void SetPosition(Position position) { m_position = position; }

        void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
        void Removing(cTDLNode* node) override;
        void DataChanged(cTDLNode* node) override;
        void Clearing(cTDLTree* tree) override;
        void ShutDown() override;

    private:
        unsigned int m_capacity;
        // Mutable: the position is an iterator into the entries, which the
        // const queries walk from.
        mutable Entries m_entries;
        Position m_position;
    };

    explicit cHistoryList(unsigned int capacity);

    // The facade the history belongs to; not owned.
    void SetNavigation(Navigation* navigation) { m_navigation = navigation; }
    NoTransactionImplementation& GetList() { return *m_list; }
    const NoTransactionImplementation& GetList() const { return *m_list; }

    // Writes the history into the tax data; nothing without the table.
    void saveHistory();
    // Reads it back, selecting the entry of the stored position (or, when
    // that row's target is gone, the next older one kept). False without
    // the table, and when a row holds no text (the rows read so far stay).
    bool loadHistory();
    // "{@(0)" or "{@(1)" by the node's person, its path, "}"; empty for
    // null.
    static std::string getGotoPath(cRef<cTDLNode> node);

private:
    // The entry loaded from the row (rows count from 1, newest first), or
    // from the next older row kept, else from the nearest newer one.
    NoTransactionImplementation::Position positionOfRow(const std::map<unsigned int, cTDLNode*>& rowNodes,
                                                        unsigned int row) const;

    cRef<NoTransactionImplementation> m_list;
    Navigation* m_navigation = nullptr;
};
