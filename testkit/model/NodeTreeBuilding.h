#pragma once
// Building node trees by hand, for tests and benchmarks of the data model.
// Header only: testkit itself does not link the data-model library.

#include "datamodel/model/Node.h"
#include "datamodel/model/NodeNameTable.h"

#include <cstdint>
#include <string>

namespace testkit {

// The id of the name in the node-name table, added when it is new.
inline std::uint16_t nameId(const std::string& name) { return NodeNameTable::instance()->define(name); }

// A new node of kind N named `name`, connected to the parent (which then
// owns it).
template <class N>
N* addChild(Node& parent, const std::string& name) {
    N* child = new N(parent.getSchemaContext());
    child->setIndex(nameId(name));
    parent.connect(child);
    return child;
}

}  // namespace testkit
