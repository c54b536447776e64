// Visibility, greying and captions: the expressions of a control evaluated
// against the dialog node, the observers that mark controls for a new
// evaluation when the data changes, and the re-evaluation of grey flags.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_ExpressionObserver.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"

#include <exception>

// Finds the dialog whose variables expressions see: through the dialog manager when there is one,
// otherwise by walking up to the root control, which counts only if it is an ADL_DialogControl.
DMIVariable* ADL_Control::getDialogVariables() const {
    ADL_DialogControl* dialog = nullptr;
    if (m_pDlgMan) {
        dialog = m_pDlgMan->getDialog(this);
    } else {
        const ADL_Control* control = this;
        while (control->m_pParent) control = control->m_pParent;
        dialog = dynamic_cast<ADL_DialogControl*>(const_cast<ADL_Control*>(control));
    }
    return dialog ? dialog->getDMIVariables() : nullptr;
}

// Evaluates text against baseNode with the dialog's variables. A MacSystemException or
// std::exception is swallowed, and the caller gets a default-constructed DataType instead.
DataType ADL_Control::evaluateSafely(const char* text, Node* baseNode) {
    try {
        DMSchemaContext& context = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
        return Expression(context, baseNode, getDialogVariables(), text);
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return DataType();
}

DataType ADL_Control::evaluate(const char* text) { return evaluateSafely(text, engineDialogNode()); }

// Visibility and grey are evaluated once before the observers exist, so the control starts in the
// right state. Observers are made only when there is a dialog node.
void ADL_Control::connectToDM() {
    evalVisibilityCond();
    evalGreyCond();
    Node* node = engineDialogNode();
    if (node) createObservers(node);
}

void ADL_Control::createObservers(Node* node) {
    const bool caption = permUpdateCaption() && !m_sCaption.empty();
    // With nothing to watch, no observer is made and existing ones stay as they are.
    if (!m_szVisible && !m_szGrey && !caption) return;
    DMIVariable* variables = getDialogVariables();
    if (m_szVisible) {
        // The old observer is destroyed before the new one is built, so two observers never watch
        // the same expression for this control at the same time.
        m_pVisibleObserver.reset();
        m_pVisibleObserver = std::make_unique<ADL_VisibleExpressionObserver>(this, m_szVisible, node, variables);
    }
    if (m_szGrey) {
        m_pGreyObserver.reset();
        m_pGreyObserver = std::make_unique<ADL_GreyExpressionObserver>(this, m_szGrey, node, variables);
    }
    if (caption) {
        m_pCaptionObserver.reset();
        m_pCaptionObserver = std::make_unique<ADL_CaptionExpressionObserver>(this, m_sCaption, node, variables);
    }
}

bool ADL_Control::evalVisibilityCond() {
    const bool previous = m_bVisible;
    if (isVirtualDialog()) {
        // A virtual dialog evaluates nothing: a control is visible when marked visible by default,
        // or when it has neither a visibility nor a grey expression.
        m_bVisible = isVisByDefault() || (!m_szVisible && !m_szGrey);
    } else if (m_szVisible) {
        const DataType result = evaluate(m_szVisible);
        // A non-boolean result leaves the control visible, while evalGreyCond treats one as not
        // grey.
        m_bVisible = result.getType() == DataType::BOOL ? result.getBool() : true;
    } else {
        m_bVisible = true;
    }
    return m_bVisible != previous;
}

bool ADL_Control::evalGreyCond() {
    const bool previous = m_bGrey;
    if (m_szGrey) {
        const DataType result = evaluate(m_szGrey);
        m_bGrey = result.getType() == DataType::BOOL && result.getBool();
    } else {
        m_bGrey = false;
    }
    return m_bGrey != previous;
}

// Marks this control, its whole subtree and the root for a new visibility evaluation; each child's
// call marks the root again.
void ADL_Control::setVisibleConditionDirty() {
    setRootVisibleConditionDirty();
    setVisibleConditionDirtyRec();
}

void ADL_Control::setVisibleConditionDirtyRec() {
    m_bVisibleClean = false;
    for (ADL_Control* child : m_childs) child->setVisibleConditionDirty();
}

void ADL_Control::setRootVisibleConditionDirty() { getRoot()->m_bVisibleClean = false; }

void ADL_Control::setGreyConditionDirty() {
    m_bGreyClean = false;
    for (ADL_Control* child : m_childs) child->setGreyConditionDirty();
}

bool ADL_Control::refreshGreyConditions() {
    bool changed = false;
    if (!m_bGreyClean) {
        changed = evalGreyCond();
        m_bGreyClean = true;
        // The UI is told after each re-evaluation, whether the flag changed or not.
        if (m_pUIInterface) m_pUIInterface->notifyGreyChanged();
    }
    // The child call comes first, so the || never skips it: every child is refreshed even after an
    // earlier change.
    for (ADL_Control* child : m_childs) changed = child->refreshGreyConditions() || changed;
    return changed;
}

std::string ADL_Control::getInterpretedCaption() {
    if (m_sCaption.empty()) {
        m_sInterpretedCaption.clear();
        return m_sInterpretedCaption;
    }
    Node* base = engineDialogNode();
    // Without a dialog node the caption is evaluated against the data root; a non-string result
    // keeps the previously cached caption.
    if (!base) base = cDataManagement::theInstance()->GetRoot();
    const DataType result = evaluateSafely(m_sCaption.c_str(), base);
    if (result.getType() == DataType::STRING) m_sInterpretedCaption = result.getString();
    return m_sInterpretedCaption;
}

std::string ADL_Control::getCaption() { return getInterpretedCaption(); }
