#pragma once
// The actions of a control (buttons run them): one kind byte, then the
// kind's fields. Kind 2 is a command: the name it is registered under and
// its parameters, a comma-separated list of expressions.

#include <cstdint>
#include <string>

class ImportInfo;

class ADL_Action {
public:
    explicit ADL_Action(std::uint8_t kind) : m_kind(kind) {}
    virtual ~ADL_Action();
    ADL_Action(const ADL_Action&) = delete;
    ADL_Action& operator=(const ADL_Action&) = delete;

    virtual void import(ImportInfo* info) = 0;
    virtual void execute() = 0;
    // What the developer's dialog spy shows of the action.
    virtual std::string dlgSpyInfo() = 0;
    std::uint8_t getKind() const { return m_kind; }

private:
    std::uint8_t m_kind;
};

class ADL_Action_Command : public ADL_Action {
public:
    // The suffix of the name of a command's clone made for one run.
    static const char* const kCloneSuffix;

    ADL_Action_Command(std::uint8_t kind, const char* command, const char* parameters);

    // The command name, then the parameter text.
    void import(ImportInfo* info) override;
    // Runs the registered command when it can run. With parameters and a
    // command that can be cloned, a clone holding the values of the
    // parameter expressions (evaluated on the shown dialog's node) runs in
    // its place; a command that cannot be cloned ignores them. An unknown
    // or empty name does nothing.
    void execute() override;
    std::string dlgSpyInfo() override;

    const char* getCommand() const { return m_szCommand; }
    const char* getParameters() const { return m_szParameters; }

private:
    const char* m_szCommand;
    const char* m_szParameters;
};
