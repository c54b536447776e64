#pragma once
// What the dialog engine offers the rest of the program: showing a node's
// dialog, the focus, its controls, the leave check, the read-only mode and
// the form or annex on screen. Callers reach it through SystemFunctions.

#include "base/RefCounted.h"

#include <string>

class ADL_Control;
class ADL_DialogControl;
class DocumentInfo;
class NodeTable;
class SearchParameter;
class SearchStrategyHelpContent;
class UI_Control;
class cTDLNode;
namespace GotoNavigation {
class GotoRepresentation;
struct DestinationControl;
}

// The data-model table the validation search fills, one row per open rule.
constexpr const char* cszInspectorValidationsPath = "/.System.Program.Inspector.Validations";

class DialogInterface {
public:
    virtual ~DialogInterface();

    virtual void showDialog(cTDLNode* node, bool force) = 0;
    virtual void setFocusOnControl(const GotoNavigation::DestinationControl& control) = 0;
    virtual void setFocusOnControl(int tabId) = 0;
    virtual UI_Control* getCurrentUIControl() const = 0;
    virtual UI_Control* getUIControl(int tabId) const = 0;
    virtual bool canCloseDialog(unsigned int reason, const GotoNavigation::GotoRepresentation& target) = 0;
    virtual bool isReadOnlyModus() const = 0;
    // Fill the form or the annex of the dialog on screen; false when there
    // is none.
    virtual bool getAktuellesFormular(DocumentInfo& info) = 0;
    virtual bool getAktuelleAnlage(DocumentInfo& info) = 0;
    virtual void setFocusToFirstControl() = 0;

    // Searching the dialogs: the tab id of the first control whose text
    // holds the term (-1 for none), whether a tree of controls holds it,
    // and the help pages of a node's dialog.
    virtual int searchInDialog(cTDLNode* node, const std::string& text) = 0;
    virtual bool searchInControls(ADL_Control* control, const std::string& text) = 0;
    virtual void searchHelpInDialog(cTDLNode* node, cRef<SearchParameter> search,
                                    const SearchStrategyHelpContent* strategy) = 0;
    virtual void searchHelpInControls(cTDLNode* node, ADL_Control* control, cRef<SearchParameter> search,
                                      const SearchStrategyHelpContent* strategy) = 0;

    // The open rules of every dialog, for the tax checker. Each dialog of a
    // data node is examined once until the examined dialogs are forgotten.
    virtual void searchValidations(cTDLNode* node) = 0;
    virtual void clearSearchedDialogs() = 0;
    // Returns 0 for no controls, else 1.
    virtual int searchValidationsInControls(ADL_Control** controls, NodeTable* table, int rows, cTDLNode* node,
                                            ADL_DialogControl* dialog) = 0;
    // True when the control listed a rule of a known kind.
    virtual bool searchValidationsInControl(ADL_Control* control, NodeTable* table, int rows, cTDLNode* node,
                                            ADL_DialogControl* dialog) = 0;
    virtual void markHintsAndWarningsAsRead() = 0;
    virtual void markHintsAndWarningsAsUnRead() = 0;
    // The developer's reports on a node's dialog.
    virtual void searchDialogErrors(cTDLNode* node) = 0;
    virtual void searchDialogDependencies(cTDLNode* node) = 0;
    virtual void executeValidationGoto() = 0;
};
