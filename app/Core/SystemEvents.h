#pragma once
// The application event bus of the main program. Windows, engines and
// commands register as SystemEventObserver and are told, lowest priority
// number first, when modules become ready or end, when the tax file is
// loaded, created, saved or closed, when the application closes and when a
// modal dialog is shown or hidden. Before the file or the application
// closes, every observer may veto.
//
// The bus keeps the list of observers (it owns none), their order and the
// modules that are ready, so an observer that registers late still learns
// which modules are up. Events may be raised, and observers registered or
// unregistered, while observers are being told:
// - an observer unregistered during a walk is not told by it when it has
//   not been reached yet; its entry is only marked and is dropped once no
//   walk runs;
// - an observer registered during a walk is told by that walk when its
//   place lies after the observer being told.
// An exception from an observer ends the walk and reaches whoever raised the
// event; the observers after it are not told. GUI thread only.

#include "app/Core/SystemEventObserver.h"

#include <set>
#include <vector>

class SystemEvents {
public:
    // One registration. Unregistered entries stay, marked invalid, until no
    // walk runs.
    struct validSystemEventObserver {
        SystemEventObserver* observer;
        // The observer's priority when it registered.
        int priority;
        mutable bool valid;
    };
    // Lowest priority number first; a new entry goes after every entry of
    // the same priority, so equal priorities are told in registration order.
    struct ObserverPrioLess {
        bool operator()(const validSystemEventObserver& a, const validSystemEventObserver& b) const {
            return a.priority < b.priority;
        }
    };

    // The program's bus, made on first use and ending with the process.
    static SystemEvents* theInstance();

    // Tests make buses of their own.
    SystemEvents();
    // Drops every entry and the ready modules, telling nobody.
    virtual ~SystemEvents();

    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    // Ignores null. Registering twice gives two entries, and the observer is
    // then told everything twice. The new observer alone is told
    // notifyModuleReady for each ready module, in the order they were
    // reported.
    void registerObserver(SystemEventObserver* observer);
    // Marks the observer's first live entry; an observer not registered is
    // ignored.
    void unregisterObserver(SystemEventObserver* observer);

    // The module's id is added to the ready modules (again, when it is
    // there already) before the observers are told.
    void onModuleReady(int moduleId);
    // Every occurrence of the id leaves the ready modules first.
    void onModuleEnding(int moduleId);
    // The first observer that answers false ends the question; true without
    // observers.
    bool canCloseFile(TaxDocument* document);
    void onCloseFile(TaxDocument* document);
    void onBeginLoadFile(TaxDocument* document);
    void onNewFileSuccess(TaxDocument* document);
    void onLoadFileSuccess(TaxDocument* document);
    void onLoadFileFail(TaxDocument* document);
    void onBeginSaveFile(TaxDocument* document);
    void onSaveFileSuccess(TaxDocument* document);
    void onSaveFileFail(TaxDocument* document);
    bool canCloseApp();
    void onCloseApp();
    void onModalDialogShown(const void* dialog);
    void onModalDialogHidden(const void* dialog);

    // The modules reported ready and not ending, in reporting order.
    const std::vector<int>& getReadyModules() const { return m_readyModules; }

private:
    template <class Tell>
    void broadcast(Tell tell);
    template <class Ask>
    bool question(Ask ask);
    // Drops the marked entries unless a walk runs.
    void dropRemoved();

    std::multiset<validSystemEventObserver, ObserverPrioLess> m_observers;
    std::vector<int> m_readyModules;
    // How many walks run, nested ones included.
    int m_walks = 0;
};
