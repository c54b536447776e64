#pragma once
// The main window's layouts by name: which one is active, switching from
// one to another, a lock that holds the current choice against ordinary
// switches, and showing or hiding a single frame so that its wanted
// visibility and what the active layout shows stay in step. Owns the
// layouts it is given. GUI thread only.
//
// Hiding a layout lets pending events run while it saves its pane sizes; a
// switch asked for meanwhile (a queued command, say) waits until the
// running switch is done and then runs, the last such request winning, so
// no container is deleted while it is in use.

#include <map>
#include <string>
#include <vector>

class LayoutStrategy;

class LayoutStrategyManager {
public:
    // Made on first use, kept to the end of the run.
    static LayoutStrategyManager* theInstance();

    LayoutStrategyManager() = default;
    // Does not delete the layouts.
    virtual ~LayoutStrategyManager();
    LayoutStrategyManager(const LayoutStrategyManager&) = delete;
    LayoutStrategyManager& operator=(const LayoutStrategyManager&) = delete;

    // Takes ownership; refused (false) for null, the empty name or a name
    // in use.
    bool addLayoutStrategy(const std::string& name, LayoutStrategy* layout);
    bool hasLayoutStrategy(const std::string& name) const;
    // In the order of adding.
    std::vector<std::string> getLayoutStrategyList() const { return m_names; }
    // The name added after this one, wrapping; the first for the empty
    // name; empty for an unknown name or without layouts.
    std::string getNextLayoutStrategyName(const std::string& name) const;
    bool deleteLayoutStrategy(const std::string& name);
    // No layout is active afterwards; the names list stays.
    void deleteAllStrategies();
    void applyDefaultArrangements();

    LayoutStrategy* getActiveLayoutStrategy() const;
    std::string getActiveLayoutStrategyName() const { return m_active; }
    // False while locked; else the switch.
    bool activateLayoutStrategy(const std::string& name);
    // The switch, regardless of the lock.
    bool changeLockedLayoutStrategy(const std::string& name);
    // False for the active or an unknown name, and for a request made
    // during a switch (it runs right after that switch).
    bool activateLayoutStrategyInternal(const std::string& name);
    // Hides the active layout unless locked.
    void closeCurrentLayoutStrategy();
    // Switches and remembers the layout active before, to return to on
    // unlock; taken with no layout active, the manager stays unlocked.
    bool lockLayoutStrategy(const std::string& name);
    bool unlockLayoutStrategy();
    bool isLayoutLocked() const { return !m_lockName.empty(); }

    bool isWindowVisible(const std::string& frame) const;
    // Stores the wanted visibility and shows or hides the frame at once
    // when the active layout placed it.
    void setWindowVisible(const std::string& frame, bool visible);
    void toggleWindowVisible(const std::string& frame);
    // 2: not placed by an active layout; else 0 wanted visible, 1 not.
    int getWindowState(const std::string& frame) const;

private:
    LayoutStrategy* find(const std::string& name) const;
    void switchTo(const std::string& name);

    std::map<std::string, LayoutStrategy*> m_layouts;
    std::vector<std::string> m_names;
    std::string m_active;
    std::string m_lockName;
    bool m_switching = false;
    std::string m_pending;
};
