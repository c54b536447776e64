/*
 * One process-wide facade through which the program reaches navigation, the dialog engine and four
 * help viewers without knowing who provides them. The set calls plug providers in without taking
 * ownership. Each forwarding call tests its provider first; with none it does nothing or returns a
 * neutral answer such as a null reference or pointer, false, an empty text or 0. Navigation
 * observers and validations registered before a navigation provider exists are parked and handed
 * over once one is set. The import data sink trigger is owned here and made together with the
 * facade.
 */
#include "app/Core/SystemFunctions.h"

SystemFunctions* SystemFunctions::theInstance() {
    // Made on first use and destroyed at process end; every caller shares it.
    static SystemFunctions facade;
    return &facade;
}

// Made before any attach or register call can reach it, which is why those calls never test it for
// null.
SystemFunctions::SystemFunctions() : m_dataSinkTrigger(std::make_unique<DataSinkTrigger>()) {}

SystemFunctions::~SystemFunctions() = default;

void SystemFunctions::setNavigationInterface(NavigationInterface* provider) {
    m_navigation = provider;
    // Null detaches the provider; the registrations it received stay with it and are not parked
    // again.
    if (!m_navigation) return;
    for (cNavigationObserver* observer : m_pendingNavigationObservers) m_navigation->registerNavigationObserver(observer);
    // Each validation keeps the flag it was parked with: unflagged ones are handed over first,
    // then flagged ones.
    for (cNavigationValidation* validation : m_pendingValidations) m_navigation->registerNavValidationObserver(validation, false);
    for (cNavigationValidation* validation : m_pendingFlaggedValidations)
        m_navigation->registerNavValidationObserver(validation, true);
    // Emptied only after every hand-over, so the provider now holds every parked registration.
    m_pendingNavigationObservers.clear();
    m_pendingValidations.clear();
    m_pendingFlaggedValidations.clear();
}

void SystemFunctions::setDialogInterface(DialogInterface* provider) { m_dialog = provider; }
void SystemFunctions::setHelpInterface(HelpInterface* provider) { m_help = provider; }
void SystemFunctions::setGroupHelpInterface(HelpInterface* provider) { m_groupHelp = provider; }
void SystemFunctions::setGuideInterface(HelpInterface* provider) { m_guide = provider; }
void SystemFunctions::setThemaHelpInterface(HelpInterface* provider) { m_themaHelp = provider; }

// Navigation

cRef<cTDLNode> SystemFunctions::queryDialog(cDlgParam param, cRef<cTDLNode> startNode) {
    // An empty reference when no navigation provider is set.
    return m_navigation ? m_navigation->queryDialog(param, startNode) : cRef<cTDLNode>();
}

cRef<cTDLNode> SystemFunctions::queryDialog(const GotoNavigation::GotoRepresentation& target) {
    return m_navigation ? m_navigation->queryDialog(target) : cRef<cTDLNode>();
}

cRef<cTDLNode> SystemFunctions::queryDialog(std::string target) {
    return m_navigation ? m_navigation->queryDialog(target) : cRef<cTDLNode>();
}

bool SystemFunctions::gotoDialog(cDlgParam param, cRef<cTDLNode> startNode) {
    // False without a provider; the goto is then not attempted.
    return m_navigation && m_navigation->gotoDialog(param, startNode);
}

bool SystemFunctions::gotoDialog(const GotoNavigation::GotoRepresentation& target, bool checkLeave) {
    return m_navigation && m_navigation->gotoDialog(target, checkLeave);
}

bool SystemFunctions::gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool checkLeave) {
    return m_navigation && m_navigation->gotoDialogAsync(target, checkLeave);
}

bool SystemFunctions::gotoDialog(std::string target, bool checkLeave) {
    return m_navigation && m_navigation->gotoDialog(target, checkLeave);
}

bool SystemFunctions::gotoDialog(cRef<cTDLNode> node, bool checkLeave) {
    return m_navigation && m_navigation->gotoDialog(node, checkLeave);
}

void SystemFunctions::registerNavigationObserver(cNavigationObserver* observer) {
    // With a provider the call goes straight through, null included; without one, only non-null
    // observers are parked.
    if (m_navigation)
        m_navigation->registerNavigationObserver(observer);
    else if (observer)
        m_pendingNavigationObservers.insert(observer);
}

void SystemFunctions::unregisterNavigationObserver(cNavigationObserver* observer) {
    // Before a provider exists, unregistering removes a parked observer so it is never handed
    // over.
    if (m_navigation)
        m_navigation->unregisterNavigationObserver(observer);
    else
        m_pendingNavigationObservers.erase(observer);
}

void SystemFunctions::registerNavValidationObserver(cNavigationValidation* validation, bool flag) {
    // The flag picks the parked list, so setNavigationInterface can later repeat that same flag.
    if (m_navigation)
        m_navigation->registerNavValidationObserver(validation, flag);
    else if (validation)
        (flag ? m_pendingFlaggedValidations : m_pendingValidations).insert(validation);
}

void SystemFunctions::unregisterNavValidationObserver(cNavigationValidation* validation) {
    if (m_navigation) {
        m_navigation->unregisterNavValidationObserver(validation);
        return;
    }
    // Erased from both lists, since the flag it was parked with is not known here.
    m_pendingValidations.erase(validation);
    m_pendingFlaggedValidations.erase(validation);
}

cRef<cTDLNode> SystemFunctions::getActiveNode() {
    return m_navigation ? m_navigation->getActiveNode() : cRef<cTDLNode>();
}

// Dialog engine

void SystemFunctions::showDialog(cTDLNode* node, bool force) {
    if (m_dialog) m_dialog->showDialog(node, force);
}

void SystemFunctions::setFocusOnControl(const GotoNavigation::DestinationControl& control) {
    if (m_dialog) m_dialog->setFocusOnControl(control);
}

void SystemFunctions::setFocusOnControl(int tabId) {
    if (m_dialog) m_dialog->setFocusOnControl(tabId);
}

// Null without a dialog engine, here and in getUIControl.
UI_Control* SystemFunctions::getCurrentUIControl() const { return m_dialog ? m_dialog->getCurrentUIControl() : nullptr; }

UI_Control* SystemFunctions::getUIControl(int tabId) const { return m_dialog ? m_dialog->getUIControl(tabId) : nullptr; }

bool SystemFunctions::canCloseDialog(unsigned int reason, const GotoNavigation::GotoRepresentation& target) {
    return m_dialog && m_dialog->canCloseDialog(reason, target);
}

// Without a dialog engine the answer is true, unlike the many forwards here that answer false.
bool SystemFunctions::isReadOnlyModus() const { return !m_dialog || m_dialog->isReadOnlyModus(); }

bool SystemFunctions::getAktuellesFormular(DocumentInfo& info) { return m_dialog && m_dialog->getAktuellesFormular(info); }

bool SystemFunctions::getAktuelleAnlage(DocumentInfo& info) { return m_dialog && m_dialog->getAktuelleAnlage(info); }

void SystemFunctions::setFocusToFirstControl() {
    if (m_dialog) m_dialog->setFocusToFirstControl();
}

int SystemFunctions::searchInDialog(cTDLNode* node, const std::string& text) {
    // Without a dialog engine the answer is -1, not 0.
    return m_dialog ? m_dialog->searchInDialog(node, text) : -1;
}

bool SystemFunctions::searchInControls(ADL_Control* control, const std::string& text) {
    return m_dialog && m_dialog->searchInControls(control, text);
}

void SystemFunctions::searchHelpInDialog(cTDLNode* node, cRef<SearchParameter> search,
                                         const SearchStrategyHelpContent* strategy) {
    // The search reference and the strategy pointer are handed on as they are; nothing is kept
    // here.
    if (m_dialog) m_dialog->searchHelpInDialog(node, search, strategy);
}

void SystemFunctions::searchHelpInControls(cTDLNode* node, ADL_Control* control, cRef<SearchParameter> search,
                                           const SearchStrategyHelpContent* strategy) {
    if (m_dialog) m_dialog->searchHelpInControls(node, control, search, strategy);
}

void SystemFunctions::searchValidations(cTDLNode* node) {
    if (m_dialog) m_dialog->searchValidations(node);
}

void SystemFunctions::clearSearchedDialogs() {
    if (m_dialog) m_dialog->clearSearchedDialogs();
}

int SystemFunctions::searchValidationsInControls(ADL_Control** controls, NodeTable* table, int rows, cTDLNode* node,
                                                 ADL_DialogControl* dialog) {
    // 0 without a dialog engine.
    return m_dialog ? m_dialog->searchValidationsInControls(controls, table, rows, node, dialog) : 0;
}

bool SystemFunctions::searchValidationsInControl(ADL_Control* control, NodeTable* table, int rows, cTDLNode* node,
                                                 ADL_DialogControl* dialog) {
    return m_dialog && m_dialog->searchValidationsInControl(control, table, rows, node, dialog);
}

void SystemFunctions::markHintsAndWarningsAsRead() {
    if (m_dialog) m_dialog->markHintsAndWarningsAsRead();
}

void SystemFunctions::markHintsAndWarningsAsUnRead() {
    if (m_dialog) m_dialog->markHintsAndWarningsAsUnRead();
}

void SystemFunctions::searchDialogErrors(cTDLNode* node) {
    if (m_dialog) m_dialog->searchDialogErrors(node);
}

void SystemFunctions::searchDialogDependencies(cTDLNode* node) {
    if (m_dialog) m_dialog->searchDialogDependencies(node);
}

void SystemFunctions::executeValidationGoto() {
    if (m_dialog) m_dialog->executeValidationGoto();
}

// Help viewer

void SystemFunctions::showTopic(const HelpTopic& topic, bool reload, bool activateTab) {
    // Goes to the main help viewer only; group help, guide and theme help have their own
    // providers.
    if (m_help) m_help->showTopic(topic, reload, activateTab);
}

void SystemFunctions::showTab() {}

void SystemFunctions::reloadPage() {
    if (m_help) m_help->reloadPage();
}

void SystemFunctions::highlightSearchParam(cRef<SearchParameter> search) {
    if (m_help) m_help->highlightSearchParam(search);
}

// Null without a help viewer, here and in getWidget.
QWidget* SystemFunctions::parentWidget() const { return m_help ? m_help->parentWidget() : nullptr; }

QString SystemFunctions::text() const { return m_help ? m_help->text() : QString(); }

void SystemFunctions::showLinkTarget(const HelpTopic& topic, bool reload) {
    if (m_help) m_help->showLinkTarget(topic, reload);
}

void SystemFunctions::show() {
    if (m_help) m_help->show();
}

void SystemFunctions::showFirstTopic() {
    if (m_help) m_help->showFirstTopic();
}

void SystemFunctions::showPreviousTopic() {
    if (m_help) m_help->showPreviousTopic();
}

void SystemFunctions::setHtml(const QString& html) {
    if (m_help) m_help->setHtml(html);
}

void SystemFunctions::visitLink(const HelpTopic& topic) {
    if (m_help) m_help->visitLink(topic);
}

void SystemFunctions::collapseMore(const QString& blockId) {
    if (m_help) m_help->collapseMore(blockId);
}

void SystemFunctions::createRecursiveTopicList(HelpTopic& start, std::set<HelpTopic, HelpTopicLess>& topics) {
    // The viewer fills the topic set; without a viewer the set stays as passed in.
    if (m_help) m_help->createRecursiveTopicList(start, topics);
}

int SystemFunctions::topicContainsSearchParam(HelpTopic& topic, cRef<SearchParameter> search) {
    // 0 without a help viewer.
    return m_help ? m_help->topicContainsSearchParam(topic, search) : 0;
}

HyperlinkContainer* SystemFunctions::getHyperlinkContainer() const {
    return m_help ? m_help->getHyperlinkContainer() : nullptr;
}

bool SystemFunctions::isLinkVisited(const Hyperlink& link) const { return m_help && m_help->isLinkVisited(link); }

void SystemFunctions::setDmPerson(const htmlPerson& person) {
    if (m_help) m_help->setDmPerson(person);
}

// A default-made person when no help viewer is set.
HelpInterface::htmlPerson SystemFunctions::getDmPerson() const { return m_help ? m_help->getDmPerson() : htmlPerson(); }

QString SystemFunctions::getContainerName() const { return m_help ? m_help->getContainerName() : QString(); }

void SystemFunctions::createVisitedLinksPopupMenu(QMenu* menu) {
    if (m_help) m_help->createVisitedLinksPopupMenu(menu);
}

QWidget* SystemFunctions::getWidget() const { return m_help ? m_help->getWidget() : nullptr; }

void SystemFunctions::showGroupHelpTab() {
    // The group help viewer is only asked to bring its tab forward, through its showTab.
    if (m_groupHelp) m_groupHelp->showTab();
}

void SystemFunctions::showGuide(const HelpTopic& topic, bool reload) {
    // The guide always activates its tab, because activateTab is fixed to true.
    if (m_guide) m_guide->showTopic(topic, reload, true);
}

void SystemFunctions::showThemaHelp(const HelpTopic& topic, bool reload, bool activateTab) {
    // The same call as showTopic, sent to the theme help provider instead.
    if (m_themaHelp) m_themaHelp->showTopic(topic, reload, activateTab);
}

// Import data sink

void SystemFunctions::attachDataSinkTrigger(QObject* object) {
    // The trigger sees the object's events as a Qt event filter; null objects are skipped.
    if (object) object->installEventFilter(m_dataSinkTrigger.get());
}

void SystemFunctions::detachDataSinkTrigger(QObject* object) {
    // Qt ignores removing a filter that was never installed.
    if (object) object->removeEventFilter(m_dataSinkTrigger.get());
}

void SystemFunctions::registerDataSinkObserver(CurrentImportDataSinkObserver* observer) {
    // Observers go straight to the trigger and never need parking, because the trigger exists from
    // construction on.
    m_dataSinkTrigger->registerObserver(observer);
}

void SystemFunctions::unregisterDataSinkObserver(CurrentImportDataSinkObserver* observer) {
    m_dataSinkTrigger->unregisterObserver(observer);
}

// Passed to the trigger's notifySinkDeleting; nothing else here holds the sink.
void SystemFunctions::notifyDataSinkDeleting(ImportDataSink* sink) { m_dataSinkTrigger->notifySinkDeleting(sink); }
