#pragma once
// What a window, engine or command learns from the application event bus
// (SystemEvents): modules that became ready or end, the life of the tax file
// (load, new, save, close, each with its outcome), the application's close,
// and modal dialogs shown and hidden. Two events are questions that any
// observer may veto. Every operation has a neutral body, so an observer
// overrides only what it acts on.
//
// The priority orders the observers: the smaller the number, the earlier an
// observer is told. It is 50 unless the observer's class sets another in its
// constructor. The bus sorts an observer in by the priority it has when it
// registers; a later change does not move it.

class TaxDocument;

// The modules that report themselves ready and ending on the bus.
namespace SystemModules {
constexpr int Navigation = 1;
constexpr int MainLayout = 2;
constexpr int PrintSystem = 3;
constexpr int Application = 4;
}  // namespace SystemModules

class SystemEventObserver {
public:
    static constexpr int kDefaultPriority = 50;

    SystemEventObserver() = default;
    // Does not unregister: each observer class unregisters itself in its
    // own destructor, while it is still whole.
    virtual ~SystemEventObserver();

    virtual void notifyModuleReady(int moduleId);
    virtual void notifyModuleEnding(int moduleId);
    // True: the file may close.
    virtual bool canCloseFile(TaxDocument* document);
    virtual void notifyCloseFile(TaxDocument* document);
    virtual void notifyBeginLoadFile(TaxDocument* document);
    virtual void notifyNewFileSuccess(TaxDocument* document);
    virtual void notifyLoadFileSuccess(TaxDocument* document);
    virtual void notifyLoadFileFail(TaxDocument* document);
    virtual void notifyBeginSaveFile(TaxDocument* document);
    virtual void notifySaveFileSuccess(TaxDocument* document);
    virtual void notifySaveFileFail(TaxDocument* document);
    // True: the application may close.
    virtual bool canCloseApp();
    virtual void notifyCloseApp();
    // The dialog's address is its identity: the hidden event carries the
    // address the shown one did.
    virtual void notifyModalDialogShown(const void* dialog);
    virtual void notifyModalDialogHidden(const void* dialog);

    int getPriority() const { return m_priority; }

protected:
    explicit SystemEventObserver(int priority) : m_priority(priority) {}
    void setPriority(int priority) { m_priority = priority; }

private:
    int m_priority = kDefaultPriority;
};
