#pragma once
// Building blocks for the tests of composite, computed and table nodes:
// named children, integer values and an observer that counts what it is
// told.

#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeData.h"
#include "datamodel/model/NodeNameTable.h"

#include "testkit/model/NodeTreeBuilding.h"

#include <string>

namespace comptest {

using testkit::addChild;
using testkit::nameId;

inline bool setInt(Node* node, int value) { return node->set(DataType(value), NDX(), 0); }

inline int intOf(Node* node) {
    const DataType value = node->get();
    return value.getType() == DataType::INT ? value.getInt() : -99999;
}

// Counts notifications of one node.
class Counter : public DMSingleNodeObserverAdapter {
public:
    explicit Counter(Node* node) : DMSingleNodeObserverAdapter(node) {}
    void notifyClean(Node*) override { ++cleans; }
    bool notifyStructureChanged(Node*) override {
        ++structures;
        return true;
    }
    void notifyDelete(Node* node) override {
        ++deletes;
        DMSingleNodeObserverAdapter::notifyDelete(node);
    }
    int cleans = 0;
    int structures = 0;
    int deletes = 0;
};

}  // namespace comptest
