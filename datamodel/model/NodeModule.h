#pragma once
// Modules: a record with the fields "Input", "Output" and "Sub" that runs
// a compiled node function of the schema over its inputs and writes its
// outputs, or makes them all INVALID when the function fails. The function
// runs only when an input value really changed, and before any output is
// read.

#include "datamodel/interpreter/expression/DMFunctionContext.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/NodeExpression.h"
#include "datamodel/model/NodeRecord.h"

class NodeModule : public NodeRecord {
public:
    explicit NodeModule(DMSchemaContext& context) : NodeRecord(context) {}

    // The record part, the module's name and its function "#mod_<name>"
    // from the schema's function container; false without a name or
    // without that function.
    bool read(std::istream& in) override;
    std::uint16_t getType() const override { return KIND_MODULE; }
    Node* clone() const override;
    // Cleans the inputs, runs the function when an input changed, then
    // cleans the record.
    void setClean() override;

    void setRecalculate(bool flag);
    bool recalculate() const { return m_recalculate; }
    // One variable per input and per output, of its declared kind.
    void initVariables();
    void getInputVariables();
    void setOutputVariables();
    // After a failed run: every output INVALID.
    void invalidateOutputs();

    void setFunction(const DMFunctionContext::FunctionCode* function) { m_pFunction = function; }
    DMIVariable& variables() { return m_variables; }

private:
    Node* namedField(const char* name);

    bool m_recalculate = true;
    DMIVariable m_variables;
    const DMFunctionContext::FunctionCode* m_pFunction = nullptr;
};

// An input of a module: a value computed from an expression (relative to
// the module's owner) or, without a text, set from outside.
class NodeModuleIn : public NodeExpressionBase {
public:
    explicit NodeModuleIn(DMSchemaContext& context) : NodeExpressionBase(context) {}

    std::uint16_t getType() const override { return KIND_MODULE_IN; }
    Node* clone() const override;
    // Fed by set exactly when it has no expression text.
    bool isDataNode() const override { return m_pExpression == nullptr; }
    // Only without an expression text and only values of the declared kind.
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    void setDefault() override;
    void resolveDependencies() override;
    // Tells the module when the value changed. An input outside any module
    // has nothing to compute from: it is made clean as it stands.
    bool evaluatePart() override;
    void evaluateExpression() override;

    NodeModule* getParentModule() const;
    void notifyModuleRecalc();
    const DataType& lastValue() const { return m_lastValue; }

private:
    DataType m_lastValue;
};

// An output of a module: set by the module's function, read by others.
class NodeModuleOut : public Node {
public:
    explicit NodeModuleOut(DMSchemaContext& context) : Node(context) {}

    // The node header and the declared kind.
    bool read(std::istream& in) override;
    std::uint16_t getType() const override { return KIND_MODULE_OUT; }
    Node* clone() const override;
    std::uint16_t count() const override { return 0; }
    // Cleans the module first when it is dirty.
    void setClean() override;
    DataType get() override;
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    bool connect(Node*) override { return false; }
    bool disconnect(Node*) override { return false; }
    // No value: the module's function failed.
    void invalidate();

    void setDeclaredKind(std::uint8_t kind);
    std::uint8_t declaredKind() const { return m_declaredKind; }
    NodeModule* getParentModule() const;

private:
    std::uint8_t m_declaredKind = 0;
    DataType m_value;
};

// The nearest module among the primary owners above the node, or null.
NodeModule* findParentModule(const Node* node);
