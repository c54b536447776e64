/*
 * Registers the "ShowSelectDlg" navigation command and runs it. The command can run only while the
 * navigation manager reports that several nodes can be selected. On execution it walks up from the
 * active node to the nearest multi-node and shows the selection dialog for that node through
 * ModalRun::exec, over the parent widget given at construction. install() first removes whatever
 * is registered under the same name, then adds a fresh instance bound to the given manager and
 * parent.
 */
#include "app/WindowLayout/CommandShowSelectDlg.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/WindowLayout/SelectMultiDlg.h"
#include "app/dialogs/ModalRunner.h"

namespace {

constexpr const char* kName = "ShowSelectDlg";

}  // namespace

CommandShowSelectDlg::CommandShowSelectDlg(cNavMan& manager, QWidget* parent)
    : Command(kName, cszNavigationCommandGroup), m_manager(manager), m_parent(parent) {
    setWhatsThis("DialogToolbarAuswahl");
}

bool CommandShowSelectDlg::isExecutable() const { return m_manager.IsMultinodeSelectable(); }

bool CommandShowSelectDlg::execute() {
    cRef<cTDLNode> active = m_manager.getActiveNode();
    // With no active node, nothing is shown and the command reports failure.
    if (!active.GetPtr()) return false;
    cRef<cTDLNode> group = cTDLNodeVisitorFindParentMultiNode()(active);
    // The active node may sit outside any multi-node, and then there is nothing to select from.
    if (!group.GetPtr()) return false;
    SelectMultiDlg dialog(m_parent, &m_manager, group.GetPtr());
    ModalRun::exec(dialog);
    // Returns true once the dialog has closed, whatever the user chose in it.
    return true;
}

void CommandShowSelectDlg::install(cNavMan& manager, QWidget* parent) {
    // Taken out first: replacing a command by adding is reported as a
    // programming slip and ends the start window.
    CommandRegistry& registry = *CommandRegistry::theInstance();
    registry.removeCommand(kName);
    registry.addCommand(new CommandShowSelectDlg(manager, parent));
}
