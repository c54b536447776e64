#pragma once
// What the dialog engine offers the rest of the program: showing a node's
// dialog, the focus, its controls, the leave check, the read-only mode and
// the form or annex on screen. Callers reach it through SystemFunctions.

class DocumentInfo;
class UI_Control;
class cTDLNode;
namespace GotoNavigation {
class GotoRepresentation;
struct DestinationControl;
}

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
};
