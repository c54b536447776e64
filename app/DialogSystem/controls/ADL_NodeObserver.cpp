/*
 * Keeps a dialog control's widget in step with its data node, and tells the dialog engine about
 * the node of its dialog. The data model calls the notify methods. Each method first checks that
 * the control, widget or engine it works on is still there, so a notification that arrives after
 * the control has let go of the observer does nothing. On deletion the base adapter is told first;
 * then the control or the engine drops its reference.
 */
#include "app/DialogSystem/controls/ADL_NodeObserver.h"

#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/MacSystemException.h"
#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"

#include <exception>

ADL_NodeObserver::ADL_NodeObserver(ADL_Control* control, Node* node)
    : DMSingleNodeObserverAdapter(node), m_pControl(control) {}

ADL_NodeObserver::~ADL_NodeObserver() = default;

void ADL_NodeObserver::notifyClean(Node*) {
    if (!m_pControl) return;
    UI_Interface* widget = m_pControl->getUIInterface();
    // A widget that is no longer bound to a control is not refreshed.
    if (!widget || !widget->getADLControl()) return;
    try {
        widget->notifyValueChanged();
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    } catch (...) {
    }
}

bool ADL_NodeObserver::notifyStructureChanged(Node*) {
    if (!m_pControl) return true;
    UI_Interface* widget = m_pControl->getUIInterface();
    if (widget && widget->getADLControl()) widget->notifyStructureChanged();
    return true;
}

void ADL_NodeObserver::notifyDelete(Node* node) {
    DMSingleNodeObserverAdapter::notifyDelete(node);
    // The steps below use this local copy, not the member, so they do not depend on the observer's
    // state after detachNodeObserver.
    ADL_Control* control = m_pControl;
    if (!control) return;
    // The control forgets this observer; it is destroyed with the control.
    control->detachNodeObserver();
    if (UI_Interface* widget = control->getUIInterface()) {
        // The control is unbound before the widget is handed off, so it never points at a widget
        // being disposed. Without a dialog manager the widget disposes of itself later.
        control->registerUIInterface(nullptr);
        if (ADL_Control::m_pDlgMan)
            ADL_Control::m_pDlgMan->discardWidget(widget);
        else
            widget->disposeLater();
    }
}

ADL_DialogNodeObserver::ADL_DialogNodeObserver(DialogSystem* engine, Node* dialogNode)
    : DMSingleNodeObserverAdapter(dialogNode), m_pEngine(engine) {}

ADL_DialogNodeObserver::~ADL_DialogNodeObserver() = default;

void ADL_DialogNodeObserver::notifyClean(Node*) {
    CommandRegistry* registry = CommandRegistry::theInstance();
    Command* refresh = registry->getCommand(cszUpdateValidationPreview);
    // The cast checks that the command registered as "CommandQueue" really is a queue. If it or
    // the refresh command is missing, the change is not reported.
    auto* queue = dynamic_cast<CommandCommandQueue*>(registry->getCommand("CommandQueue"));
    if (!refresh || !queue) return;
    queue->addCommand(refresh);
    queue->triggerAsync(kValidationPreviewDelayMs);
}

void ADL_DialogNodeObserver::notifyDelete(Node* node) {
    DMSingleNodeObserverAdapter::notifyDelete(node);
    if (m_pEngine) m_pEngine->setDialogNode(nullptr);
}
