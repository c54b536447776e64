#include "app/DialogSystem/UI/UI_Control.h"

#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"

UI_Control::UI_Control(ADL_Control* control, UI_Control* parent, const char* objectName)
    : m_pParent(parent), m_name(objectName ? objectName : "") {
    if (control) control->registerUIInterface(this);
}

UI_Control::~UI_Control() = default;

UI_Interface::ControlState UI_Control::validateAndCommit(ValidationNotification) { return CS_UNCHANGED; }

void UI_Control::setControlState(ControlState state) {
    if (state == m_controlState) return;
    m_controlState = state;
    if (DialogSystem* engine = getDialogSystem()) engine->setControlState(this, state);
}

DialogSystem* UI_Control::getDialogSystem() const { return ADL_Control::m_pDlgMan; }
