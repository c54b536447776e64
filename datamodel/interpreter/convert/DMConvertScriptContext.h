#pragma once
// The run of a convert script. Errors are counted and collected but never
// stop the run: a convert script carries over what it can. The current
// value buffer is the source of the convert statements; a read-to-buffer
// statement replaces it for the run of its body.

#include "datamodel/interpreter/script/DMScriptContext.h"

#include <vector>

class DMConvertValueBuffer;
class Node;

class DMConvertScriptContext : public DMScriptContext {
public:
    // The buffer is not owned and may be null.
    DMConvertScriptContext(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext,
                           DMScriptFileContext* fileContext, DMScriptFunctionContainer* functions,
                           DMConvertValueBuffer* valueBuffer);

    // Always false.
    bool stop() const override;

    DMConvertValueBuffer* getValueBuffer() const { return m_pValueBuffer; }
    // Makes the buffer current; the previous one stays in use (its import
    // tree must not be replaced) until popValueBuffer puts it back.
    void pushValueBuffer(DMConvertValueBuffer* buffer);
    void popValueBuffer();
    // Whether the node is the import root of the current or of an outer
    // buffer, or lies above one.
    bool holdsImportTree(const Node* node) const;

private:
    DMConvertValueBuffer* m_pValueBuffer;
    std::vector<DMConvertValueBuffer*> m_outerBuffers;
};
