#pragma once
// The statements of convert scripts. The source of a statement is a path
// in the import tree (the old year's values), built up from the enclosing
// convert statements; the destination is the selected node of the run.
//   WITH   walks source and destination entries in step (or, in table
//          mode, the records of a source and a destination table) and runs
//          its body once per step with the destination selected;
//   IMPORT makes the values below a source node variables "imp" + name;
//   MOVE   copies the values of a source subtree onto a destination node;
//   the read-to-buffer statement reads another tax file into an import
//          tree of its own for the run of its body.

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptElementBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DMIVariable;
class Node;

// A block of a convert script; it behaves as every block.
class DMConvertScriptBlock : public DMScriptElementBlock {
public:
    using DMScriptElementBlock::DMScriptElementBlock;
};

class DMConvertScriptElement : public DMScriptElement {
public:
    // The import tree's node below the schema root.
    static const char* const IMPORT_ROOT_NAME;

    using DMScriptElement::DMScriptElement;

    // The nearest ancestor that is a convert statement; blocks and base
    // statements between are skipped.
    const DMConvertScriptElement* getParentConvertScriptElement() const;
    // The source path relative to the import root: by default the one of
    // the nearest convert ancestor, empty without one.
    virtual std::string getSelectedSource(DMScriptContext& context) const;
    // The node of the current import tree at the source path; null when
    // the path does not resolve, and with a message when there is no
    // import tree.
    virtual Node* getSelectedSourceNode(DMScriptContext& context);

protected:
    // The inherited source, with "." and the step appended when the step
    // is not empty.
    std::string inheritedSourceWith(DMScriptContext& context, const std::string& step) const;
    // Reads a body through the factory; a missing or unreadable body is
    // no body. True while the stream is good.
    bool readBody(DMScriptFileContext& fileContext, std::unique_ptr<DMScriptElement>& body);
    // A progress line for the run's file context.
    static void addConvertMessage(DMScriptContext& context, const std::string& text);
};

class DMConvertScriptElementWith : public DMConvertScriptElement {
public:
    using DMConvertScriptElement::DMConvertScriptElement;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    std::string getSelectedSource(DMScriptContext& context) const override;

private:
    // The text of a list entry: the record number in table mode, else the
    // string of the id.
    std::string interpretNodeName(DMScriptContext& context, std::uint16_t entry) const;
    // Fills both lists with record numbers and makes the missing
    // destination records; false when the destination is no table.
    bool prepareTableMode(DMScriptContext& context);
    int run(DMScriptContext& context);

    std::uint8_t m_tableMode = 0;
    std::uint8_t m_append = 0;
    std::uint8_t m_sourceOnly = 0;
    std::vector<std::uint16_t> m_sources;
    std::vector<std::uint16_t> m_destinations;
    std::unique_ptr<DMScriptElement> m_pBody;
    std::string m_currentStep;
};

class DMConvertScriptElementImport : public DMConvertScriptElement {
public:
    static const char* const IMPORT_PRAEFIX;

    using DMConvertScriptElement::DMConvertScriptElement;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    std::string getSelectedSource(DMScriptContext& context) const override;

private:
    // "imp" + the node's name, holding a copy of its value: an existing
    // variable of a matching kind is changed, else one is defined in the
    // table.
    void setVarToNode(DMScriptContext& context, DMIVariable* variables, Node& node) const;

    std::uint16_t m_sourceId = 0;
    std::unique_ptr<DMScriptElement> m_pBody;
};

class DMConvertScriptElementMove : public DMConvertScriptElement {
public:
    using DMConvertScriptElement::DMConvertScriptElement;
    const char* typeName() const override;
    // A destination id of 0 means the source path.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    std::string getSelectedSource(DMScriptContext& context) const override;

private:
    std::uint16_t m_sourceId = 0;
    std::uint16_t m_destinationId = 0;
};

class DMConvertScriptReadToBuffer : public DMConvertScriptElement {
public:
    using DMConvertScriptElement::DMConvertScriptElement;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_fileNameId = 0;
    std::uint16_t m_importNameId = 0;
    std::unique_ptr<DMScriptElement> m_pBody;
};
