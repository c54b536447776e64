#pragma once
// The dialog engine: shows the input dialog of the current navigation node
// (loads its description into a fresh control tree, binds it to the tax
// data and sets the interpreter variables its expressions read), closes it
// again, guards leaving it with the dialog-level plausibility rules, and
// names dialogs and the paths between navigation nodes. Exactly one engine
// exists while the program runs; the rest of the program reaches it through
// DialogInterface (SystemFunctions), the controls of a dialog through
// ADL_Control::m_pDlgMan.
//
// GUI thread only.

#include "app/Core/DialogInterface.h"
#include "app/Core/DlgParam.h"
#include "app/Core/SystemEventObserver.h"
#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/engine/TableClipboard.h"
#include "app/DialogSystem/stream/ImportInfo.h"

#include <QPointer>
#include <QColor>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

class ADL_Control;
class ADL_DialogControl;
class ADL_DialogNodeObserver;
class ADBManager;
class Adb_Loader;
class Command;
class DMIVariable;
class DialogWindow;
class DulmarTipps;
class NavigationObserverChangeDialog;
class QWidget;
class Node;
class NodeTable;
class UI_Interface;
class ValidationPreview;

class DialogSystem : public DialogInterface, public SystemEventObserver {
public:
    // The engine's own event priority: it hears of a closing file before
    // the default observers.
    static constexpr int kEventPriority = 10;
    // The tab id of no control.
    static constexpr std::uint16_t kNoCtrlId = 0xFFFF;
    // The group of the engine's commands (removed with the engine).
    static const char* const kCommandGroup;

    // Registers with the event bus, the facade (dialog interface, navigation
    // observer and validation) and the command registry, and defines the
    // engine's interpreter variables.
    DialogSystem();
    ~DialogSystem() override;
    DialogSystem(const DialogSystem&) = delete;
    DialogSystem& operator=(const DialogSystem&) = delete;

    // --- showing and closing --------------------------------------------
    // Shows the node's dialog (null closes the shown one); newDlg false
    // only re-binds the dialog on screen for the node's record and person.
    void showDialog(cTDLNode* node, bool newDlg) override;
    // Shows the dialog of a request; true when a dialog is shown afterwards.
    // A request made while a show runs further up the call chain, one for
    // no person in particular and one without a dialog id return false.
    bool showDialog(cDlgParam& request, bool newDlg);
    // Loads (true) or re-binds (false) the dialog of the current request.
    void createNewDlg(bool reload);
    // Closes the dialog on screen; always true.
    bool shutDownActiveDlg();
    // Re-orders children and layout after the dialog's structure changed.
    void refreshDialog();
    // Repaints the dialog window until the dialog is stable.
    void updateDialogWindow(bool contents, bool layout);

    // --- the dialog window ----------------------------------------------
    // The widget that shows the dialogs, for the main window's tax frame to
    // host; made on the first call, the same widget on every later one.
    QWidget* createClientWindow();
    // Null until createClientWindow.
    DialogWindow* getDialogWindow() const { return m_pDialogWindow.get(); }
    // The developer's overlap check of the dialog on screen; true when no
    // two fields overlap (also without a window).
    bool checkControls(std::string& report);
    // Whether the next updateDialogBackgroundColor repaints the background.
    DialogSystem& setUpdateBackground(bool on) {
        m_updateBackground = on;
        return *this;
    }
    bool getUpdateBackground() const { return m_updateBackground; }
    // Paints the dialog area in the colour of the shown person (both
    // spouses, one of them, or a single taxpayer); read-only paints even
    // without the update flag.
    void updateDialogBackgroundColor();
    // The node whose dialog is shown (null for none).
    cTDLNode* getCurrentNode() const { return m_pCurrentNode; }
    // Forgets the shown node when it is the one being removed.
    void notifyRemoving(cTDLNode* node);
    // Re-evaluates the dialog's declared variables; false without a dialog.
    bool defineDmVariables();
    bool queryForSetDefaultValueAvaible();
    // After the dialog's values were reset to their defaults: shows the
    // active node again.
    void notifyOnSetDefaultValue();
    // The tax-handbook topic of the dialog on screen; null for none.
    const char* getCurrentSteuerbuchTopic() const;
    // The root of the dialog on screen; null when none is shown.
    ADL_Control* getLoadedRoot() const { return m_pLoadedRoot; }
    std::uint16_t getControlCount() const { return m_controlCount; }
    // Reads dialogs through this index (not owned; null: the program's).
    void setDialogIndex(ADBManager* index);
    // The answer of the last canCloseFile.
    bool getFileClosingAnswer() const { return m_fileClosingAnswer; }

    // --- the data of the dialog -----------------------------------------
    // Every data-source path of the dialog is resolved below it; null for
    // a record that does not exist yet.
    Node* getDialogNode() const { return m_pDlgSelectNode; }
    // Sets the data node of the dialog. A node replaces the observer of
    // the previous one; null keeps that observer until the next node.
    void setDialogNode(Node* dialogNode);
    // The data node of a navigation node; none for the placeholder of a
    // new record.
    void dmSetAktDlgNode(cTDLNode* node);

    // The request of the dialog on screen.
    cDlgParam& getCurrentRequest() { return m_currentRequest; }
    const cDlgParam& getCurrentRequest() const { return m_currentRequest; }
    // Whether the dialog shows a record that does not exist yet.
    bool isVirtualRequest() const { return m_currentRequest.Virtual; }

    // --- the dialog -----------------------------------------------------
    // The dialog root that holds the control (a root gives itself); the
    // engine's dialog for null and for a control outside any dialog.
    ADL_DialogControl* getDialog(const ADL_Control* control) const;
    // The engine's dialog (not owned here; a loaded dialog replaces it).
    void setDialogControl(ADL_DialogControl* dialog) { m_pDialogControl = dialog; }
    // The program-wide interpreter variables.
    DMIVariable* getGlobalDMIVariable() const;

    // --- control table --------------------------------------------------
    // count + 1 empty entries (tab ids run from 1 to count).
    void initCtrlTable(std::uint16_t count);
    // Empties the table and the name map.
    void clearControlTable();
    // Registers the control under its tab id and name; returns the tab id.
    std::uint16_t insertControl(ADL_Control* control);
    // The control of a tab id, or null.
    ADL_Control* getControl(std::uint16_t tabId) const;
    ADL_Control* getLogCtrl(std::uint16_t tabId) const { return getControl(tabId); }
    std::uint16_t getCtrlCount() const { return m_controlCount; }
    // Installs the ring of tab ids (ended by 0; null for none); returns the
    // first tab id.
    std::uint16_t setTabTable(const std::uint16_t* table);
    std::uint16_t getNextCtrlID(std::uint16_t tabId) const;
    std::uint16_t getPrevCtrlID(std::uint16_t tabId) const;
    // The id itself when it can take the focus, else the next one that
    // can; 0 for none.
    std::uint16_t checkOutValidCtrlId(std::uint16_t tabId);
    std::uint16_t getFirstVisibleControlInTabList();
    std::uint16_t getLastVisibleControlInTabList();
    // The tab id of a control name inside the visible range; kNoCtrlId
    // otherwise.
    std::uint16_t getCtrlIdByName(const std::string& name);
    ADL_Control* getNextTabControl(ADL_Control* control);
    // The controls below one, depth first, each before its children.
    static void createControlVector(std::vector<ADL_Control*>* out, ADL_Control* control);
    void resetGroupIndex() { m_groupCursor = 0; }
    ADL_Control* getFirstLogGroupCtrl();
    ADL_Control* getNextLogGroupCtrl();
    bool hasTabTable() const { return !m_noTabTable; }

    // --- focus ------------------------------------------------------------
    void setFocusOnControl(const GotoNavigation::DestinationControl& control) override;
    void setFocusOnControl(int tabId) override;
    UI_Control* getCurrentUIControl() const override { return m_pCurrentUIControl; }
    UI_Control* getUIControl(int tabId) const override;
    void setFocusToFirstControl() override;
    // The widgets ask the developer's dialog spy to show a control again.
    void refreshDlgSpy(std::uint16_t tabId);
    // Makes a widget control current; the previous one when it changed.
    UI_Control* setCurrentUIControl(UI_Control* control, bool activate);
    // A widget that goes away is no longer current.
    void forgetUIControl(const UI_Control* control) {
        if (m_pCurrentUIControl == control) m_pCurrentUIControl = nullptr;
    }
    // The status-bar help of a control's kind.
    static std::string directHelpText(ADL_Control* control);
    void setControlDirectHelpStatusText(UI_Control* control);
    // Where status-bar texts go (the main window installs it); Windows-1252.
    void setStatusBarTextHandler(std::function<void(const std::string&)> handler) {
        m_statusBarText = std::move(handler);
    }
    // The next or previous tab target in tree order; null at the end.
    ADL_Control* getNextControl(ADL_Control* control, bool resetCell);
    ADL_Control* getPreviousControl(ADL_Control* control, bool resetCell);
    // The reaction to a control's new state.
    void setControlState(UI_Control* control, UI_Interface::ControlState state);
    int getControlState() const;

    // --- leaving the dialog -----------------------------------------------
    bool canCloseDialog(unsigned int dialogId, const GotoNavigation::GotoRepresentation& target) override;
    bool queryForDlgClose(std::uint16_t dialogId);
    // Runs the dialog-level rules (reset: only empties the four "next"
    // variables); true when the dialog may be left. Never throws.
    bool activateGlobalValidation(bool reset);
    // Whether a dialog-level rule of the kind is open.
    bool existGlobalValidation(eValidationType kind);
    // The checker of the help frame (the widget named "HelpFrame"), or null.
    ValidationPreview* getValidationPreviewWindow();
    // Lists the open dialog's messages in the checker; then toggleHelpTabs.
    void updateValidationPreviewWindow();
    // Raises the checker at the line of the current field, or without a
    // line while messages are unread; else the group help.
    void toggleHelpTabs();

    // --- texts typed earlier -----------------------------------------------
    // Adds a committed text when it has the minimum length
    // ("DialogEinstellungen"/"AutoCompletionMinLength", default 3) and is
    // not listed yet (compared with case).
    void insertAutoCompletionText(const std::string& text);
    // Removes every entry equal to the text.
    void removeAutoCompletionText(const std::string& text);
    // Empties the list (the options page deletes it this way).
    void clearAutoCompletionList();
    const std::vector<std::string>& getAutoCompletionList() const { return m_autoCompletionList; }
    // The tax file keeps the list in kAutoCompletionListPath (entries
    // joined by line feeds) only while the feature and the setting
    // "DialogEinstellungen"/"AutoCompletionListEnabled" are both on; so
    // are the tips of each shown dialog offered to it.
    static const char* const kAutoCompletionListPath;
    static bool isAutoCompletionStored();
    // Writes the list, an empty one as "", so a list the user deleted
    // stays deleted.
    void saveAutoCompletionList();
    // Replaces the list by the stored one; a node without a STRING keeps it.
    void loadAutoCompletionList();
    // Offers the tips of a dialog to the list.
    void insertDialogTips(unsigned int dialogId);

    // --- background colours -------------------------------------------------
    // The background of the dialog area tells whose data is edited.
    struct PersonColors {
        QColor husband;
        QColor wife;
        QColor both;
        QColor single;
    };
    // Reads the four colours ("BkgColMann", "BkgColFrau", "BkgColBeide",
    // "BkgColLedig"; the palette's window colour where one is not set);
    // with "Anzeige"/"NoSpouseDlgBkg" every person has the single colour.
    void loadBackgroundColors();
    const PersonColors& getPersonColors() const { return m_personColors; }

    // --- read-only mode -----------------------------------------------------
    bool isReadOnlyModus() const override { return m_readOnly; }
    // Read-only disables the dialog area; the tax frame switches it with its
    // own enabled state.
    void setReadOnlyModus(bool on);

    // --- captions, forms and paths ----------------------------------------
    // The caption of the dialog on screen in the main view's frame.
    void refreshCaption(cTDLNode* node);
    // Where the frame title goes (the main window installs it).
    void setFrameTitleHandler(std::function<void(const std::string&)> handler) { m_frameTitle = std::move(handler); }
    // The caption of any node's dialog; the node's caption when the dialog
    // has none or cannot be loaded.
    std::string getDialogCaption(cTDLNode* node);
    // The texts of the visible controls of a node's dialog, each followed
    // by "|".
    std::string getDlgContentAsString(cTDLNode* node);
    static void getDlgContentInControls(std::string& text, ADL_Control* control, const char* separator);
    // The date a date field without a date proposes to its calendar: the
    // nearest earlier date field's date ("dd.MM.yyyy", the year the tax
    // data gives its month). A short-date field looks only at short-date
    // fields; a full-date field takes an earlier full date as shown. Empty
    // when there is none or the control is no date field.
    std::string getPreviousDate(ADL_Control* control);
    // The dialog loaded only to be read; null outside such a load.
    ADL_Control* getTemporaryRoot() const { return m_pTempRoot; }
    bool getAktuellesFormular(DocumentInfo& info) override;
    bool getAktuelleAnlage(DocumentInfo& info) override;
    bool getInterpretedFormular(std::string& out);
    bool getInterpretedAnlage(std::string& out);
    // The text's value on the dialog node; false when it is no STRING.
    bool doInterpretAktFormAnl(std::string& out, const std::string& expression);
    // Strips a person prefix ("0|", "1|") and returns the person it names
    // as eSexState; without a prefix the current request's person.
    int extractPerson(std::string& text) const;
    // The path that leads from one navigation path to another: relative
    // when the target lies on the same branch, else the target itself.
    static std::string makeRelPath(const std::string& from, const std::string& to);
    // The path up to the common branch and down again; empty when only an
    // absolute path leads there.
    static std::string makeTrueRelPath(const std::string& from, const std::string& to);
    // The common beginning of two texts (case-sensitive); equal texts give
    // the second, an empty one "".
    static std::string getCommonPart(const std::string& a, const std::string& b);
    // The jump text of a navigation node and, when given, a control of its
    // dialog: "{@(person)path->table.(0).control }".
    static std::string makeGotoText(int person, const std::string& tdlPath, const ADL_Control* control);
    // Source display of a control (null: the current field).
    void showSource(ADL_Control* control);
    // Starts the configured editor on the file at the line; throws
    // xWzqMessageExc when it cannot be started.
    void showSource(const std::string& fileName, unsigned short line);
    // The arguments of the source editor for a file and line.
    static std::vector<std::string> sourceEditorArguments(const std::string& parameters, const std::string& fileName,
                                                          unsigned short line);

    // --- search marks -------------------------------------------------------
    // The search whose terms the dialog's captions mark (null: none). A
    // search also draws the shown dialog again ("ReloadDialog"), so that
    // every caption is set anew; clearing only forgets it.
    void setHighlightSearchParameter(cRef<SearchParameter> search);
    cRef<SearchParameter> getHighlightSearchParameter() const { return m_highlightSearch; }

    // Hands the highlighted search to the help, group-help and guide
    // viewers that are there; nothing without a search.
    void highlightSearchParamsInHelp() const;

    // --- searches -----------------------------------------------------------
    // The tab id of the first visible field of the node's dialog (depth
    // first, in child order) whose shown text contains the text in any
    // letter case; -1 for none. Hidden and greyed controls are passed over
    // with everything below them.
    int searchInDialog(cTDLNode* node, const std::string& text) override;
    // The same below a control (not the control itself).
    int findInControls(ADL_Control* control, const std::string& text);
    bool searchInControls(ADL_Control* control, const std::string& text) override {
        return findInControls(control, text) >= 0;
    }
    // Reports every visible field of the node's dialog whose help topic
    // holds the search to the strategy, with the jump text of that field.
    void searchHelpInDialog(cTDLNode* node, cRef<SearchParameter> search,
                            const SearchStrategyHelpContent* strategy) override;
    void searchHelpInControls(cTDLNode* node, ADL_Control* control, cRef<SearchParameter> search,
                              const SearchStrategyHelpContent* strategy) override;
    // The table the open rules are collected into.
    static const char* const kInspectorTablePath;
    // Appends a row for every open rule of the node's dialog (each dialog
    // of a data node once) to the inspector table.
    void searchValidations(cTDLNode* node) override;
    void clearSearchedDialogs() override { m_searchedDialogs.clear(); }
    int searchValidationsInControls(ADL_Control** controls, NodeTable* table, int rows, cTDLNode* node,
                                    ADL_DialogControl* dialog) override;
    bool searchValidationsInControl(ADL_Control* control, NodeTable* table, int rows, cTDLNode* node,
                                    ADL_DialogControl* dialog) override;
    // Marks the holding warnings and information of the shown dialog as
    // read; unread clears every mark of its data node.
    void markHintsAndWarningsAsRead() override;
    void markHintsAndWarningsAsUnRead() override;
    // The reports on the node's dialog for its authors, appended to
    // "DialogErrors.txt" (only a dialog with errors) and
    // "DialogDependencies.txt" in the program folder. The tax file keeps
    // its records and change state.
    void searchDialogErrors(cTDLNode* node) override;
    void searchDialogDependencies(cTDLNode* node) override;
    static const char* const kDialogErrorsFile;
    static const char* const kDialogDependenciesFile;
    // The first record of an empty table, made so that a report can examine
    // the cells; the report removes it again before it returns.
    Node* probeRecord(NodeTable* table);
    // Jumps to the first target of the rule that fired last.
    void executeValidationGoto() override;
    // The dialogs the validation search visited.
    std::set<std::string>& getSearchedDialogs() { return m_searchedDialogs; }

    // --- the tax file -------------------------------------------------------
    bool canCloseApp() override;
    bool canCloseFile(TaxDocument* document) override;
    void notifyCloseFile(TaxDocument* document) override;
    void notifyBeginSaveFile(TaxDocument* document) override;
    void notifyLoadFileSuccess(TaxDocument* document) override;
    void notifyNewFileSuccess(TaxDocument* document) override;
    void notifyCloseApp() override;

    // --- developer messages ---------------------------------------------
    // While messages are on: the text in a Yes/No box; any answer but Yes
    // switches every later message off.
    void showMessage(const std::string& text) const;
    void setShowMessage(bool on) { m_showMessages = on; }
    bool getShowMessage() const { return m_showMessages; }

    // --- widgets of deleted nodes -----------------------------------------
    // The widget of a control whose node went away: unlinked from its
    // control, hidden now and deleted from the event loop, so no caller up
    // the stack (a repaint, a focus change) meets a deleted widget. The
    // place where the dialog window forgets it too.
    void discardWidget(UI_Interface* widget);

    // --- the row clipboard of the input tables ------------------------------
    TableClipboard& getTableClipboard() { return m_tableClipboard; }

private:
    struct CtrlEntry {
        UI_Interface* ui = nullptr;
        ADL_Control* control = nullptr;
        std::uint16_t next = 0;
        std::uint16_t previous = 0;
        bool logicalGroup = false;
    };

    void registerCommands();
    void defineEngineVariables();
    void setVariable(const char* name, const std::string& value);
    // Destroys the dialog tree and forgets every control of it.
    void destroyDialog();
    std::string dialogName(unsigned int id) const;
    bool isValidTabTarget(std::uint16_t tabId) const;
    bool inTabTable(std::uint16_t tabId) const;
    bool commitCurrentControl();
    // Loads the node's dialog for reading, hands its root to the work and
    // leaves the engine as it found it; false when the load failed.
    bool readingLoad(cTDLNode* node, const std::function<void(ADL_Control*)>& work);
    bool fillDocumentInfo(DocumentInfo& info, bool (DialogSystem::*interpret)(std::string&));
    bool activateGlobalValidationSub(bool reset);
    // Runs a report's work on the node's dialog and then removes the probe
    // records it made, leaving the file's change state as it was.
    void runReport(cTDLNode* node, const std::function<void(ADL_Control*)>& work);
    // The texts of the fired dialog-level rules of a kind.
    std::vector<std::string> openRuleTexts(eValidationType kind);

    std::set<std::string> m_searchedDialogs;
    std::vector<std::pair<NodeTable*, Node*>> m_probeRecords;
    cRef<SearchParameter> m_highlightSearch;
    std::vector<std::string> m_autoCompletionList;
    // The same texts, to tell quickly whether one is listed.
    std::unordered_set<std::string> m_autoCompletionTexts;
    ADL_Control* m_pLoadedRoot = nullptr;
    ADL_Control* m_pTempRoot = nullptr;
    UI_Control* m_pCurrentUIControl = nullptr;
    std::unique_ptr<ADL_DialogControl> m_pOwnedDialog;
    ADL_DialogControl* m_pDialogControl = nullptr;

    std::vector<CtrlEntry> m_ctrlTable;
    std::uint16_t m_firstTabId = 0;
    std::uint16_t m_lastTabId = 0;
    std::uint16_t m_groupCursor = 0;
    bool m_noTabTable = false;
    std::unordered_map<std::string, std::uint16_t> m_ctrlNames;
    mutable std::uint16_t m_nextWalkStart = 0;
    mutable std::uint16_t m_prevWalkStart = 0;

    cRef<NavigationObserverChangeDialog> m_navigationObserver;
    mutable bool m_showMessages = true;
    bool m_fileClosingAnswer = false;
    cTDLNode* m_pCurrentNode = nullptr;
    Node* m_pDlgSelectNode = nullptr;
    std::unique_ptr<ADL_DialogNodeObserver> m_pDialogNodeObserver;
    std::uint16_t m_controlCount = 0;
    cDlgParam m_currentRequest;
    std::unique_ptr<Adb_Loader> m_pLoader;
    ADBManager* m_pIndex = nullptr;
    bool m_readOnly = false;
    // Set while a request is shown: a show that the show itself causes is
    // dropped.
    bool m_showing = false;
    std::function<void(const std::string&)> m_statusBarText;
    std::function<void(const std::string&)> m_frameTitle;
    bool m_updateBackground = true;
    PersonColors m_personColors;
    std::unique_ptr<DulmarTipps> m_pTips;
    std::unique_ptr<DialogWindow> m_pDialogWindow;
    TableClipboard m_tableClipboard;
    QPointer<ValidationPreview> m_checker;
};
