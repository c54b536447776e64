#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/MessageBox.h"
#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_NodeObserver.h"

#include <algorithm>

namespace {
// The sender of the engine's own requests.
const char* const cszUnknownSender = "Unknown Sender!";
// The first request always differs from this one.
constexpr std::uint16_t kNoRequest = 0xFFFF;
}  // namespace

DialogSystem::DialogSystem() : m_currentRequest(cszUnknownSender) {
    m_currentRequest.ID = kNoRequest;
    m_currentRequest.Rec = kNoRequest;
}

DialogSystem::~DialogSystem() {
    if (ADL_Control::m_pDlgMan == this) ADL_Control::m_pDlgMan = nullptr;
}

void DialogSystem::dmSetAktDlgNode(Node* dialogNode) {
    m_pDlgSelectNode = dialogNode;
    if (!dialogNode) return;
    m_pDialogNodeObserver = std::make_unique<ADL_DialogNodeObserver>(this, dialogNode);
}

ADL_DialogControl* DialogSystem::getDialog(const ADL_Control* control) const {
    if (!control) return m_pDialogControl;
    const ADL_Control* top = control;
    while (const ADL_Control* parent = top->getParentPtr()) top = parent;
    // A root read from a file carries the dialog's type code; the run-time
    // type answers for one made by hand.
    if (top->getwTypeID() == ADL_Control::typeCode('D', 'G') || dynamic_cast<const ADL_DialogControl*>(top))
        return static_cast<ADL_DialogControl*>(const_cast<ADL_Control*>(top));
    return m_pDialogControl;
}

DMIVariable* DialogSystem::getGlobalDMIVariable() const { return GlobalDMIVariable::theInstance()->getDMIVariable(); }

void DialogSystem::insertControl(ADL_Control* control) {
    if (!control) return;
    const std::uint16_t tabId = control->getTabId();
    if (m_controls.size() <= tabId) m_controls.resize(tabId + 1u, nullptr);
    m_controls[tabId] = control;
}

ADL_Control* DialogSystem::getControl(std::uint16_t tabId) const {
    return tabId < m_controls.size() ? m_controls[tabId] : nullptr;
}

void DialogSystem::showMessage(const std::string& text) const {
    if (!m_showMessages) return;
    if (JVX_MessageBox::YesNo(text, QMessageBox::Information, nullptr) != QMessageBox::Yes) m_showMessages = false;
}

void DialogSystem::discardWidget(UI_Interface* widget) {
    if (!widget) return;
    if (ADL_Control* control = widget->getADLControl()) control->registerUIInterface(nullptr);
    widget->disposeLater();
}
