/*
 * Builds and saves the XML dump of the navigation tree. dumpTreeAsXML walks a node's children in
 * pre-order and writes one node element per visible and available child, with its properties and
 * its nested children. navtreeXmlDocument wraps that walk in the XML declaration and an outer node
 * element. Every attribute text passes through appendEscaped, which turns Windows-1252 strings
 * into escaped ISO-8859-15 bytes. execute composes the target path, writes the document through a
 * save file under a wait cursor, and reports a failure in a message box.
 */
#include "app/Navigation/NavtreeXmlExport.h"

#include "app/Core/MessageBox.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NodeStateNames.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/WaitCursor.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>

const char* const cszNavtreeXmlFile = "<BASEDIR>/Screenshots/Navigation/Navtree.xml";

namespace {

// The ISO-8859-15 byte of a character, or -1 when the code page lacks it.
int iso885915Byte(char16_t c) {
    switch (c) {
    case 0x20AC: return 0xA4;  // euro sign
    case 0x0160: return 0xA6;
    case 0x0161: return 0xA8;
    case 0x017D: return 0xB4;
    case 0x017E: return 0xB8;
    case 0x0152: return 0xBC;
    case 0x0153: return 0xBD;
    case 0x0178: return 0xBE;
    // The Latin-1 characters these places held.
    case 0xA4: case 0xA6: case 0xA8: case 0xB4: case 0xB8: case 0xBC: case 0xBD: case 0xBE: return -1;
    // Every other code point up to 0xFF keeps its value as its byte, e.g. U+00E9 gives 0xE9;
    // anything above, such as U+2013, gives -1.
    default: return c <= 0xFF ? c : -1;
    }
}

void appendEscaped(std::string& out, const std::string& w1252Text) {
    // The text becomes UTF-16 first, so each character can be tested and re-encoded one at a time.
    const QString text = Encoding::toQString(w1252Text);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        // The five XML special characters become entities; continue moves on to the next character
        // without the byte lookup.
        case '&': out += "&amp;"; continue;
        case '"': out += "&quot;"; continue;
        case '\'': out += "&apos;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        default: break;
        }
        const int byte = iso885915Byte(c);
        if (byte >= 0) {
            // The byte goes in as one raw char, so values above 0x7F are single bytes, not UTF-8
            // sequences.
            out += static_cast<char>(byte);
        } else {
            // A character without a byte becomes a hexadecimal reference, e.g. U+2013 gives
            // "&#x2013;"; the longest, "&#xFFFF;", fits the 16 bytes with room for the terminator.
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#x%X;", static_cast<unsigned>(c));
            out += reference;
        }
    }
}

// Only the value is escaped; the property name is written exactly as given.
void appendProperty(std::string& out, const char* name, const std::string& w1252Value) {
    out += "<property name=\"";
    out += name;
    out += "\" value=\"";
    appendEscaped(out, w1252Value);
    out += "\" />\n";
}

const char* yesNo(bool value) { return value ? "true" : "false"; }

// A missing node is written as the text NULL rather than as an empty value.
std::string qualifiedPath(const Node* node) { return node ? node->getVQName().asString() : "NULL"; }

// Joins both names with a comma, e.g. "Besucht, Fertig".
std::string stateText(const cTDLNodeState& state) {
    return visitStateName(state.GetVisitState()) + ", " + readyMarkName(state.GetReadyMark());
}

bool writeExport(const std::string& path, const std::string& text) {
    const QString file = Encoding::toQString(path);
    // mkpath creates every missing folder of the target and also succeeds when they already exist.
    if (!QDir().mkpath(QFileInfo(file).path())) return false;
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an early
    // return leaves an existing export untouched.
    if (!out.open(QIODevice::WriteOnly)) return false;
    // A short write counts as a failure.
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) return false;
    return out.commit();
}

}  // namespace

std::string navtreeXmlText(const std::string& w1252Text) {
    std::string out;
    appendEscaped(out, w1252Text);
    return out;
}

void CommandGenerateNavtreeXML::dumpTreeAsXML(const cRef<cTDLNode>& parent, std::string& text) {
    const unsigned int count = parent->GetChildCount();
    for (unsigned int i = 0; i < count; ++i) {
        const cRef<cTDLNode> node = parent->GetChild(i);
        // A hidden or unavailable child is skipped with its whole branch, because the recursion
        // below runs only for nodes that were written.
        if (!node->IsVisible() || !node->IsAvailable()) continue;
        text += "<node caption=\"";
        appendEscaped(text, node->GetCaption());
        text += "\">\n";
        appendProperty(text, "Knotentyp", node->GetTypeName());
        // Sex code 0 is written as männlich and every other code as weiblich; the umlaut literal
        // goes through w1252 so that appendEscaped always gets Windows-1252.
        appendProperty(text, "Geschlecht", node->GetSex() == 0 ? w1252("männlich") : "weiblich");
        appendProperty(text, "Dialog-ID", std::to_string(node->GetDialogId()));
        // Without a data-exist condition, HasData is not asked and the value reads invalid.
        appendProperty(text, "DataExist", node->HasDataExistCondition() ? yesNo(node->HasData()) : "invalid");
        appendProperty(text, "Available", yesNo(node->IsAvailable()));
        appendProperty(text, "Visible", yesNo(node->IsVisible()));
        // AnzKinder counts all children, including the hidden ones that get no nested element.
        appendProperty(text, "AnzKinder", std::to_string(node->GetChildCount()));
        appendProperty(text, "OriginState", stateText(node->GetOriginState()));
        appendProperty(text, "DisplayState", stateText(node->GetDisplayState()));
        appendProperty(text, "InheritState", stateText(node->GetInheritState()));
        appendProperty(text, "SelectPath", node->GetDMSelectNDX().asString());
        appendProperty(text, "SelectNode", qualifiedPath(node->GetDMSelectNode()));
        appendProperty(text, "StatusPath", node->GetDMStateNDX().asString());
        appendProperty(text, "StatusNode", qualifiedPath(node->GetDMStateNode()));
        appendProperty(text, "ExplainNode", qualifiedPath(node->GetDMExplainNode()));
        appendProperty(text, "NodeNum", std::to_string(node->GetNodeNo()));
        const cTDLNode* spouse = node->GetSpouseNode();
        // A node without a spouse writes invalid instead of a number.
        appendProperty(text, "NodeNumSpouse", spouse ? std::to_string(spouse->GetNodeNo()) : "invalid");
        // These reuse the Available and Visible property names, now with the expression texts
        // instead of the evaluated flags.
        appendProperty(text, "Available", node->GetAvailableExpression());
        appendProperty(text, "Visible", node->GetVisibleExpression());
        appendProperty(text, "Nospouse", yesNo(node->GetNoSpouse()));
        // The children's elements nest inside this element, before its closing tag.
        dumpTreeAsXML(node, text);
        text += "</node>\n";
    }
}

std::string navtreeXmlDocument(const cRef<cTDLNode>& root) {
    std::string text = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n<node>\n";
    // A null root still gives a well-formed document with an empty outer node.
    if (root != nullptr) CommandGenerateNavtreeXML::dumpTreeAsXML(root, text);
    text += "</node>\n";
    return text;
}

CommandGenerateNavtreeXML::CommandGenerateNavtreeXML(cNavMan* manager)
    : Command("GenerateNavtreeXML", cszNavigationCommandGroup), m_manager(manager) {}

std::string CommandGenerateNavtreeXML::getDescription() const {
    return "Erzeugt eines XML-Datei des Navtree mit allen Knotenattributen.";
}

bool CommandGenerateNavtreeXML::execute() {
    const std::string path = DMFileName(cszNavtreeXmlFile).compose();
    bool written = false;
    {
        // The wait cursor's scope ends with this block, before any message box appears.
        ScopedWaitCursor waiting;
        const cRef<cTDLNode> root(m_manager->GetNavigation()->GetTree()->GetRootNode());
        // The extra newline makes the file end with an empty line after the closing tag.
        written = writeExport(path, navtreeXmlDocument(root) + "\n");
    }
    // The message names the composed path; the return value reports whether the export was
    // written.
    if (!written)
        JVX_MessageBox::Ok(w1252("Die Datei »") + path + w1252("« konnte nicht gespeichert werden."),
                           QMessageBox::Warning, nullptr);
    return written;
}
