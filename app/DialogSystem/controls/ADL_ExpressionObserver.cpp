/*
 * Implements the reactions of the expression observers. The base class marks the value stale and
 * reports it clean again. The subclasses add what their control needs: fresh visibility or grey
 * evaluation, or a refresh of the widget's caption or items.
 */
#include "app/DialogSystem/controls/ADL_ExpressionObserver.h"

#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_Control.h"

ADL_ExpressionObserver::ADL_ExpressionObserver(ADL_Control* control, const std::string& text, Node* dialogNode,
                                               DMIVariable* variables)
    : DMExpressionObserver(text, dialogNode, variables), m_pControl(control) {}

void ADL_ExpressionObserver::notifyDirty(Node* node) {
    // After clearControl, dirty notifications are dropped entirely, so a control that has gone
    // away is never reached through this observer.
    if (m_pControl) DMExpressionObserver::notifyDirty(node);
}

void ADL_ExpressionObserver::notifyClean(Node* node) {
    // A clean report for the dialog node itself is ignored. Otherwise the value counts as current
    // only when no referenced node is still dirty.
    if (node != m_pBaseNode && allRefsAreClean()) notifyObserverClean();
}

void ADL_VisibleExpressionObserver::notifyDirty(Node* node) {
    ADL_ExpressionObserver::notifyDirty(node);
    // Unlike the grey observer below, a change of the dialog node itself does not mark the
    // visibility condition dirty.
    if (m_pControl && node != m_pBaseNode) m_pControl->setVisibleConditionDirty();
}

void ADL_GreyExpressionObserver::notifyDirty(Node* node) {
    ADL_ExpressionObserver::notifyDirty(node);
    if (m_pControl) m_pControl->setGreyConditionDirty();
}

void ADL_CaptionExpressionObserver::notifyObserverClean() {
    // Refreshes the caption only when the control has a widget interface. Controls without a
    // widget are not refreshed.
    if (m_pControl && m_pControl->getUIInterface()) m_pControl->getUIInterface()->notifyCaptionChanged();
}

void ADL_ListItemsExpressionObserver::notifyDirty(Node* node) {
    ADL_ExpressionObserver::notifyDirty(node);
    if (m_pControl && node != m_pBaseNode && m_pControl->getUIInterface())
        m_pControl->getUIInterface()->notifyValueChanged();
}
