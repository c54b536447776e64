/*
 * Implements the root of a dialog. It owns the variable table, the dialog file, the string table
 * and the header. When values are loaded, it fills the variable table once from the dialog
 * properties. It also reports the dialog's trace header and works out a bottom value of 20 or 0
 * from the visibility of its control tree.
 */
#include "app/DialogSystem/controls/ADL_DialogControl.h"

#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/JvxAdbFile.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "datamodel/model/AdbFileHeader.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMIVariable.h"

ADL_DialogControl::ADL_DialogControl() = default;

// The new variable table gets `globals` as its fallback, so a name the dialog does not define is
// looked up in that table.
ADL_DialogControl::ADL_DialogControl(DialogSystem* engine, DMIVariable* globals)
    : ADL_ContainerControl(engine), m_pDMIVariables(std::make_unique<DMIVariable>(globals)) {}

ADL_DialogControl::~ADL_DialogControl() {
    // Every text of the tree points into the string table, and the
    // expression observers use the variable table: the tree goes first.
    destroyOwnedParts();
}

// Each unique_ptr takes ownership, so an earlier file, string table or header is deleted at once;
// any text that still points into the old string table is left dangling.
void ADL_DialogControl::setDataRefs(JvxAdbFile* file, DMStringRes* strings, AdbService::AdbFileHeader* header) {
    m_pAdbFile.reset(file);
    m_pStringRes.reset(strings);
    m_pHeader.reset(header);
}

void ADL_DialogControl::defineDmVariables() {
    // Does nothing for a root built by the default constructor or after deleteDMIVars, because
    // there is no variable table to fill.
    if (!m_pDlgProperties || !m_pDMIVariables) return;
    // redefineValue overwrites a name that already exists, so calling this again replaces the old
    // values and does not duplicate them.
    for (DmVariable* variable : m_pDlgProperties->getDmVariables())
        m_pDMIVariables->redefineValue(variable->getName(), evaluate(variable->getExpression()));
}

void ADL_DialogControl::deleteDMIVars() { m_pDMIVariables.reset(); }

std::string ADL_DialogControl::getDisplayValue() { return std::string(); }

void ADL_DialogControl::traceInformation(cTDLNode* node, std::string& text, int level) {
    text += std::string(70, '=') + "\n";
    text += "Dialogname:  " + m_sName + "\n";
    text += "Caption   :  " + getCaption() + "\n";
    std::string path;
    if (isVirtualDialog())
        path = "virtual";
    else if (Node* dialogNode = engineDialogNode())
        path = dialogNode->getVQName().asString();
    else
        path = "not found";
    text += "Dialogpfad:  " + path + "\n";
    text += "\n";
    ADL_ContainerControl::traceInformation(node, text, level);
}

void ADL_DialogControl::initCtrl(bool insert) { initChildren(insert); }

void ADL_DialogControl::loadDmValue() {
    // Virtual dialogs never define variables; for the others, the flag makes every later load skip
    // the definition.
    if (isVirtualDialog() || m_bVariablesDefined) return;
    defineDmVariables();
    m_bVariablesDefined = true;
}

bool ADL_DialogControl::globalValidation(eValidationType kinds) { return executeValidation(kinds); }

int ADL_DialogControl::calculateBottom() {
    // The reset is needed because the value is kept in a member between calls; without it, a tree
    // that has become fully hidden would still report 20.
    m_nBottom = 0;
    return calculateBottomRecurse(getChilds());
}

int ADL_DialogControl::calculateBottomRecurse(ADL_Control** controls) {
    // Walks a null-terminated array. Invisible controls are skipped together with their children.
    // For example, one visible leaf anywhere in the tree raises m_nBottom from 0 to 20.
    for (ADL_Control** control = controls; control && *control; ++control) {
        if (!(*control)->isVisible()) continue;
        if (m_nBottom < 20) m_nBottom = 20;
        if ((*control)->getChilds()) calculateBottomRecurse((*control)->getChilds());
    }
    return m_nBottom;
}
