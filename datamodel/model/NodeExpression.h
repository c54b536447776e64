#pragma once
// Computed nodes: a value worked out by the interpreter from an expression
// text of the schema. The node becomes a further owner of every node its
// text refers to, so a change there makes it dirty; it recomputes on
// demand (get, setClean) or in idle time (bgSetClean).

#include "datamodel/model/Node.h"
#include "datamodel/model/NodeIterator.h"

#include <cstdint>
#include <memory>

class NodeExpressionBase : public Node {
public:
    explicit NodeExpressionBase(DMSchemaContext& context) : Node(context) {}
    // Lets go of the dependencies; they are not deleted.
    ~NodeExpressionBase() override;

    // The node header, the string id of the expression text and the
    // declared kind.
    bool read(std::istream& in) override;
    NodeIterator* createDependencyIterator() override;
    std::uint16_t getType() const override { return KIND_EXPRESSION; }
    void setClean() override;
    bool bgSetClean() override;
    Node* findDirtySubNode() override;
    // The value, brought up to date first.
    DataType get() override;
    // Computed values cannot be set.
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    DataType getDefaultValue() override;
    // Takes the first empty dependency slot; false for a node that is a
    // dependency already or when no slot is free.
    bool connect(Node* child) override;
    bool disconnect(Node* child) override;
    void visitSubNodes(DMNodeVisitorInterface& visitor) override;

    virtual void resolveDependencies();
    // Connects the nodes the text refers to, found from the start node.
    // Once resolved, the dependencies stay.
    virtual void resolveDependenciesFromNode(Node* start);
    // One step: resolves the dependencies, or evaluates. True when the
    // node is clean afterwards.
    virtual bool evaluatePart();
    virtual void evaluateExpression();
    virtual void evaluateExpressionFromNode(Node* start);

    bool is_in_list(const Node* node) const;
    // Brings every dependency up to date.
    void cleanDepends();

    void setExpressionText(const char* text) { m_pExpression = text; }
    const char* expressionText() const { return m_pExpression; }
    void setDeclaredKind(std::uint8_t kind) { m_declaredKind = kind; }
    std::uint8_t declaredKind() const { return m_declaredKind; }
    // -1 while the dependencies are not resolved.
    std::int16_t dependencyCount() const { return m_dependencyCount; }
    // The slot at a 0-based index below dependencyCount(); may be null.
    Node* dependency(std::uint16_t index) const { return m_pDependencies[index]; }
    // The last computed value, as it stands.
    const DataType& value() const { return m_value; }

    // Rounds of evaluation that keep leaving the node dirty before it is
    // taken as clean, so that nothing spins.
    static constexpr int kMaxEvaluationRounds = 100;

protected:
    // Clears the dirty bit without evaluating and tells the observers.
    void giveUpCleaning();
    bool insertDependency(Node* child);
    bool isReentered() const { return (m_status & STATUS_EVALUATING) != 0; }
    // Gives the copy this node's text, kind and state; false once the
    // dependencies are connected (they are shared with other owners).
    bool copyExpressionInto(NodeExpressionBase& copy) const;

    DataType m_value;
    // Points into the schema's string resources; not owned.
    const char* m_pExpression = nullptr;
    std::int16_t m_dependencyCount = -1;
    std::unique_ptr<Node*[]> m_pDependencies;
    std::uint8_t m_declaredKind = 0;
    // Slots before this one are taken; connect searches from here.
    std::uint16_t m_firstFreeSlot = 0;
    // Idle steps in a row that left the node dirty.
    std::uint8_t m_bgRounds = 0;
};

// Walks the dependency slots of a computed node, resolving them first; an
// empty slot ends the walk.
class NodeExpressionIterator : public NodeIterator {
public:
    explicit NodeExpressionIterator(NodeExpressionBase* node);

    void reset() override { m_position = 0; }
    Node* operator()() override;
    Node* value() const override;

private:
    NodeExpressionBase* m_pNode;
    std::uint16_t m_position = 0;
};

class NodeExpression : public NodeExpressionBase {
public:
    explicit NodeExpression(DMSchemaContext& context) : NodeExpressionBase(context) {}
    std::uint16_t getType() const override { return KIND_EXPRESSION; }
    Node* clone() const override;
};

// Whether two values count as the same: both invalid, or of one kind and
// equal. (Plain == holds no invalid value equal to another one.)
bool sameNodeValue(const DataType& a, const DataType& b);
