/*
 * Turns command parameters into jump targets and hands them to SystemFunctions::gotoDialog: "Goto"
 * parses a jump expression, while "GotoDialog" holds a tree node, a parsed target or a dialog
 * request. Registered instances start non-executable, and parametrize makes one executable once
 * its parameter is accepted. Instances built with a target, node or request set
 * m_deleteAfterExecute, and their execute ends with delete this, so the caller must not touch them
 * after execute returns.
 */
#include "app/Navigation/GotoCommands.h"

#include "app/Core/DataManagement.h"
#include "app/Core/DlgParam.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/DialogNameIdMap.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

const char* const cszGotoDescription = "Einen bestimmten Dialog anzeigen";

namespace {

constexpr const char* kGotoGroup = "App";
constexpr const char* kUnknownSender = "Unknown Sender!";

// The dialog id of an INT (its low 16 bits) or of a dialog name; false for
// any other kind.
bool dialogIdOf(const DataType& value, std::uint16_t& id) {
    switch (value.getType()) {
    // Only the low 16 bits survive: an INT of 70000 gives 70000 & 0xFFFF = 4464.
    case DataType::INT: id = static_cast<std::uint16_t>(value.getLong() & 0xFFFF); return true;
    // Answers true whatever id the name map returns for the text.
    case DataType::STRING: id = DialogNameIdMap::getDialogId(value.getString()); return true;
    default: return false;
    }
}

// Every value other than SXT_STARTNODE and SXT_WIFE becomes SXT_MAN, so a parameter can never ask
// for any other person state.
eSexState personState(std::uint16_t person) {
    switch (person) {
    case SXT_STARTNODE: return SXT_STARTNODE;
    case SXT_WIFE: return SXT_WIFE;
    default: return SXT_MAN;
    }
}

}  // namespace

// --- "Goto" ---------------------------------------------------------------------------

CommandGoto::CommandGoto() : CommandGoto(std::string("Goto")) {}

CommandGoto::CommandGoto(const std::string& name) : Command(name, kGotoGroup) {}

CommandGoto::CommandGoto(GotoNavigation::GotoRepresentation* target)
    : Command("TempGoto_GotoRep", kGotoGroup), m_executable(true), m_target(target), m_deleteAfterExecute(true) {
}

CommandGoto::~CommandGoto() = default;

bool CommandGoto::parametrize(DataType* parameters) {
    if (!parameters || parameters->getType() != DataType::STRING) return false;
    // The expression is parsed without variables, against the data root.
    GotoNavigation::ExecuteContext context(nullptr, cDataManagement::theInstance()->GetRoot());
    // Replaces and frees any target an earlier call left.
    m_target = std::make_unique<GotoNavigation::GotoRepresentation>(parameters->getString(), context);
    setParameterValues(*parameters);
    m_executable = true;
    return true;
}

Command* CommandGoto::clone(std::string newName, DataType* parameters) {
    // The clone is built non-executable under the new name and passed with the parameters to
    // completeClone.
    return completeClone(new CommandGoto(newName), parameters);
}

std::string CommandGoto::getDescription() const { return cszGotoDescription; }

std::string CommandGoto::getParameters() const { return "STRING GotoExpression"; }

std::string CommandGoto::getParameterValues() const {
    // A temporary jump shows the expression it was made from.
    if (m_deleteAfterExecute && m_target) return m_target->getSourceString();
    return Command::getParameterValues();
}

bool CommandGoto::execute() {
    // With no target nothing happens, yet the answer is still true.
    if (m_target) SystemFunctions::theInstance()->gotoDialog(*m_target, true);
    // This is the last use of a member: after delete this the function only returns a constant.
    if (m_deleteAfterExecute) delete this;
    return true;
}

// --- "GotoDialog" ---------------------------------------------------------------------

CommandGotoDialog::CommandGotoDialog() : CommandGotoDialog(std::string("GotoDialog")) {}

CommandGotoDialog::CommandGotoDialog(const std::string& name) : Command(name, kGotoGroup) {}

CommandGotoDialog::CommandGotoDialog(cRef<cTDLNode> node, bool checkLeave)
    : Command("TempGotoDialog_TDLNode", kGotoGroup),
      m_executable(true),
      m_node(std::move(node)),
      m_checkLeave(checkLeave),
      m_deleteAfterExecute(true) {}

CommandGotoDialog::CommandGotoDialog(GotoNavigation::GotoRepresentation* target, bool checkLeave)
    : Command("TempGotoDialog_GotoRep", kGotoGroup),
      m_executable(true),
      m_checkLeave(checkLeave),
      m_target(target),
      m_deleteAfterExecute(true) {}

CommandGotoDialog::CommandGotoDialog(cDlgParam* request)
    : Command("TempGotoDialog_DlgParam", kGotoGroup), m_executable(true), m_request(request), m_deleteAfterExecute(true) {}

CommandGotoDialog::~CommandGotoDialog() = default;

bool CommandGotoDialog::parametrize(DataType* parameters) {
    if (!parameters) return false;
    std::uint16_t id = 0;
    std::uint16_t person = SXT_STARTNODE;
    if (parameters->getType() == DataType::CONTAINER) {
        const DMContainerType container = parameters->getContainer();
        // A container needs at least two entries; index 1 names the dialog and index 2 the person,
        // which must be an INT.
        if (container.size() < 2) return false;
        const DataType& dialog = container.getConstRef(1);
        const DataType& who = container.getConstRef(2);
        if (!dialog.valid() || !who.valid() || who.getType() != DataType::INT || !dialogIdOf(dialog, id))
            return false;
        // The person keeps its low 16 bits before personState maps it; 65537 gives 1.
        person = static_cast<std::uint16_t>(who.getLong() & 0xFFFF);
    } else if (!dialogIdOf(*parameters, id)) {
        return false;
    }
    // The request is named with kUnknownSender; fields other than ID and Sex keep what cDlgParam's
    // constructor gives them.
    m_request = std::make_unique<cDlgParam>(kUnknownSender);
    m_request->ID = id;
    m_request->Sex = personState(person);
    setParameterValues(*parameters);
    m_executable = true;
    return true;
}

Command* CommandGotoDialog::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandGotoDialog(newName), parameters);
}

std::string CommandGotoDialog::getDescription() const { return cszGotoDescription; }

std::string CommandGotoDialog::getParameters() const {
    return "INT DialogID\nSTRING DialogName\nINT DialogID, INT Person\nSTRING DialogName, INT Person";
}

bool CommandGotoDialog::execute() {
    SystemFunctions& system = *SystemFunctions::theInstance();
    // Only the first thing held is used, in the order node, target, request; a request ignores
    // m_checkLeave and is passed an empty start node.
    if (m_node != nullptr)
        system.gotoDialog(m_node, m_checkLeave);
    else if (m_target)
        system.gotoDialog(*m_target, m_checkLeave);
    else if (m_request)
        system.gotoDialog(*m_request, cRef<cTDLNode>());
    // As in CommandGoto, the object is gone after this line.
    if (m_deleteAfterExecute) delete this;
    return true;
}

// --- "EditRecordSel" ------------------------------------------------------------------

CommandEditRecordSel::CommandEditRecordSel() : CommandForwardByName("EditRecordSel", kGotoGroup, "ShowSelectDlg") {}

std::string CommandEditRecordSel::getDescription() const {
    return w1252("Auswahl-Dialog für Multiknoten aufrufen");
}
