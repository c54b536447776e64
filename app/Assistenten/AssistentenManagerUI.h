#pragma once
// The program's assistant manager: it shows every kind of assistant in its
// window (see AssistentenManager for the kinds), modal ones run and deleted
// inside the call, modeless ones kept under their dialog id until they
// close and closed when the tax file closes. A null parent is the main
// window. A window that fails while it is built or shown gives false (modal
// kinds) or -1 (modeless kinds) and leaves no entry. GUI thread only.

#include "app/Core/SystemEventObserver.h"
#include "app/DialogSystem/engine/AssistentenManager.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>
#include <string>

class AssistentenDialog;
class AssistentenViewerDialog;

class AssistentenManagerUI : public QObject, public AssistentenManager, public SystemEventObserver {
    Q_OBJECT

public:
    // The program's manager, made on first use.
    static AssistentenManagerUI* theInstance();

    // Registers with the event bus; tests make their own.
    AssistentenManagerUI();
    ~AssistentenManagerUI() override;

    bool showHelpAssistent(const std::string& topic, QWidget* parent) override;
    bool showHelpAlwaysAssistent(const std::string& topic, QWidget* parent) override;
    bool showAllgemeinAssistent(const std::string& topic, QWidget* parent) override;
    bool showVorwegAssistent(const std::string& topic, QWidget* parent) override;
    bool showStartAssistent(const std::string& topic, QWidget* parent) override;
    bool showJaNeinAssistent(const std::string& topic, QWidget* parent, bool withCheckbox) override;
    bool showValidierungAssistent(const std::string& page, const std::string& text, const std::string& title,
                                  int& answer, QWidget* parent, bool sound) override;
    bool showValidierungErrorAssistent(const std::string& page, const std::string& text, const std::string& title,
                                       QWidget* parent, bool sound) override;
    bool showValidierungErrorAssistent(const std::string& page, const std::string& text, const std::string& title,
                                       QWidget* parent, const std::string& sound) override;
    bool showValidierungInfoAssistent(const std::string& page, const std::string& text, const std::string& title,
                                      QWidget* parent, bool sound) override;
    bool showValidierungsAssistent(const HelpTopic& topic, QWidget* parent, bool sound) override;
    bool showTippsAssistent(const std::string& topic, QWidget* parent, bool force) override;

    int showHelpViewerAssistent(const std::string& topic, const std::string& container, QWidget* parent,
                                cRef<SearchParameter> search, bool force) override;
    int showBescheidPrueferAssistent(const std::string& topic, QWidget* parent) override;
    int showSteuerprueferAssistent(const std::string& topic, const std::string& container, QWidget* parent) override;
    int showDatenuebernahmeAssistent(QWidget* parent) override;

    // Ignores a null dialog and an id in use.
    void addAssistent(int dialogId, AssistentenDialog* dialog);
    // Null for an id not registered.
    AssistentenDialog* findAssistent(int dialogId) const;
    bool isAssistentActive(int dialogId) const override;
    bool isAssistentActive() const override;
    bool isAssistentActive(const std::string& topic) const override;

    // Closes every open assistant.
    void notifyCloseFile(TaxDocument* document) override;

public slots:
    // Rejects the dialog, then removeAssistent.
    void closeAssistent(int dialogId) override;
    // Deletes the dialog later and forgets it; the main toolbar updates its
    // buttons in every case.
    void removeAssistent(int dialogId);

protected:
    // A modal kind: the window made by `make`, its check box shown or not,
    // the sound (none when empty), run, then `afterRun` with the dialog.
    bool runModal(const std::function<AssistentenDialog*()>& make, bool checkbox, const std::string& sound,
                  const std::function<void(AssistentenDialog&)>& afterRun);
    // A modeless kind: shown and registered; its id or -1.
    int showModeless(const std::function<AssistentenDialog*()>& make, bool checkbox, const std::string& sound);

private:
    // A help assistant on the topic in "assist"; a ticked box runs `onTicked`.
    bool runHelp(const std::string& topic, QWidget* parent, const char* positionKey, const std::string& sound,
                 bool checkbox, const std::function<void()>& onTicked);
    bool runInfo(const std::string& page, const std::string& text, const std::string& title, QWidget* parent,
                 const std::string& sound);

    std::map<int, QPointer<AssistentenDialog>> m_assistents;
};
