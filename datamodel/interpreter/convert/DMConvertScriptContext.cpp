/*
 * Keeps the value buffer a convert run reads from, plus a stack of the buffers it displaced:
 * pushValueBuffer saves the current one, popValueBuffer restores it, and holdsImportTree checks
 * the current and every saved buffer, so an import tree still being read is never replaced by a
 * nested read-to-buffer.
 */
#include "datamodel/interpreter/convert/DMConvertScriptContext.h"

#include "datamodel/interpreter/convert/DMConvertValueBuffer.h"
#include "datamodel/model/Node.h"

DMConvertScriptContext::DMConvertScriptContext(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext,
                                               DMScriptFileContext* fileContext, DMScriptFunctionContainer* functions,
                                               DMConvertValueBuffer* valueBuffer)
    : DMScriptContext(in, out, schemaContext, fileContext, functions), m_pValueBuffer(valueBuffer) {}

bool DMConvertScriptContext::stop() const { return false; }

void DMConvertScriptContext::pushValueBuffer(DMConvertValueBuffer* buffer) {
    m_outerBuffers.push_back(m_pValueBuffer);
    m_pValueBuffer = buffer;
}

void DMConvertScriptContext::popValueBuffer() {
    // A pop without a matching push leaves the current buffer as it is.
    if (m_outerBuffers.empty()) return;
    m_pValueBuffer = m_outerBuffers.back();
    m_outerBuffers.pop_back();
}

bool DMConvertScriptContext::holdsImportTree(const Node* node) const {
    if (!node) return false;
    auto holds = [node](const DMConvertValueBuffer* buffer) {
        if (!buffer) return false;
        // The owner chain of a tree is short; the bound only guards a
        // chain that comes back on itself.
        const Node* step = buffer->getImportRoot();
        // Walks from the import root up through its owners, so a node above the root also counts
        // as holding it.
        for (int i = 0; step && i < 10000; ++i, step = step->getOwner())
            if (step == node) return true;
        return false;
    };
    if (holds(m_pValueBuffer)) return true;
    for (const DMConvertValueBuffer* buffer : m_outerBuffers)
        if (holds(buffer)) return true;
    return false;
}
