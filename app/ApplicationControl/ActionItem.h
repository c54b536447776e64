#pragma once
// An entry of an action structure: a menu entry, a toolbar button's entry
// or a shortcut, bound to a command by name. The command is looked up in
// the command registry at every call, so an entry built before its command
// was registered finds it later; a name that no command has makes the
// entry invisible and not executable (names compare case-sensitively).
//
// An entry built from a menu node also reads the node's "CommandName",
// "BaseCommand", "Param", "Icon" and "AccKey", registers the clone the node
// asks for, and makes its QAction (a child of the entry) once: connected to
// the command's execute() when there is a command, carrying the id as its
// data, or the negated id while it has no command yet, so an opening menu
// can bind it later (PopupMenu). Texts are Windows-1252.

#include "app/ApplicationControl/ActionObject.h"
#include "app/CommandHandler/Command.h"

#include <string>

class QAction;

// The keys of an entry node.
extern const char* const cCommandNameToken;
extern const char* const cBaseCommandToken;
extern const char* const cParameterToken;
extern const char* const cIconNameToken;
extern const char* const cAccelKeyToken;

class ActionItem : public ActionObject {
public:
    // An empty entry.
    explicit ActionItem(int id);
    // An entry of the content's menus.
    ActionItem(int id, Node* node);
    // An entry of a fixed list: the id and the command's name only.
    ActionItem(int id, std::string commandName);
    ~ActionItem() override;

    // Reads the entry node, finds or clones the command and makes the
    // QAction. A value that cannot be read as text ends it where it stands,
    // without a message; a missing base command, or a clonable one without
    // "CommandName", is reported in a warning box.
    virtual void initByNode(Node* node);

    // The node's caption, else the command's; behind a tab, the shortcut
    // text of "AccKey" with the program's substitutions ("Alt+F4" shows
    // "Ctrl+Q", "Ctrl+F4"/"Strg+F4" "Ctrl+W", "F1" "Ctrl+?", and
    // "&Optionen..." always "Ctrl+,"). Empty without any caption.
    std::string getCaption() const override;
    // The command's state; 1 without a registered command.
    int getState() const override;
    // The node's "Visible" when there is one; else the command's visibility,
    // true without a command name and false for an unregistered name.
    virtual bool isVisible() const;
    // False when the node disables the entry; else the command's
    // executability, true without a command name and false for an
    // unregistered name.
    bool isExecutable() const override;
    std::string getCommandName() const override { return m_commandName; }
    Command* getBoundCommand() const override { return getCommand(); }
    std::string getIconName() const override { return m_iconName; }
    bool isList() const override { return false; }

    const std::string& getAccelKey() const { return m_accelKey; }
    const std::string& getBaseCommand() const { return m_baseCommand; }
    // Null for an entry of a fixed list, and until initByNode got that far.
    QAction* getAction() const { return m_action; }
    // The registered command of the entry's name, or null. Kept once found:
    // the registry deletes a command it replaces or removes, and then the
    // name is looked up again.
    Command* getCommand() const {
        return m_command || m_commandName.empty() ? m_command : lookUpCommand();
    }

private:
    Command* lookUpCommand() const;
    // Finds the command, cloning the base command under the name when the
    // node asks for it.
    Command* findOrCloneCommand(Node* node);
    void makeAction(Command* command);

    QAction* m_action = nullptr;
    std::string m_baseCommand;
    std::string m_commandName;
    std::string m_iconName;
    std::string m_accelKey;
    DataType m_parameter;
    // Reset when the command is destroyed. A plain pointer rather than a
    // guarded one: every shortcut, click and menu opening passes here, and
    // the guard's extra indirection showed in their cost.
    mutable Command* m_command = nullptr;
};
