#pragma once
// The base of the commands that save under a file-name expression: clones
// take the expression (a valid STRING), which is evaluated at each run.

#include "app/CommandHandler/Command.h"

class ExpressionFileCommand : public Command {
    Q_OBJECT

public:
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getParameters() const override;

    const std::string& getExpression() const { return m_expression; }

protected:
    using Command::Command;
    // A command of the same class under the name, without an expression.
    virtual ExpressionFileCommand* makeEmpty(const std::string& name) const = 0;
    // True with the file name the expression yields now.
    bool evaluate(std::string& fileName) const;

private:
    std::string m_expression;
};
