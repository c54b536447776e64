#pragma once
// The one object through which windows, engines and commands reach the
// dialog engine, the navigation and the help viewers without knowing who
// provides them. Each provider registers itself when it is built and sets
// none before it goes; until then (and after) every call gets a fixed
// neutral answer, so callers never test for a provider.
//
// Navigation observers and validations registered before a navigation
// provider exists are held and handed over when it registers.
//
// The facade also knows the current import data sink: the control that
// last received the focus and can take imported data.
//
// GUI thread only.

#include "app/Core/DataSinkTrigger.h"
#include "app/Core/DialogInterface.h"
#include "app/Core/HelpInterface.h"
#include "app/Core/NavigationInterface.h"

#include <memory>
#include <set>

class SystemFunctions : public NavigationInterface, public DialogInterface, public HelpInterface {
public:
    // The program's facade, made on first use and ending with the process.
    static SystemFunctions* theInstance();

    // Tests make facades of their own.
    SystemFunctions();
    ~SystemFunctions() override;

    SystemFunctions(const SystemFunctions&) = delete;
    SystemFunctions& operator=(const SystemFunctions&) = delete;

    // Providers (not owned; null for none). A navigation provider takes
    // over the pending observers and validations.
    void setNavigationInterface(NavigationInterface* provider);
    NavigationInterface* getNavigationInterface() const { return m_navigation; }
    void setDialogInterface(DialogInterface* provider);
    void setHelpInterface(HelpInterface* provider);
    void setGroupHelpInterface(HelpInterface* provider);
    void setGuideInterface(HelpInterface* provider);
    void setThemaHelpInterface(HelpInterface* provider);
    // The registered viewers themselves (null for none).
    HelpInterface* getHelpViewer() const { return m_help; }
    HelpInterface* getGroupHelpViewer() const { return m_groupHelp; }
    HelpInterface* getGuideViewer() const { return m_guide; }

    // Navigation: empty references and false without a provider.
    cRef<cTDLNode> queryDialog(cDlgParam param, cRef<cTDLNode> startNode) override;
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation& target) override;
    cRef<cTDLNode> queryDialog(std::string target) override;
    bool gotoDialog(cDlgParam param, cRef<cTDLNode> startNode) override;
    bool gotoDialog(const GotoNavigation::GotoRepresentation& target, bool checkLeave) override;
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool checkLeave) override;
    bool gotoDialog(std::string target, bool checkLeave) override;
    bool gotoDialog(cRef<cTDLNode> node, bool checkLeave) override;
    // Held (once) until a navigation provider registers.
    void registerNavigationObserver(cNavigationObserver* observer) override;
    void unregisterNavigationObserver(cNavigationObserver* observer) override;
    // Held in the set of its flag; registered with both flags it is handed
    // over twice.
    void registerNavValidationObserver(cNavigationValidation* validation, bool flag) override;
    void unregisterNavValidationObserver(cNavigationValidation* validation) override;
    cRef<cTDLNode> getActiveNode() override;

    // Dialog engine: nothing, none, false and -1 (no control found) without
    // a provider, except that the program counts as read-only.
    void showDialog(cTDLNode* node, bool force) override;
    void setFocusOnControl(const GotoNavigation::DestinationControl& control) override;
    void setFocusOnControl(int tabId) override;
    UI_Control* getCurrentUIControl() const override;
    UI_Control* getUIControl(int tabId) const override;
    bool canCloseDialog(unsigned int reason, const GotoNavigation::GotoRepresentation& target) override;
    bool isReadOnlyModus() const override;
    bool getAktuellesFormular(DocumentInfo& info) override;
    bool getAktuelleAnlage(DocumentInfo& info) override;
    void setFocusToFirstControl() override;
    int searchInDialog(cTDLNode* node, const std::string& text) override;
    bool searchInControls(ADL_Control* control, const std::string& text) override;
    void searchHelpInDialog(cTDLNode* node, cRef<SearchParameter> search,
                            const SearchStrategyHelpContent* strategy) override;
    void searchHelpInControls(cTDLNode* node, ADL_Control* control, cRef<SearchParameter> search,
                              const SearchStrategyHelpContent* strategy) override;
    void searchValidations(cTDLNode* node) override;
    void clearSearchedDialogs() override;
    int searchValidationsInControls(ADL_Control** controls, NodeTable* table, int rows, cTDLNode* node,
                                    ADL_DialogControl* dialog) override;
    bool searchValidationsInControl(ADL_Control* control, NodeTable* table, int rows, cTDLNode* node,
                                    ADL_DialogControl* dialog) override;
    void markHintsAndWarningsAsRead() override;
    void markHintsAndWarningsAsUnRead() override;
    void searchDialogErrors(cTDLNode* node) override;
    void searchDialogDependencies(cTDLNode* node) override;
    void executeValidationGoto() override;

    // Help viewer: nothing, none, empty text, false and person 0 without a
    // provider.
    void showTopic(const HelpTopic& topic, bool reload, bool activateTab) override;
    // Does nothing: the facade has no tab of its own (showGroupHelpTab
    // shows the group help's).
    void showTab() override;
    void reloadPage() override;
    void highlightSearchParam(cRef<SearchParameter> search) override;
    QWidget* parentWidget() const override;
    QString text() const override;
    void showLinkTarget(const HelpTopic& topic, bool reload) override;
    void show() override;
    void showFirstTopic() override;
    void showPreviousTopic() override;
    void setHtml(const QString& html) override;
    void visitLink(const HelpTopic& topic) override;
    void collapseMore(const QString& blockId) override;
    void createRecursiveTopicList(HelpTopic& start, std::set<HelpTopic, HelpTopicLess>& topics) override;
    int topicContainsSearchParam(HelpTopic& topic, cRef<SearchParameter> search) override;
    HyperlinkContainer* getHyperlinkContainer() const override;
    bool isLinkVisited(const Hyperlink& link) const override;
    void setDmPerson(const htmlPerson& person) override;
    htmlPerson getDmPerson() const override;
    QString getContainerName() const override;
    void createVisitedLinksPopupMenu(QMenu* menu) override;
    QWidget* getWidget() const override;

    // The group-help viewer's tab.
    void showGroupHelpTab();
    // The topic in the guide viewer.
    void showGuide(const HelpTopic& topic, bool reload);
    // The topic in the topic-help viewer, which no part of the program
    // registers yet.
    void showThemaHelp(const HelpTopic& topic, bool reload, bool activateTab);

    // The current import data sink.
    // Watches the object's focus; null is ignored.
    void attachDataSinkTrigger(QObject* object);
    void detachDataSinkTrigger(QObject* object);
    void registerDataSinkObserver(CurrentImportDataSinkObserver* observer);
    void unregisterDataSinkObserver(CurrentImportDataSinkObserver* observer);
    // A control calls this from its destructor.
    void notifyDataSinkDeleting(ImportDataSink* sink);

private:
    std::set<cNavigationObserver*> m_pendingNavigationObservers;
    std::set<cNavigationValidation*> m_pendingValidations;
    std::set<cNavigationValidation*> m_pendingFlaggedValidations;

    NavigationInterface* m_navigation = nullptr;
    DialogInterface* m_dialog = nullptr;
    HelpInterface* m_help = nullptr;
    HelpInterface* m_groupHelp = nullptr;
    HelpInterface* m_guide = nullptr;
    HelpInterface* m_themaHelp = nullptr;

    std::unique_ptr<DataSinkTrigger> m_dataSinkTrigger;
};
