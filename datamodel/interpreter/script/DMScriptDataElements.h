#pragma once
// The data statements of the base script language: OUTPUT writes a value
// to the run's output stream, PRINT evaluates for side effects, INPUT reads
// a number of bytes from the input stream into a variable, TABLE runs its
// body for each record of a table that meets a condition, TABEDIT inserts,
// deletes or sorts records, and FILE_DIALOG asks the host for a file name.

#include "datamodel/interpreter/script/DMScriptElement.h"

#include <cstdint>
#include <memory>
#include <string>

class DMIVariable;
class NodeTable;

class DMScriptElementOutput : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_expressionId = 0;
};

class DMScriptElementPrint : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_expressionId = 0;
};

class DMScriptElementInput : public DMScriptElement {
public:
    // Value kinds of the record; any other byte reads a STRING.
    enum Kind : std::uint8_t { KIND_CHAR = 1, KIND_INT = 2 };

    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

    // Blanks, an optional sign, then digits up to the first other byte;
    // 0 without digits. Values beyond the INT range stop at its ends.
    static int parseInt(const std::string& bytes);

private:
    std::uint8_t m_kind = 0;
    std::uint16_t m_nameId = 0;
    std::uint16_t m_lengthId = 0;
};

class DMScriptElementTable : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    ~DMScriptElementTable() override;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    // The count and index variables while a run has them, else the parent's.
    DMIVariable* getVar() const override;
    int execute(DMScriptContext& context) override;

private:
    int runMarkedRecords(DMScriptContext& context, NodeTable& table);

    std::uint16_t m_pathId = 0;
    std::uint16_t m_countNameId = 0;
    std::uint16_t m_indexNameId = 0;
    std::uint16_t m_conditionId = 0;
    std::unique_ptr<DMScriptElement> m_pBody;
    std::unique_ptr<DMIVariable> m_pVars;
};

class DMScriptElementTableEdit : public DMScriptElement {
public:
    enum Operation : std::uint8_t { OP_INSERT = 1, OP_DELETE_AT = 2, OP_DELETE_WHERE = 3, OP_SORT = 4 };

    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    // Fails for an unknown operation.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    int insertRecords(DMScriptContext& context, NodeTable& table);
    int deleteAt(DMScriptContext& context, NodeTable& table);
    int deleteWhere(DMScriptContext& context, NodeTable& table);
    int sort(DMScriptContext& context, NodeTable& table);

    std::uint8_t m_operation = 0;
    std::uint16_t m_pathId = 0;
    // Insert and delete at: the record count and the position; delete
    // where: the condition; sort: the sort expression.
    std::uint16_t m_countId = 0;
    std::uint16_t m_positionId = 0;
    std::uint16_t m_conditionId = 0;
    std::uint16_t m_sortId = 0;
    std::uint16_t m_direction = 0;
};

class DMScriptElementFileDialog : public DMScriptElement {
public:
    enum Kind : std::uint32_t { KIND_OPEN = 1, KIND_SAVE = 2 };

    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    // 3 without a registered host, for a text that is no STRING and for an
    // unknown kind; the answer goes to "_fileDialogCanceled" and
    // "_fileName" of the enclosing block.
    int execute(DMScriptContext& context) override;

private:
    std::uint32_t m_kind = 0;
    std::uint16_t m_captionId = 0;
    std::uint16_t m_fileNameId = 0;
    std::uint16_t m_filterId = 0;
    std::uint16_t m_suffixId = 0;
};
