/*
 * An event watches its own expression value. After a cleaning that changes it, the optional
 * condition is evaluated with lv, cv and dv bound to the old, current and target values. If that
 * condition holds, the value expression is written to the target path or, without one, the target
 * is reset to its default.
 */
#include "datamodel/model/NodeEvent.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"

#include <istream>
#include <memory>

namespace {
// A text id of 0 means no text and succeeds; a non-zero id with no resource fails the read.
bool readText(std::istream& in, DMSchemaContext& context, const char*& text) {
    std::uint16_t id = 0;
    in.read(reinterpret_cast<char*>(&id), sizeof id);
    if (!in) return false;
    text = id ? context.getResString(id) : nullptr;
    return id == 0 || text != nullptr;
}
}  // namespace

Node* NodeEvent::clone() const {
    auto copy = std::make_unique<NodeEvent>(*m_pSchemaContext);
    if (!copyExpressionInto(*copy)) return nullptr;
    copy->m_pCondition = m_pCondition;
    copy->m_target = m_target;
    copy->m_pValueExpression = m_pValueExpression;
    return copy.release();
}

bool NodeEvent::read(std::istream& in) {
    if (!NodeExpressionBase::read(in)) return false;
    if (!readText(in, *m_pSchemaContext, m_pCondition)) return false;
    if (!m_target.read(in)) return false;
    return readText(in, *m_pSchemaContext, m_pValueExpression);
}

void NodeEvent::setClean() {
    // Each round re-evaluates and then fires, and a trigger may make this event dirty again; past
    // kMaxEvaluationRounds rounds, cleaning is given up.
    if (isReentered()) return;
    for (int round = 0; isDirty(); ++round) {
        if (round >= kMaxEvaluationRounds) {
            giveUpCleaning();
            break;
        }
        const DataType oldValue = m_value;
        NodeExpressionBase::setClean();
        doTrigger(oldValue);
    }
}

bool NodeEvent::bgSetClean() {
    if (!isDirty()) return true;
    const DataType oldValue = m_value;
    if (!NodeExpressionBase::bgSetClean()) return false;
    doTrigger(oldValue);
    return !isDirty();
}

void NodeEvent::setDefault() {
    // An event with no valid value yet is left alone; otherwise any pending trigger fires and the
    // event is marked dirty for re-evaluation.
    if (!m_value.valid()) return;
    setClean();
    setDirty();
}

void NodeEvent::doTrigger(const DataType& oldValue) {
    // The first evaluation, from an invalid value, never fires.
    if (oldValue.getType() == DataType::INVALID) return;
    if (!(m_options & OPT_FIRE_ALWAYS) && sameNodeValue(oldValue, m_value)) return;

    Node* owner = getOwner();
    Node* target = owner ? owner->getNode(m_target) : nullptr;
    DMIVariable variables;
    variables.defineValue("lv", oldValue);
    variables.defineValue("cv", m_value);
    variables.defineValue("dv", target ? target->get() : DataType());
    DMInterpreter interpreter(m_pSchemaContext, &variables);

    DataType condition(true);
    if (m_pCondition) interpreter.interpret(condition, m_pCondition, owner);
    // Only a BOOL true fires; an INT 1 from the condition does not.
    if (condition.getType() != DataType::BOOL || !condition.getBool()) return;

    if (m_pValueExpression) {
        DataType result;
        interpreter.interpret(result, m_pValueExpression, owner);
        if (owner) owner->set(result, m_target, 0);
    } else if (target) {
        target->setDefault();
    }
}
