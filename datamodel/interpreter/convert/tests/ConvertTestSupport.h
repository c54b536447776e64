#pragma once
// Helpers of the convert-script tests: a schema context with its own
// (empty) tree, nodes added to it by name, and tax files written from the
// file's building blocks (header, quick-view block, enciphered container
// holding the values).

#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DataFileHeader.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeList.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/QuickViewInfo.h"
#include "services/BinaryStream.h"
#include "testkit/model/NodeTreeBuilding.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace converttest {

using Values = std::vector<std::pair<std::string, DataType>>;

// The bytes of a tax file holding the values (paths relative to the root).
// Base versions below 15 get the older header layout.
inline std::string taxFileBytes(const Values& values, std::uint16_t baseVersion = 15) {
    std::ostringstream out;
    if (baseVersion >= 15) {
        DataFileHeader header;
        header.m_majorVersion = 3;
        header.m_minorVersion = 1;
        header.write(out);
    } else {
        out.write(DataFileHeader::sm_magic, sizeof DataFileHeader::sm_magic);
        for (std::uint16_t number : {baseVersion, std::uint16_t(3), std::uint16_t(1), std::uint16_t(0),
                                     std::uint16_t(0), std::uint16_t(0)})
            writeU16(out, number);
        writeU32(out, 0);
        writeU8(out, 0);
        writeString("alt", out);
    }
    QuickViewInfo quickView;
    quickView.setItem("Name", DataType("Muster"));
    quickView.write(out);
    DMNodeValueContainer container;
    for (const auto& value : values) container.setValue(NDX(value.first), value.second);
    DMCryptedObjectContainer objects;
    objects.writeStreamableToContainer(container, DMCryptedObjectContainer::DEFAULTDATA);
    objects.writeCrypted(out, "");
    return out.str();
}

// The child of the parent at the path text, null when there is none.
inline Node* nodeAt(Node* parent, const std::string& path) {
    return parent ? parent->getNode(NDX(path)) : nullptr;
}

inline DataType valueAt(Node* parent, const std::string& path) {
    Node* node = nodeAt(parent, path);
    return node ? node->get() : DataType();
}

}  // namespace converttest
