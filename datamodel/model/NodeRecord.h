#pragma once
// Records: a fixed number of named fields, set up when the record is read.
// A module is a record too.

#include "datamodel/model/NodeComposit.h"
#include "datamodel/model/NodeIterator.h"

#include <memory>

class NodeRecord : public NodeComposit {
public:
    explicit NodeRecord(DMSchemaContext& context) : NodeComposit(context) {}
    // Deletes the fields it created; shared fields are only let go of.
    ~NodeRecord() override;

    // The node header, the field count and the field records, which
    // become the fields in file order; false at the first field that
    // cannot be made.
    bool read(std::istream& in) override;
    NodeIterator* createIterator() override;
    std::uint16_t getType() const override { return KIND_RECORD; }
    // The number of slots, empty ones included.
    std::uint16_t count() const override { return m_fieldCount; }
    Node* getNodeOfIndex(std::uint16_t id) override;
    Node* findDirtySubNode() override;
    DataType get() override;
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    // Fills the first empty slot; false when none is left.
    bool connect(Node* child) override;
    bool disconnect(Node* child) override;
    void cleanSubNodes() override;
    Node* clone() const override;

    // Replaces the slots by `count` empty ones; done once, when the record
    // is read or built.
    void allocateFields(std::uint16_t count);
    // The slot at a 0-based index below count().
    Node* field(std::uint16_t index) const { return m_pFields[index]; }

protected:
    // Gives the copy this record's state and a copy of every field; false
    // when a field cannot be copied.
    bool copyFieldsInto(NodeRecord& copy) const;

    std::unique_ptr<Node*[]> m_pFields;
    std::uint16_t m_fieldCount = 0;
};

// Walks the slots of a record or the dependency slots of a computed node;
// an empty slot ends the walk.
class NodeRecordIterator : public NodeIterator {
public:
    explicit NodeRecordIterator(NodeRecord* record) : m_pRecord(record) {}

    void reset() override { m_position = 0; }
    Node* operator()() override;
    Node* value() const override;

private:
    NodeRecord* m_pRecord;
    std::uint16_t m_position = 0;
};
