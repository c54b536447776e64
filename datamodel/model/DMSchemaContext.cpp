#include "datamodel/model/DMSchemaContext.h"

#include "datamodel/model/DMIVariable.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/Node.h"

DMSchemaContext::DMSchemaContext() : m_dataFile(*this) {}

DMSchemaContext::~DMSchemaContext() = default;

const char* DMSchemaContext::getResString(std::uint16_t id) const {
    return m_pStringRes ? m_pStringRes->getString(id) : nullptr;
}

std::uint16_t DMSchemaContext::getDefaultYear(std::uint16_t) const {
    if (m_defaultYear != 0) return m_defaultYear;
    return static_cast<std::uint16_t>(DMDate().Year());
}

int DMSchemaContext::externalBufferIndex(bool global, bool user, bool namedFile) {
    return (user ? 1 : 0) + 2 * (namedFile ? 2 : (global ? 1 : 0));
}

DMExternalDataBuffer* DMSchemaContext::getExternalDataBuffer(bool global, bool user, bool namedFile) const {
    return m_externalData[externalBufferIndex(global, user, namedFile)].get();
}

DataType DMSchemaContext::getExternalData(bool global, bool user, bool namedFile, const NDX& path) const {
    const DMExternalDataBuffer* buffer = getExternalDataBuffer(global, user, namedFile);
    return buffer ? buffer->getValue(path) : DataType();
}

bool DMSchemaContext::setExternalData(bool global, bool user, bool namedFile, const NDX& path,
                                      const DataType& value, const DMIVariable& meta) {
    DMExternalDataBuffer* buffer = getExternalDataBuffer(global, user, namedFile);
    return buffer ? buffer->setValue(path, value, meta) : true;
}

bool DMSchemaContext::cleanDirtyNodes() {
    if (!m_cleaningCursor || m_cleaningGenerationSeen != m_cleaningGeneration) {
        m_cleaningGenerationSeen = m_cleaningGeneration;
        m_cleaningCursor = m_root;
        if (!m_cleaningCursor) return false;
    }
    // No chain of owners or of dirty sub-nodes can be longer than the number
    // of nodes without visiting one twice: computed nodes that depend on
    // each other end the walk there instead of keeping it going forever.
    const long limit = static_cast<long>(m_nodeCount) + 1;
    long steps = 0;
    while (!m_cleaningCursor->isDirty()) {
        m_cleaningCursor = m_cleaningCursor->getOwner();
        if (!m_cleaningCursor || ++steps > limit) {
            m_cleaningCursor = nullptr;
            return false;
        }
    }
    steps = 0;
    while (Node* sub = m_cleaningCursor->findDirtySubNode()) {
        m_cleaningCursor = sub;
        if (++steps > limit) break;
    }
    if (m_cleaningCursor->bgSetClean()) m_cleaningCursor = m_cleaningCursor->getOwner();
    return m_cleaningCursor != nullptr;
}
