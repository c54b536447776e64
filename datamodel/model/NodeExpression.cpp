/*
 * Computed nodes turn the paths their expression text names into dependency slots, becoming a
 * further owner of each node found, and recompute their value with the interpreter. Cleaning goes
 * in steps through evaluatePart: the first step only resolves, and each later one cleans the
 * dependencies and evaluates. setClean takes its steps at once and bgSetClean takes one per idle
 * call; both give up after kMaxEvaluationRounds steps that leave the node dirty. The evaluating
 * bit makes a node met again inside its own evaluation return at once, which ends dependency
 * cycles.
 */
#include "datamodel/model/NodeExpression.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/DMInterpreterNodeIterator.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeDirtyTrail.h"

#include <istream>
#include <limits>
#include <memory>
#include <set>
#include <unordered_set>

bool sameNodeValue(const DataType& a, const DataType& b) {
    if (a.getType() != b.getType()) return false;
    return a.getType() == DataType::INVALID || a == b;
}

NodeExpressionBase::~NodeExpressionBase() {
    status(STATUS_DESTROYING, true);
    for (std::int16_t i = 0; i < m_dependencyCount; ++i) {
        Node* dependency = m_pDependencies[i];
        if (!dependency) continue;
        m_pDependencies[i] = nullptr;
        dependency->disconnectOwner(this);
    }
}

bool NodeExpressionBase::read(std::istream& in) {
    if (!Node::read(in)) return false;
    std::uint16_t textId = 0;
    std::uint8_t kind = 0;
    in.read(reinterpret_cast<char*>(&textId), sizeof textId);
    in.read(reinterpret_cast<char*>(&kind), sizeof kind);
    if (!in) return false;
    m_declaredKind = kind;
    // No text: the node counts as resolved with no dependencies, so no path search ever runs and
    // evaluating leaves the value as it stands.
    if (textId == 0) {
        m_pExpression = nullptr;
        m_dependencyCount = 0;
        return true;
    }
    m_pExpression = m_pSchemaContext->getResString(textId);
    // A text id the schema does not hold is a damaged schema.
    return m_pExpression != nullptr;
}

bool NodeExpressionBase::copyExpressionInto(NodeExpressionBase& copy) const {
    // An allocated slot array means connected dependencies. An unresolved original copies count
    // -1, so the copy resolves its own; a text with no paths holds no array and copies count 0.
    if (m_pDependencies) return false;
    copy.copyNodeState(*this);
    copy.m_value = m_value;
    copy.m_pExpression = m_pExpression;
    copy.m_dependencyCount = m_dependencyCount;
    copy.m_declaredKind = m_declaredKind;
    copy.m_firstFreeSlot = m_firstFreeSlot;
    copy.m_bgRounds = m_bgRounds;
    return true;
}

Node* NodeExpression::clone() const {
    auto copy = std::make_unique<NodeExpression>(*m_pSchemaContext);
    return copyExpressionInto(*copy) ? copy.release() : nullptr;
}

NodeIterator* NodeExpressionBase::createDependencyIterator() { return new NodeExpressionIterator(this); }

void NodeExpressionBase::giveUpCleaning() {
    m_status &= static_cast<std::uint16_t>(~STATUS_DIRTY);
    notifyClean(this);
}

void NodeExpressionBase::setClean() {
    // Met again while evaluating: the dependencies form a cycle. The value
    // computed so far stands; the outer evaluation finishes the work.
    if (isReentered()) return;
    // The first step may only resolve, so a node usually needs two rounds; one still dirty after
    // 100 steps is given up on.
    for (int round = 0; isDirty(); ++round) {
        if (round >= kMaxEvaluationRounds) {
            giveUpCleaning();
            break;
        }
        evaluatePart();
    }
}

bool NodeExpressionBase::bgSetClean() {
    if (!isDirty() || isReentered()) return true;
    if (evaluatePart()) {
        m_bgRounds = 0;
        return true;
    }
    // A step that only resolves also counts here. False asks the idle caller to come again; true
    // means clean or given up.
    if (++m_bgRounds < kMaxEvaluationRounds) return false;
    m_bgRounds = 0;
    giveUpCleaning();
    return true;
}

Node* NodeExpressionBase::findDirtySubNode() {
    NodeDirtyTrail::enter(this);
    resolveDependencies();
    if (!isDirty()) return nullptr;
    for (std::int16_t i = 0; i < m_dependencyCount; ++i) {
        Node* dependency = m_pDependencies[i];
        if (!dependency || !dependency->isDirty()) continue;
        // A data dependency is cleaned in place and the search goes on; any other one is handed
        // out through the trail when the trail admits it.
        if (dependency->isDataNode()) {
            dependency->setClean();
            continue;
        }
        if (NodeDirtyTrail::admits(dependency)) return NodeDirtyTrail::handOut(dependency);
    }
    return nullptr;
}

DataType NodeExpressionBase::get() {
    setClean();
    status(STATUS_READ, true);
    return m_value;
}

bool NodeExpressionBase::set(const DataType&, const NDX&, std::uint16_t) { return false; }

DataType NodeExpressionBase::getDefaultValue() { return DataType::getDefaultValue(m_declaredKind); }

bool NodeExpressionBase::insertDependency(Node* child) {
    for (std::int16_t i = static_cast<std::int16_t>(m_firstFreeSlot); i < m_dependencyCount; ++i) {
        if (m_pDependencies[i]) continue;
        m_pDependencies[i] = child;
        m_firstFreeSlot = static_cast<std::uint16_t>(i + 1);
        return true;
    }
    // No free slot from here on: later calls fail at once until disconnect frees a slot below the
    // count.
    m_firstFreeSlot = static_cast<std::uint16_t>(m_dependencyCount > 0 ? m_dependencyCount : 0);
    return false;
}

bool NodeExpressionBase::connect(Node* child) {
    if (!child || !child->connectOwner(this)) return false;
    // Owning is undone when the node is a dependency already or no slot is free.
    if (is_in_list(child) || !insertDependency(child)) {
        child->disconnectOwner(this);
        return false;
    }
    return true;
}

bool NodeExpressionBase::disconnect(Node* child) {
    if (!child || !child->disconnectOwner(this)) return false;
    for (std::int16_t i = 0; i < m_dependencyCount; ++i) {
        if (m_pDependencies[i] != child) continue;
        m_pDependencies[i] = nullptr;
        if (static_cast<std::uint16_t>(i) < m_firstFreeSlot) m_firstFreeSlot = static_cast<std::uint16_t>(i);
        setDirty();
        return true;
    }
    return false;
}

void NodeExpressionBase::visitSubNodes(DMNodeVisitorInterface& visitor) {
    if (!visitor.doFollowLinks()) return;
    resolveDependencies();
    for (std::int16_t i = 0; i < m_dependencyCount; ++i)
        if (m_pDependencies[i]) visitor.visit(m_pDependencies[i]);
}

void NodeExpressionBase::resolveDependencies() { resolveDependenciesFromNode(getOwner()); }

void NodeExpressionBase::resolveDependenciesFromNode(Node* start) {
    // Runs once: a count of 0 or more means resolved. With no start node the count stays -1, so a
    // later call tries again.
    if (m_dependencyCount >= 0 || !start) return;
    std::set<NDX> paths;
    DMInterpreterNodeIterator references(m_pExpression);
    while (NDX* path = references()) paths.insert(*path);

    // At most 32767 slots; the break below drops any further paths.
    const std::size_t slots = std::min<std::size_t>(paths.size(), std::numeric_limits<std::int16_t>::max());
    m_pDependencies.reset(slots ? new Node*[slots]() : nullptr);
    m_dependencyCount = static_cast<std::int16_t>(slots);
    m_firstFreeSlot = 0;

    // Different paths may name one node; the set keeps connecting linear
    // in the number of references.
    std::unordered_set<const Node*> connected;
    std::size_t done = 0;
    for (const NDX& path : paths) {
        if (done++ == slots) break;
        Node* node = start->getNode(path);
        if (!node || node == this || node == start) continue;
        const bool accepted = connected.insert(node).second && node->connectOwner(this) && insertDependency(node);
        // A refused or repeated node gives back a slot, while one not found, this node or the
        // start keeps a null slot. E.g. paths A, B, C with A and B naming one node: three slots, A
        // takes slot 0, B drops the count to 2, C takes slot 1.
        if (!accepted) --m_dependencyCount;
    }
}

bool NodeExpressionBase::evaluatePart() {
    if (m_dependencyCount < 0) {
        resolveDependencies();
        // Resolved: the evaluation is the next step. Without a start node
        // nothing can be resolved; evaluating at once keeps cleaning from
        // asking for that step again and again.
        if (m_dependencyCount >= 0) return false;
    }
    evaluateExpression();
    // A change met while interpreting made the node dirty again, so the step is not finished.
    if (isDirty()) return false;
    notifyClean(this);
    return true;
}

void NodeExpressionBase::evaluateExpression() { evaluateExpressionFromNode(getOwner()); }

void NodeExpressionBase::evaluateExpressionFromNode(Node* start) {
    status(STATUS_EVALUATING, true);
    // Cleared before interpreting, so a change during the run sets it again and shows that the
    // value is stale.
    m_status &= static_cast<std::uint16_t>(~STATUS_DIRTY);
    if (m_pExpression) {
        cleanDepends();
        DMInterpreter interpreter(m_pSchemaContext, nullptr);
        interpreter.interpret(m_value, m_pExpression, start);
        // With OPT_RECLEAN such a change only clears the bit and cleans the dependencies once
        // more; the value just computed is kept.
        if (isDirty() && (m_options & OPT_RECLEAN)) {
            m_status &= static_cast<std::uint16_t>(~STATUS_DIRTY);
            cleanDepends();
        }
    }
    // A result of another kind than the declared one has del_ptr called on it; kind 0 accepts any
    // result.
    if (m_declaredKind != 0 && m_value.getType() != m_declaredKind) m_value.del_ptr();
    status(STATUS_EVALUATING, false);
}

bool NodeExpressionBase::is_in_list(const Node* node) const {
    for (std::int16_t i = 0; i < m_dependencyCount; ++i)
        if (m_pDependencies[i] == node) return true;
    return false;
}

void NodeExpressionBase::cleanDepends() {
    resolveDependencies();
    for (std::int16_t i = 0; i < m_dependencyCount; ++i)
        if (m_pDependencies[i]) m_pDependencies[i]->setClean();
}

NodeExpressionIterator::NodeExpressionIterator(NodeExpressionBase* node) : m_pNode(node) {
    if (m_pNode) m_pNode->resolveDependencies();
}

Node* NodeExpressionIterator::operator()() {
    // A null slot also yields null, which a caller takes for the end.
    if (!m_pNode || m_position >= m_pNode->dependencyCount() || m_pNode->dependencyCount() < 0) return nullptr;
    return m_pNode->dependency(m_position++);
}

Node* NodeExpressionIterator::value() const {
    if (!m_pNode || m_position == 0 || m_position > m_pNode->dependencyCount()) return nullptr;
    return m_pNode->dependency(static_cast<std::uint16_t>(m_position - 1));
}
