#pragma once
// The dialog engine as far as the controls of a dialog reach it: the data
// node of the dialog on screen with its observer, the current dialog
// request, the dialog root that contains a control, the program-wide
// interpreter variables, the developer messages, the control table and
// the widgets that a deleted node leaves behind.
//
// The engine that shows, validates and closes dialogs grows from here;
// every control reaches it through ADL_Control::m_pDlgMan.

#include "app/Core/DlgParam.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ADL_Control;
class ADL_DialogControl;
class ADL_DialogNodeObserver;
class DMIVariable;
class Node;
class UI_Interface;

class DialogSystem {
public:
    DialogSystem();
    virtual ~DialogSystem();
    DialogSystem(const DialogSystem&) = delete;
    DialogSystem& operator=(const DialogSystem&) = delete;

    // --- the data of the dialog -----------------------------------------
    // Every data-source path of the dialog is resolved below it; null for
    // a record that does not exist yet.
    Node* getDialogNode() const { return m_pDlgSelectNode; }
    // Sets the data node of the dialog. A node replaces the observer of
    // the previous one; null keeps that observer until the next node.
    void dmSetAktDlgNode(Node* dialogNode);

    // The request of the dialog on screen.
    cDlgParam& getCurrentRequest() { return m_currentRequest; }
    const cDlgParam& getCurrentRequest() const { return m_currentRequest; }
    // Whether the dialog shows a record that does not exist yet.
    bool isVirtualRequest() const { return m_currentRequest.Virtual; }

    // --- the dialog -----------------------------------------------------
    // The dialog root that holds the control (a root gives itself); the
    // engine's dialog for null and for a control outside any dialog.
    ADL_DialogControl* getDialog(const ADL_Control* control) const;
    // The engine's dialog (not owned here).
    void setDialogControl(ADL_DialogControl* dialog) { m_pDialogControl = dialog; }
    // The program-wide interpreter variables.
    DMIVariable* getGlobalDMIVariable() const;

    // --- control table --------------------------------------------------
    void insertControl(ADL_Control* control);
    // The control of a tab id, or null.
    ADL_Control* getControl(std::uint16_t tabId) const;
    void clearControlTable() { m_controls.clear(); }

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

private:
    Node* m_pDlgSelectNode = nullptr;
    std::unique_ptr<ADL_DialogNodeObserver> m_pDialogNodeObserver;
    cDlgParam m_currentRequest;
    ADL_DialogControl* m_pDialogControl = nullptr;
    std::vector<ADL_Control*> m_controls;
    mutable bool m_showMessages = true;
};
