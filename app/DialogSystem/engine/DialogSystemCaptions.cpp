// What the engine tells about dialogs: the caption of any node's dialog,
// the form and annex on screen, the paths between navigation nodes, jump
// texts, the text content of a dialog, and the source of a control.

#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DocumentInfo.h"
#include "app/Core/MessageBox.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/kinds/ADL_EditDateControl.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/Navigation/TDLNode.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <algorithm>
#include <cstdio>

namespace {

// The configuration section that holds both the source-editor command and its parameter template.
const char* const kDebugSection = "Debug";
// The file in double quotes, then the line; see sourceEditorArguments.
const char* const kDefaultEditorParameters = "\"%f\" -# %l";

std::size_t countDots(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')); }

// The characters both texts begin with.
std::string commonPart(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return std::string();
    const auto difference = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return std::string(a.begin(), difference.first);
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search resumes after the inserted text, so a replacement that itself contains the
    // searched text is not replaced again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// Blank-separated parts; a part in double quotes is one, without them.
std::vector<std::string> splitArguments(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    bool quoted = false;
    bool inPart = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inPart = true;
        } else if (c == ' ' && !quoted) {
            if (inPart) parts.push_back(part);
            part.clear();
            inPart = false;
        } else {
            part += c;
            inPart = true;
        }
    }
    if (inPart) parts.push_back(part);
    return parts;
}

}  // namespace

// --- paths --------------------------------------------------------------------

std::string DialogSystem::makeRelPath(const std::string& from, const std::string& to) {
    if (to.empty()) return std::string();
    if (from.empty() || from == to) return to;
    if (const std::size_t at = to.find(from); at != std::string::npos) {
        if (at == 0 && to.size() > from.size() && to[from.size()] == '.') return to.substr(from.size() + 1);
        return to;
    }
    if (from.compare(0, to.size(), to) == 0) {
        const std::string tail = from.substr(to.size());
        if (tail.empty() || tail[0] != '.') return to;
        std::string up = "^";
        for (std::size_t step = 1; step < countDots(tail); ++step) up += ".^";
        return up;
    }
    return to;
}

// Gives the same result as commonPart, except that two equal texts return the whole of b.
std::string DialogSystem::getCommonPart(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return std::string();
    if (a == b) return b;
    const auto firstDifference = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return std::string(a.begin(), firstDifference.first);
}

// The paths branch at the last dot of their common prefix. For example, from "/.X.Y.A.B" to
// "/.X.Y.C" gives the branch "/.X.Y." with 3 dots. The loop then adds one "^." for each dot in
// "A.B" plus one more, giving "^.^.C".
std::string DialogSystem::makeTrueRelPath(const std::string& from, const std::string& to) {
    const std::string common = commonPart(from, to);
    const std::size_t lastDot = common.rfind('.');
    const std::string branch = (lastDot == std::string::npos ? common : common.substr(0, lastDot)) + ".";
    if (from != branch && to != branch && countDots(branch) > 1) {
        std::string path;
        for (std::size_t step = 0; step <= countDots(from.substr(branch.size())); ++step) path += "^.";
        return path + to.substr(branch.size());
    }
    const std::string relative = makeRelPath(from, to);
    // A result that is still an absolute path, recognised by containing "/.", counts as having no
    // relative form and gives "".
    return relative.find("/.") == std::string::npos ? relative : std::string();
}

std::string DialogSystem::makeGotoText(int person, const std::string& tdlPath, const ADL_Control* control) {
    // Any person value other than 1 is written as 0. For example, person 1, path "P.Q" and a
    // control "Betrag" inside a table "Tab" give "{@(1)P.Q->Tab.(0).Betrag }".
    std::string text = std::string("{@(") + (person == 1 ? "1" : "0") + ")" + tdlPath;
    if (control && !control->getName().empty()) {
        text += "->";
        if (ADL_TableControl* table = const_cast<ADL_Control*>(control)->getTableControl())
            text += table->getName() + ".(0).";
        text += control->getName();
    }
    return text + " }";
}

// --- captions -----------------------------------------------------------------

void DialogSystem::refreshCaption(cTDLNode* node) {
    if (!m_frameTitle) return;
    const std::string caption = m_pLoadedRoot ? m_pLoadedRoot->getCaption() : std::string();
    // The loaded dialog's caption is used first. The node's own caption is used only when the
    // dialog has no caption and a node is given.
    m_frameTitle(!caption.empty() || !node ? caption : node->GetCaption());
}

// Loads the node's dialog off screen, without showing it, and runs work on its root while
// m_pTempRoot points at that root. Afterwards it restores the request, the person and recNum
// variables, the select node and the control table of the shown dialog. It returns whether the
// loader supplied a dialog.
bool DialogSystem::readingLoad(cTDLNode* node, const std::function<void(ADL_Control*)>& work) {
    const cDlgParam savedRequest = m_currentRequest;
    DMIVariable* globals = getGlobalDMIVariable();
    const DataType savedPerson = globals->get("person");
    const DataType savedRecNum = globals->get("recNum");
    Node* const savedSelect = m_pDlgSelectNode;
    const std::uint16_t shownCount = m_controlCount;

    m_currentRequest.ID = static_cast<std::uint16_t>(node->GetDialogId());
    m_currentRequest.Rec = static_cast<std::uint16_t>(node->GetRecNum());
    // Any sex value other than 0 selects the wife.
    m_currentRequest.Sex = node->GetSex() != 0 ? SXT_WIFE : SXT_HUSBAND;
    m_currentRequest.Virtual = node->isVirtual();
    globals->redefineValue("person", DataType(node->GetSex() != 0 ? 1 : 0));
    globals->redefineValue("recNum", DataType(node->GetRecNum()));
    m_pDlgSelectNode = node->GetDMSelectNode();

    bool loaded = false;
    {
        ADL_DialogControl dialog(this, globals);
        std::uint16_t count = 0;
        if (ADL_Control* root = m_pLoader->getDialog(m_currentRequest.ID, &dialog, count)) {
            // The control table is resized for the dialog being read. That replaces the shown
            // dialog's table until it is restored after this scope.
            initCtrlTable(count);
            dialog.defineDmVariables();
            root->initCtrl(false);
            root->reclyConnectToDM();
            m_pTempRoot = root;
            work(root);
            loaded = true;
        }
        // m_pTempRoot is also cleared when the loader returns no dialog.
        m_pTempRoot = nullptr;
    }

    // The engine as it was: the shown dialog's table, controls and tab ring.
    m_pDlgSelectNode = savedSelect;
    resetGroupIndex();
    globals->redefineValue("person", savedPerson);
    globals->redefineValue("recNum", savedRecNum);
    // The shown dialog's table is rebuilt before its root's initCtrl(true) runs, and the tab ring
    // is rebuilt only when the shown dialog has controls.
    initCtrlTable(shownCount);
    if (m_pLoadedRoot) {
        m_pLoadedRoot->initCtrl(true);
        const DlgProperties* properties = m_pLoadedRoot->getDlgProperties();
        if (m_controlCount != 0) setTabTable(properties ? properties->getTabOrder() : nullptr);
    }
    m_currentRequest = savedRequest;
    return loaded;
}

std::string DialogSystem::getDialogCaption(cTDLNode* node) {
    setShowMessage(false);
    m_pTempRoot = nullptr;
    if (!node) return std::string();
    // A node with dialog id 0 has no dialog to load, so its own caption is used.
    if (node->GetDialogId() == 0) return node->GetCaption();
    std::string caption;
    readingLoad(node, [&caption](ADL_Control* root) { caption = root->getCaption(); });
    // The node's caption is also the fallback when the dialog fails to load or has no caption of
    // its own.
    return caption.empty() ? node->GetCaption() : caption;
}

std::string DialogSystem::getDlgContentAsString(cTDLNode* node) {
    setShowMessage(false);
    m_pTempRoot = nullptr;
    if (!node || node->GetDialogId() == 0) return std::string();
    std::string text;
    readingLoad(node, [&text](ADL_Control* root) { getDlgContentInControls(text, root, "|"); });
    return text;
}

// Walks the tree depth first, appending each child's search value followed by the separator. A
// hidden or grey child is skipped together with all its descendants.
void DialogSystem::getDlgContentInControls(std::string& text, ADL_Control* control, const char* separator) {
    if (!control) return;
    for (ADL_Control** child = control->getChilds(); child && *child; ++child) {
        if (!(*child)->isVisible() || (*child)->isGrey()) continue;
        text += (*child)->getSearchValue(separator);
        text += separator;
        getDlgContentInControls(text, *child, separator);
    }
}

// Searches backwards through the dialog for an earlier date field to offer as a default. A full
// date is copied as displayed. A short date becomes DD.MM. followed by the schema's default year
// for that month, and this happens whether the asking field is short or full.
std::string DialogSystem::getPreviousDate(ADL_Control* control) {
    auto* asking = dynamic_cast<ADL_EditDateControl*>(control);
    if (!asking) return std::string();
    const bool wantsShort = asking->isShortDate();
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    bool first = true;
    for (ADL_Control* walk = getPreviousControl(control, first); walk; walk = getPreviousControl(walk, false)) {
        first = false;
        auto* found = dynamic_cast<ADL_EditDateControl*>(walk);
        if (!found) continue;
        const bool foundShort = found->isShortDate();
        // A short-date field cannot take a year from a full date.
        if (wantsShort && !foundShort) continue;
        if (!wantsShort && !foundShort) return found->getDisplayValue();
        const DMDate date = found->getControlData().getDate();
        char text[32];
        std::snprintf(text, sizeof text, "%02u.%02u.%u", date.DayOfMonth(), date.Month(),
                      static_cast<unsigned>(schema.getDefaultYear(static_cast<std::uint16_t>(date.Month()))));
        return text;
    }
    return std::string();
}

// --- form and annex -------------------------------------------------------------

bool DialogSystem::doInterpretAktFormAnl(std::string& out, const std::string& expression) {
    if (!m_pLoadedRoot) return false;
    DMSchemaContext& schema = cDataManagement::theInstance()->GetDataManager().getSchemaContext();
    const DataType value = Expression(schema, m_pDlgSelectNode,
                                      m_pDialogControl ? m_pDialogControl->getDMIVariables() : nullptr,
                                      expression.c_str());
    if (value.getType() != DataType::STRING) return false;
    out = value.getString();
    return true;
}

bool DialogSystem::getInterpretedFormular(std::string& out) {
    const DlgProperties* properties = m_pLoadedRoot ? m_pLoadedRoot->getDlgProperties() : nullptr;
    const ActForm* form = properties ? properties->getActForm() : nullptr;
    // Gives false when there is no loaded dialog, no properties, no form, or no form expression.
    return form && form->getFormular() && doInterpretAktFormAnl(out, form->getFormular());
}

bool DialogSystem::getInterpretedAnlage(std::string& out) {
    const DlgProperties* properties = m_pLoadedRoot ? m_pLoadedRoot->getDlgProperties() : nullptr;
    const ActForm* form = properties ? properties->getActForm() : nullptr;
    return form && form->getAnlage() && doInterpretAktFormAnl(out, form->getAnlage());
}

int DialogSystem::extractPerson(std::string& text) const {
    // A text such as "1|Anlage" loses its "1|" prefix. The character '0' selects the husband and
    // any other character selects the wife. Without a prefix, the text is kept and the current
    // request's sex is used.
    if (text.size() < 2 || text[1] != '|') return m_currentRequest.Sex;
    const char person = text[0];
    text.erase(0, 2);
    return person == '0' ? SXT_HUSBAND : SXT_WIFE;
}

// The member pointer chooses whether the form or the annex expression is interpreted. The record
// number comes from the current request, and the data path comes from the select node, or is empty
// when there is none.
bool DialogSystem::fillDocumentInfo(DocumentInfo& info, bool (DialogSystem::*interpret)(std::string&)) {
    std::string text;
    if (!(this->*interpret)(text)) return false;
    const int person = extractPerson(text);
    info = DocumentInfo(text, m_currentRequest.Rec,
                        person == SXT_WIFE ? SXT_WIFE : person == SXT_HUSBAND ? SXT_HUSBAND : SXT_DONTCARE);
    info.setDataNodePath(m_pDlgSelectNode ? m_pDlgSelectNode->getVQName().asString() : std::string());
    return true;
}

bool DialogSystem::getAktuellesFormular(DocumentInfo& info) {
    return fillDocumentInfo(info, &DialogSystem::getInterpretedFormular);
}

bool DialogSystem::getAktuelleAnlage(DocumentInfo& info) {
    return fillDocumentInfo(info, &DialogSystem::getInterpretedAnlage);
}

// --- source display ---------------------------------------------------------------

std::vector<std::string> DialogSystem::sourceEditorArguments(const std::string& parameters,
                                                             const std::string& fileName, unsigned short line) {
    // The template is split before %f and %l are substituted. With the default template this gives
    // the file name, "-#" and the line number.
    std::vector<std::string> arguments = splitArguments(parameters);
    // Inside each argument: a file name with blanks or quotes stays one
    // argument and cannot add options of its own.
    for (std::string& argument : arguments) {
        replaceAll(argument, "%f", fileName);
        replaceAll(argument, "%l", std::to_string(line));
    }
    return arguments;
}

void DialogSystem::showSource(ADL_Control* control) {
    // When no control is given, the current input control is used.
    if (!control && m_pCurrentUIControl) control = m_pCurrentUIControl->getADLControl();
    if (!control) return;
    if (control->getFileName() && *control->getFileName()) {
        showSource(control->getFileName(), control->getLineNumber());
        return;
    }
    // Without debug information, a message naming the loaded dialog is shown, but only while a
    // dialog is loaded.
    if (!m_pLoadedRoot) return;
    JVX_MessageBox::Ok(w1252("Es ist keine Debug-Info verfügbar.\nDie Adl-Datei <") + m_pLoadedRoot->getName() +
                           w1252("> bitte mit Debug-Infos compilieren."),
                       QMessageBox::Information, nullptr);
}

void DialogSystem::showSource(const std::string& fileName, unsigned short line) {
    cConfiguration* settings = cConfiguration::theInstance();
    const std::vector<std::string> arguments = sourceEditorArguments(
        settings->GetString(kDebugSection, "SourceEditorParameters", kDefaultEditorParameters), fileName, line);
    const std::string command = settings->GetString(kDebugSection, "SourceEditorCommand", "");
    std::vector<std::string> utf8Arguments;
    // Each argument is converted from Windows-1252 to UTF-8 before it is passed to the process. A
    // process that fails to start ends in a user-message exception.
    for (const std::string& argument : arguments) utf8Arguments.push_back(Encoding::toQString(argument).toStdString());
    if (!CrossPlatformApi::exec(command.c_str(), utf8Arguments, nullptr))
        throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage(w1252("Die Datei konnte nicht geöffnet werden.\n\n"))));
}
