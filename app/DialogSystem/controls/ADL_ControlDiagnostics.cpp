// The reports a dialog gives its authors: run-time errors of its content,
// the fields other parts of the dialog depend on, and the tooltip that
// compares a number field with last year's value.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_RadioControls.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Precision.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/TransitiveNodeDependencyCollector.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

namespace {

// Paths of the three texts the previous-year tooltip is built from; createVorjahresTipp reads them
// in this order and stops at the first empty one.
const char* const kWertText = "/.System.Program.DialogSystem.VorjahreswertTooltip.WertText";
const char* const kDiffText = "/.System.Program.DialogSystem.VorjahreswertTooltip.DiffText";
const char* const kNoDiffText = "/.System.Program.DialogSystem.VorjahreswertTooltip.NoDiffText";

bool isInvalid(const DataType& value) { return value.getType() == DataType::INVALID; }

bool isDialogRoot(const ADL_Control* control) { return dynamic_cast<const ADL_DialogControl*>(control) != nullptr; }

// True when there is no dialog manager or the dialog is virtual; each diagnostic below then adds
// nothing for this control.
bool reportsNothing() { return !ADL_Control::m_pDlgMan || ADL_Control::isVirtualDialog(); }

}  // namespace

// Finds the node the data source names, for reports only. Outside a table the path is resolved
// below the dialog node. Inside one, every row uses the same sub-path, so the first record stands
// for all rows.
Node* ADL_Control::findDiagnosticNode() {
    if (reportsNothing() || !m_szDataSource || !*m_szDataSource) return nullptr;
    if (ADL_TableControl* table = getTableControl()) {
        auto* rows = dynamic_cast<NodeTable*>(table->getSourceNode());
        if (!rows) return nullptr;
        // An empty table has no record 1, so the dialog manager's probeRecord supplies the record
        // to resolve the path against.
        Node* record = rows->count() == 0 ? m_pDlgMan->probeRecord(rows) : rows->getNodeNum(1);
        return record ? record->getNode(NDX(m_szDataSource)) : nullptr;
    }
    return resolveDataSource(engineDialogNode());
}

// Findings are gathered in a local string and appended to text once, at the end. A missing source
// node is reported whether or not the control is visible, with a text that says which; expressions
// are checked only while it is visible.
void ADL_Control::traceInformation(cTDLNode*, std::string& text, int) {
    if (reportsNothing()) return;
    std::string findings;
    const auto finding = [&](const std::string& prefix, const std::string& offending) {
        appendFinding(findings, prefix, ": " + offending);
    };
    if (m_szDataSource && *m_szDataSource && !findDiagnosticNode())
        finding(w1252(isVisible() ? " Fehler: Kein Sourceknoten für sichtbares Control: "
                                  : " Fehler: Kein Sourceknoten für nicht sichtbares Control: "),
                m_szDataSource);
    if (isVisible()) {
        // An expression is reported when evaluating it yields an INVALID value.
        if (m_szVisible && isInvalid(evaluate(m_szVisible)))
            finding(w1252(" Fehler: Visible-Expression für Control: "), m_szVisible);
        if (m_szGrey && isInvalid(evaluate(m_szGrey)))
            finding(w1252(" Fehler: Grey-Expression für Control: "), m_szGrey);
        if (!m_sCaption.empty() && isInvalid(evaluate(m_sCaption.c_str())))
            finding(w1252(" Fehler: Caption-Expression für Control: "), m_sCaption);
        // The validations form an array ended by a null pointer; a null condition is still
        // evaluated and is reported as an empty text.
        if (ADL_Validation** rules = getValidations())
            for (ADL_Validation** rule = rules; *rule; ++rule) {
                const char* condition = (*rule)->m_szCondition;
                if (isInvalid(evaluate(condition)))
                    finding(w1252(" Fehler: Validation-Expression für Control: "), condition ? condition : "");
            }
    }
    text += findings;
}

// Writes prefix, name, tab id and detail on one line: name A1, tab id 4 and detail ': x > 0' give
// prefix + 'A1, TAB-ID: 4: x > 0'. A file-location line follows only for a nonzero line number,
// and a blank line separates findings.
void ADL_Control::appendFinding(std::string& text, const std::string& prefix, const std::string& detail) const {
    text += prefix + m_sName + ", TAB-ID: " + std::to_string(m_wTabId) + detail + "\n";
    if (m_wLineNumber != 0)
        text += " in Zeile " + std::to_string(m_wLineNumber) + " in Datei " + (m_szFileName ? m_szFileName : "") + "\n";
    text += "\n";
}

void ADL_Control::traceOut(cTDLNode* node, std::string& text) {
    // Depth-first over the control tree, a parent before its children; the dialog root is skipped
    // but its children are visited.
    if (!isDialogRoot(this)) traceInformation(node, text, 0);
    for (ADL_Control* child : children()) child->traceOut(node, text);
}

void ADL_Control::traceDependencies(cTDLNode* node, TransitiveNodeDependencyCollector* collector, std::string& text) {
    if (!isDialogRoot(this)) traceDependency(node, collector, text, 0);
    for (ADL_Control* child : children()) child->traceDependencies(node, collector, text);
}

// Gives the collector the visible, grey and caption expressions, each resolved against the dialog
// node and skipped when it evaluates to INVALID, then the bound node itself, except for radio
// items and the dialog root.
void ADL_Control::traceDependency(cTDLNode*, TransitiveNodeDependencyCollector* collector, std::string&, int) {
    if (reportsNothing() || !collector) return;
    Node* bound = findDiagnosticNode();
    Node* dialogNode = engineDialogNode();
    for (const char* expression : {m_szVisible, m_szGrey, m_sCaption.empty() ? nullptr : m_sCaption.c_str()})
        if (expression && !isInvalid(evaluate(expression))) collector->findDependencies(expression, dialogNode);
    if (bound && !dynamic_cast<ADL_RadioItemControl*>(this) && !isDialogRoot(this)) collector->findDependencies(bound);
}

void ADL_Control::collectDependencies(cTDLNode* node, TransitiveNodeDependencyCollector* collector,
                                      std::string& text) {
    // Lists only bound, editable controls other than radio items and the dialog root. ' ! : '
    // marks a bound node the collector reports as dependent, three spaces and a colon mark the
    // rest, so the names stay aligned.
    if (!reportsNothing() && collector && dynamic_cast<ADL_BoundControl*>(this) && !isDialogRoot(this) &&
        !dynamic_cast<ADL_RadioItemControl*>(this) && !isReadonly()) {
        if (Node* bound = findDiagnosticNode())
            text += std::string(collector->isDependentOf(bound) ? " ! : " : "   : ") + m_sName +
                    ", TAB-ID: " + std::to_string(m_wTabId) + ", Nodepfad: " + bound->getVQName().asString() + "\n";
    }
    for (ADL_Control* child : children()) child->collectDependencies(node, collector, text);
}

// Builds an HTML table of last year's value and the difference: previous 1000 and current 1250
// give rows 1000 and 250, formatted by asString. Empty without a source node, when the stored old
// value is not a currency, or when any of the three texts is empty; equal values give the
// no-difference text alone.
std::string ADL_Control::createVorjahresTipp(ADL_Control* control) {
    Node* node = control ? control->getSourceNode() : nullptr;
    if (!node) return std::string();
    const Precision* precision = control->getPrecision();
    // Two decimals when the control has no precision.
    const auto decimals = static_cast<unsigned short>(precision ? precision->getPostDecPoint() : 2);
    const DataType previous = node->getMeta("oldVal17");
    const DataType current = node->get();
    if (previous.getType() != DataType::CURRENCY) return std::string();
    const std::string valueText = getNodeValue(kWertText);
    const std::string diffText = valueText.empty() ? std::string() : getNodeValue(kDiffText);
    const std::string noDiffText = diffText.empty() ? std::string() : getNodeValue(kNoDiffText);
    if (noDiffText.empty()) return std::string();
    if (current == previous) return noDiffText;
    DataType difference = current;
    difference -= previous;
    return "<table border=\"0\"><colgroup span=\"2\"></colgroup><tr><td align=\"left\">" + valueText +
           "</td><td align=\"right\">" + previous.asString(true, decimals) +
           "</td></tr><tr><td align=\"left\">" + diffText + "</td><td align=\"right\">" +
           difference.asString(true, decimals) + "</td></tr></table>";
}
