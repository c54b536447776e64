#pragma once
// Events: a computed value that, when it changes, checks a condition and
// then writes a value to a target node (or resets the target to its
// default). The condition and the written value are expression texts that
// see "lv" (the last value), "cv" (the current value) and "dv" (the
// target's value).

#include "datamodel/model/NodeExpression.h"

class NodeEvent : public NodeExpressionBase {
public:
    explicit NodeEvent(DMSchemaContext& context) : NodeExpressionBase(context) {}

    // The expression part, then the condition text id, the target path
    // and the value text id.
    bool read(std::istream& in) override;
    std::uint16_t getType() const override { return KIND_EVENT; }
    void setClean() override;
    bool bgSetClean() override;
    // A valid event is computed now and again later.
    void setDefault() override;
    Node* clone() const override;

    // Fires when the value changed from a valid old value (always, with
    // option 0x0008) and the condition holds.
    void doTrigger(const DataType& oldValue);

    void setConditionText(const char* text) { m_pCondition = text; }
    void setTargetPath(const NDX& path) { m_target = path; }
    void setValueText(const char* text) { m_pValueExpression = text; }

private:
    const char* m_pCondition = nullptr;
    NDX m_target;
    const char* m_pValueExpression = nullptr;
};
