#pragma once
// The actions of a control (buttons run them): one kind byte, then the
// kind's fields. Kind 2 is a command: the name it is registered under and
// its parameters, a comma-separated list of expressions.

#include <cstdint>

class ImportInfo;

class ADL_Action {
public:
    explicit ADL_Action(std::uint8_t kind) : m_kind(kind) {}
    virtual ~ADL_Action();
    ADL_Action(const ADL_Action&) = delete;
    ADL_Action& operator=(const ADL_Action&) = delete;

    virtual void import(ImportInfo* info) = 0;
    std::uint8_t getKind() const { return m_kind; }

private:
    std::uint8_t m_kind;
};

class ADL_Action_Command : public ADL_Action {
public:
    ADL_Action_Command(std::uint8_t kind, const char* command, const char* parameters);

    // The command name, then the parameter text.
    void import(ImportInfo* info) override;

    const char* getCommand() const { return m_szCommand; }
    const char* getParameters() const { return m_szParameters; }

private:
    const char* m_szCommand;
    const char* m_szParameters;
};
