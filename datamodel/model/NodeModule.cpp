/*
 * Runs a module's schema function over its inputs and writes its outputs. read binds the module to
 * the function "#mod_<name>" and defines one variable per input and output.
 * NodeModuleIn::evaluatePart flags the module for recalculation when an input's evaluated value
 * differs from the last one it reported. NodeModuleOut::get cleans a dirty module first, and
 * NodeModule::setClean then copies inputs into the variables, runs the function and writes or
 * invalidates the outputs. The STATUS_EVALUATING bit stops an output read during the run from
 * re-entering setClean.
 */
#include "datamodel/model/NodeModule.h"

#include "datamodel/values/DMException.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeNameTable.h"

#include <istream>
#include <memory>

// The walk starts at the node's owner, not the node itself, and identifies a module by its kind
// before downcasting it. It stops at a null owner, at the node itself, or after 0x10000 steps.
NodeModule* findParentModule(const Node* node) {
    // The primary owners end at the root; the bound only matters for a
    // chain that loops back on itself, which must not hang the caller.
    int steps = 0;
    for (Node* owner = node ? node->getOwner() : nullptr; owner && owner != node && steps < 0x10000;
         owner = owner->getOwner(), ++steps) {
        if (owner->getType() == Node::KIND_MODULE) return static_cast<NodeModule*>(owner);
    }
    return nullptr;
}

// --- NodeModule -----------------------------------------------------------

bool NodeModule::read(std::istream& in) {
    // The record part comes first because it builds the fields, so "Input", "Output" and "Sub"
    // exist before initVariables looks them up by name.
    if (!NodeRecord::read(in)) return false;
    std::uint16_t nameId = 0;
    in.read(reinterpret_cast<char*>(&nameId), sizeof nameId);
    // A name id of 0 counts as no name; a short read also fails here.
    if (!in || nameId == 0) return false;
    const char* name = m_pSchemaContext->getResString(nameId);
    if (!name) return false;
    // Example: a module named "tax" looks up "#mod_tax" in the schema's function container.
    const std::string functionName = std::string("#mod_") + name;
    m_pFunction = m_pSchemaContext->getFunctionContainer().find(functionName.c_str());
    if (!m_pFunction) return false;
    // Variables are defined only once the function is found, so a module that fails to read has
    // none.
    initVariables();
    return in.good();
}

Node* NodeModule::clone() const {
    // The record copy clones every field, the variables are copied by value, and the function
    // pointer is shared with the original. A field that cannot be cloned gives null, and the
    // unique_ptr frees the partial copy.
    auto copy = std::make_unique<NodeModule>(*m_pSchemaContext);
    if (!copyFieldsInto(*copy)) return nullptr;
    copy->m_recalculate = m_recalculate;
    copy->m_variables = m_variables;
    copy->m_pFunction = m_pFunction;
    return copy.release();
}

Node* NodeModule::namedField(const char* name) {
    // The name goes through the global name table first; a name the table does not know gives id 0
    // and null without searching the fields.
    const std::uint16_t id = NodeNameTable::instance()->getIndex(name);
    return id ? getNodeOfIndex(id) : nullptr;
}

void NodeModule::setRecalculate(bool flag) {
    // Only raising the flag marks the module dirty; clearing it leaves the dirty state as it is.
    if (flag) setDirty();
    m_recalculate = flag;
}

namespace {
// Calls the action for every child of the composite that has the kind.
template <class Action>
void forEachChildOfKind(Node* composite, std::uint16_t kind, Action action) {
    if (!composite) return;
    // The iterator from createIterator is owned here and deleted on return. The loop ends at the
    // first null the iterator yields, which for a record is also an empty slot.
    std::unique_ptr<NodeIterator> it(composite->createIterator());
    if (!it) return;
    while (Node* child = (*it)())
        if (child->getType() == kind) action(child);
}

std::string nameOf(const Node* node) {
    // A child without a name maps to the empty variable name.
    const char* name = node->getName();
    return name ? std::string(name) : std::string();
}
}  // namespace

void NodeModule::initVariables() {
    // Inputs and outputs share one variable set keyed by child name, and each variable takes the
    // kind its child declares.
    forEachChildOfKind(namedField("Input"), KIND_MODULE_IN, [this](Node* child) {
        m_variables.define(nameOf(child), static_cast<NodeModuleIn*>(child)->declaredKind());
    });
    forEachChildOfKind(namedField("Output"), KIND_MODULE_OUT, [this](Node* child) {
        m_variables.define(nameOf(child), static_cast<NodeModuleOut*>(child)->declaredKind());
    });
}

// Runs before each function call, so the function sees the inputs' current values.
void NodeModule::getInputVariables() {
    forEachChildOfKind(namedField("Input"), KIND_MODULE_IN,
                       [this](Node* child) { m_variables.modify(nameOf(child), child->get()); });
}

void NodeModule::setOutputVariables() {
    // Each output receives its variable through set, which refuses a value of another kind than
    // the output declares and leaves that output unchanged.
    forEachChildOfKind(namedField("Output"), KIND_MODULE_OUT,
                       [this](Node* child) { child->set(m_variables.get(nameOf(child)), NDX(), 0); });
}

void NodeModule::invalidateOutputs() {
    // invalidate skips outputs that are already INVALID, so only outputs that actually change
    // become dirty.
    forEachChildOfKind(namedField("Output"), KIND_MODULE_OUT,
                       [](Node* child) { static_cast<NodeModuleOut*>(child)->invalidate(); });
}

void NodeModule::setClean() {
    // An output read while the function runs asks for the module again.
    if (m_status & STATUS_EVALUATING) return;
    // The flag is raised before the inputs are cleaned, so any path that leads back into this
    // module during the run returns at once.
    status(STATUS_EVALUATING, true);
    // Cleaning the inputs first lets NodeModuleIn::evaluatePart raise m_recalculate for every
    // value that changed.
    if (Node* input = namedField("Input")) input->setClean();
    if (m_recalculate) {
        m_recalculate = false;
        getInputVariables();
        // A function that fails has no results: rather than some outputs
        // computed and others left from the last run, every output becomes
        // INVALID. An exception of an expression the function evaluates must
        // not escape the cleaning of the tree; it fails the function too.
        bool computed = false;
        try {
            // The context holds the function code, the shared variables and the "Sub" field, and
            // lives only inside the try block.
            DMFunctionContext function(m_pFunction, &m_variables, nullptr, namedField("Sub"), m_pSchemaContext);
            computed = function.execute();
        } catch (const DMException&) {
        }
        if (computed)
            setOutputVariables();
        else
            invalidateOutputs();
        m_recalculate = false;
    }
    // The flag is cleared before the record is cleaned, so a later setClean can run the function
    // again.
    status(STATUS_EVALUATING, false);
    NodeRecord::setClean();
}

// --- NodeModuleIn ---------------------------------------------------------

Node* NodeModuleIn::clone() const {
    // m_lastValue is carried over so that the copy's first evaluation of an unchanged value does
    // not count as a change.
    auto copy = std::make_unique<NodeModuleIn>(*m_pSchemaContext);
    if (!copyExpressionInto(*copy)) return nullptr;
    copy->m_lastValue = m_lastValue;
    return copy.release();
}

NodeModule* NodeModuleIn::getParentModule() const { return findParentModule(this); }

void NodeModuleIn::notifyModuleRecalc() {
    if (NodeModule* module = getParentModule()) module->setRecalculate(true);
}

bool NodeModuleIn::set(const DataType& value, const NDX&, std::uint16_t) {
    // The new value is compared with m_lastValue, the value the module last heard of. An equal
    // value is accepted with true but does not mark the input dirty.
    if (m_pExpression || value.getType() != m_declaredKind) return false;
    if (!sameNodeValue(value, m_lastValue)) {
        m_value = value;
        setDirty();
    }
    return true;
}

// The default of the declared kind goes through set, so an input computed by an expression keeps
// its value.
void NodeModuleIn::setDefault() { set(DataType::getDefaultValue(m_declaredKind), NDX(), 0); }

void NodeModuleIn::resolveDependencies() {
    // Paths are resolved from the module's owner, not from the input; without a parent module
    // nothing is resolved.
    if (NodeModule* module = getParentModule()) resolveDependenciesFromNode(module->getOwner());
}

void NodeModuleIn::evaluateExpression() {
    if (NodeModule* module = getParentModule()) evaluateExpressionFromNode(module->getOwner());
}

bool NodeModuleIn::evaluatePart() {
    if (!getParentModule()) {
        giveUpCleaning();
        return true;
    }
    const bool clean = NodeExpressionBase::evaluatePart();
    // Example: an input evaluating to 5 after a last value of 4 stores 5 and sets the module's
    // recalculate flag. A second 5 in the next round changes nothing.
    if (clean && !sameNodeValue(m_value, m_lastValue)) {
        m_lastValue = m_value;
        notifyModuleRecalc();
    }
    return clean;
}

// --- NodeModuleOut --------------------------------------------------------

NodeModule* NodeModuleOut::getParentModule() const { return findParentModule(this); }

void NodeModuleOut::setDeclaredKind(std::uint8_t kind) {
    m_declaredKind = kind;
    // The value is reset to the default of the new kind, so the stored value matches the kind that
    // set accepts.
    m_value = DataType::getDefaultValue(kind);
}

Node* NodeModuleOut::clone() const {
    auto* copy = new NodeModuleOut(*m_pSchemaContext);
    copy->copyNodeState(*this);
    copy->m_declaredKind = m_declaredKind;
    copy->m_value = m_value;
    return copy;
}

bool NodeModuleOut::read(std::istream& in) {
    if (!Node::read(in)) return false;
    std::uint8_t kind = 0;
    // A single kind byte follows the node header.
    in.read(reinterpret_cast<char*>(&kind), sizeof kind);
    if (!in) return false;
    setDeclaredKind(kind);
    return true;
}

void NodeModuleOut::setClean() {
    Node::setClean();
    NodeModule* module = getParentModule();
    // Only a dirty module is run; a clean one leaves the value as it was last written.
    if (module && module->isDirty()) module->setClean();
}

DataType NodeModuleOut::get() {
    // Reading an output can therefore run the whole module function before the value is returned.
    setClean();
    return m_value;
}

void NodeModuleOut::invalidate() {
    // An output that is already INVALID is not marked dirty again.
    if (m_value.getType() == DataType::INVALID) return;
    m_value.del_ptr();
    setDirty();
}

bool NodeModuleOut::set(const DataType& value, const NDX&, std::uint16_t) {
    // A value of another kind than declared is refused; an equal value is accepted without marking
    // dirty.
    if (value.getType() != m_declaredKind) return false;
    if (!sameNodeValue(value, m_value)) {
        m_value = value;
        setDirty();
    }
    return true;
}
