#pragma once
// The control statements of the base script language: loops (WHILE, FOR
// over a range or a container), branches (IF ELSE, SWITCH_CASE), node
// selection (SELECT, SELECTNUM), error handling (TRY, ERROR), variables
// (Define, Assign), RETURN and DELETE. Each reads its record from the
// compiled file and follows the result codes and the error reporting of
// DMScriptElement.

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DMScriptElementWhile : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    // The truth of a BOOL condition; any other value is reported and false.
    bool checkCondition(DMScriptContext& context, Node* baseNode, DMIVariable* variables);

private:
    std::uint16_t m_conditionId = 0;
    std::unique_ptr<DMScriptElement> m_pBody;
};

class DMScriptElementSelect : public DMScriptElement {
public:
    struct SelectCaseElement {
        std::uint16_t m_conditionId = 0;
        std::uint16_t m_pathId = 0;
    };

    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;
    // The node of the first case whose condition is true (found or not),
    // else of the default path; null without either.
    Node* getNodeToSelect(DMScriptContext& context);

private:
    std::uint16_t m_defaultPathId = 0;
    std::vector<SelectCaseElement> m_cases;
    std::unique_ptr<DMScriptElement> m_pBody;
};

class DMScriptElementSelectNum : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_indexId = 0;
    std::unique_ptr<DMScriptElement> m_pBody;
};

class DMScriptElementIfElse : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_conditionId = 0;
    std::unique_ptr<DMScriptElement> m_pThen;
    std::unique_ptr<DMScriptElement> m_pElse;
};

class DMScriptElementAssign : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_textId = 0;
};

class DMScriptElementError : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_messageId = 0;
};

class DMScriptElementDefine : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_nameId = 0;
    std::uint8_t m_kind = 0;
    std::uint16_t m_initId = 0;
};

class DMScriptElementReturn : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    // Stores the value in sm_lastReturnValue; 2.
    int execute(DMScriptContext& context) override;

    // The value of the RETURN that ran last, for the whole process.
    static DataType sm_lastReturnValue;

private:
    std::uint16_t m_resultId = 0;
};

class DMScriptElementFor : public DMScriptElement {
public:
    enum Mode : int { MODE_NONE = 0, MODE_RANGE = 1, MODE_CONTAINER = 2 };

    using DMScriptElement::DMScriptElement;
    ~DMScriptElementFor() override;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    // The loop table while the statement runs, else the parent's answer.
    DMIVariable* getVar() const override;
    int execute(DMScriptContext& context) override;
    int executeRange(DMScriptContext& context);
    int executeContainer(DMScriptContext& context);
    // 1 and 2 stand for themselves, anything else is 0.
    static int typeFromByte(std::uint8_t mode);

private:
    // The loop table, or null when it does not know the name anywhere.
    DMIVariable* loopVariables(DMScriptContext& context, const std::string& name);

    int m_mode = MODE_NONE;
    std::uint8_t m_kind = 0;
    std::uint16_t m_nameId = 0;
    std::uint16_t m_firstId = 0;
    std::uint16_t m_secondId = 0;
    std::unique_ptr<DMScriptElement> m_pBody;
    std::unique_ptr<DMIVariable> m_pLoopVars;
};

class DMScriptElementSwitchCase : public DMScriptElement {
public:
    struct CaseElement {
        std::uint16_t m_caseId = 0;
        std::unique_ptr<DMScriptElement> m_pBody;
    };

    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_switchId = 0;
    std::vector<CaseElement> m_cases;
    std::unique_ptr<DMScriptElement> m_pDefault;
};

class DMScriptElementTry : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::unique_ptr<DMScriptElement> m_pBody;
};

class DMScriptElementDelete : public DMScriptElement {
public:
    using DMScriptElement::DMScriptElement;
    int type() const override;
    const char* typeName() const override;
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

private:
    std::uint16_t m_pathId = 0;
};
