#pragma once
// The commands that open a particular dialog: by a jump expression
// ("Goto"), or by a dialog id or name with a person, a node of the tree or a
// prepared dialog request ("GotoDialog"). The registered instances are
// never executable themselves; menus of the tax content clone them with a
// parameter. The navigation, help links and assistants make temporary
// instances that run once from the command queue and delete themselves at
// the end of their execute, so they are never registered and must run
// exactly once.
//
// Also here: "EditRecordSel", the menu's way to the record selection.

#include "app/CommandHandler/Command.h"
#include "app/Navigation/ForwardingCommand.h"
#include "app/Navigation/TDLNode.h"
#include "base/RefCounted.h"

#include <memory>
#include <string>

class cDlgParam;
class cTDLNode;
namespace GotoNavigation {
class GotoRepresentation;
}

// Both go-to commands describe themselves alike.
extern const char* const cszGotoDescription;

class CommandGoto : public Command {
public:
    // The registered base: not executable, no target.
    CommandGoto();
    explicit CommandGoto(const std::string& name);
    // A temporary jump ("TempGoto_GotoRep"); takes the target.
    explicit CommandGoto(GotoNavigation::GotoRepresentation* target);
    ~CommandGoto() override;

    bool isExecutable() const override { return m_executable; }
    bool isClonable() const override { return true; }
    // A STRING is parsed against the data root; a target that does not
    // resolve is kept all the same and jumps nowhere.
    bool parametrize(DataType* parameters) override;
    Command* clone(std::string newName, DataType* parameters) override;
    std::string getDescription() const override;
    std::string getParameters() const override;
    std::string getParameterValues() const override;
    bool execute() override;

    const GotoNavigation::GotoRepresentation* getTarget() const { return m_target.get(); }

private:
    bool m_executable = false;
    std::unique_ptr<GotoNavigation::GotoRepresentation> m_target;
    bool m_deleteAfterExecute = false;
};

class CommandGotoDialog : public Command {
public:
    // The registered base: not executable, holds nothing.
    CommandGotoDialog();
    explicit CommandGotoDialog(const std::string& name);
    // Temporary jumps; `checkLeave` asks the dialog on screen whether it
    // may be left. Targets and requests are taken over.
    CommandGotoDialog(cRef<cTDLNode> node, bool checkLeave);
    CommandGotoDialog(GotoNavigation::GotoRepresentation* target, bool checkLeave);
    explicit CommandGotoDialog(cDlgParam* request);
    ~CommandGotoDialog() override;

    bool isExecutable() const override { return m_executable; }
    bool isClonable() const override { return true; }
    // INT: a dialog id (low 16 bits); STRING: a dialog name; a container
    // of one of these and an INT person. Person 4 is the person of the
    // dialog on screen, 1 the wife, any other the man.
    bool parametrize(DataType* parameters) override;
    Command* clone(std::string newName, DataType* parameters) override;
    std::string getDescription() const override;
    std::string getParameters() const override;
    // True in every case, also when nothing is held.
    bool execute() override;

    const cDlgParam* getRequest() const { return m_request.get(); }
    const GotoNavigation::GotoRepresentation* getTarget() const { return m_target.get(); }
    bool checksLeave() const { return m_checkLeave; }

private:
    bool m_executable = false;
    cRef<cTDLNode> m_node;
    bool m_checkLeave = true;
    std::unique_ptr<cDlgParam> m_request;
    std::unique_ptr<GotoNavigation::GotoRepresentation> m_target;
    bool m_deleteAfterExecute = false;
};

// The record selection of the enclosing repeated topic, reached by name.
class CommandEditRecordSel : public CommandForwardByName {
public:
    CommandEditRecordSel();
    std::string getDescription() const override;
};
