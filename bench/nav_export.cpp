// The developers' XML export of the navigation tree ("GenerateNavtreeXML")
// over 5,000 visible nodes, beside QXmlStreamWriter writing the same
// elements and attributes, from the same getters, into a buffer (goal:
// within 2 times). Both sides must write one element per node.

#include "app/Navigation/NavtreeXmlExport.h"
#include "app/Navigation/NodeStateNames.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "bench/support/NavigationBenchTree.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QXmlStreamWriter>

#include <string>

namespace {

// Both benchmarks compare their element count from the last run against this number and report an
// error when it differs.
constexpr int kNodes = 5000;

// A topic or dialog the export shows: visible and available without data.
class ExportedNode : public cTDLNode {
public:
    // Each caption is the quoted name followed by " & Co", so every written caption carries an
    // ampersand that the XML output must escape.
    ExportedNode(const std::string& name, cTDLTree* tree)
        : cTDLNode(cTDLNodeData(tree->GetInterpreter(), "", "", "", "\"" + name + " & Co\"", "", "", "", 0, 0, 1, "",
                                "", 0, false, name, "", ""),
                   tree) {}
    // Both overrides return true, so writeChildren skips no node and no subtree.
    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
};

struct ExportTree : bench::NavigationBenchTree<ExportedNode> {
    ExportTree() : NavigationBenchTree(kNodes) {}
};

// The tree is a function-local static, so it is built once, outside any timed loop, and both
// benchmarks walk the same nodes.
cRef<cTDLTree> exportTree() {
    static ExportTree nodes;
    return nodes.tree;
}

std::size_t countElements(const std::string& text) {
    std::size_t count = 0;
    // The search resumes one character after each hit, so every "<node caption=" opening in the
    // text is counted once.
    for (std::size_t at = text.find("<node caption="); at != std::string::npos; at = text.find("<node caption=", at + 1))
        ++count;
    return count;
}

void BM_Export_NavtreeXml(benchmark::State& state) {
    const cRef<cTDLNode> root(exportTree()->GetRootNode());
    std::size_t elements = 0;
    for (auto _ : state) {
        std::string text = navtreeXmlDocument(root);
        benchmark::DoNotOptimize(text.data());
        // The count is taken with the timer paused, so only navtreeXmlDocument is measured. Only
        // the last iteration's count is checked after the loop.
        state.PauseTiming();
        elements = countElements(text);
        state.ResumeTiming();
    }
    if (elements != static_cast<std::size_t>(kNodes)) state.SkipWithError("not every node was written");
    state.counters["elements"] = static_cast<double>(elements);
}

QString text(const std::string& w1252Text) { return Encoding::toQString(w1252Text); }

// A missing node is written as the text "NULL" rather than its qualified name.
QString qualified(const Node* node) { return node ? text(node->getVQName().asString()) : QStringLiteral("NULL"); }

QString stateOf(const cTDLNodeState& state) {
    // The visit state's name and the ready mark's name are joined as one value, for example
    // "visited, ready".
    return text(visitStateName(state.GetVisitState()) + ", " + readyMarkName(state.GetReadyMark()));
}

void property(QXmlStreamWriter& xml, const char* name, const QString& value) {
    // Each property is an empty element of its own, for example <property name="Visible"
    // value="true"/>.
    xml.writeEmptyElement("property");
    xml.writeAttribute("name", name);
    xml.writeAttribute("value", value);
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// This walk is recursive and pre-order. A node that is hidden or unavailable is skipped together
// with its whole subtree, and elements counts only the nodes that were written.
void writeChildren(QXmlStreamWriter& xml, const cRef<cTDLNode>& parent, std::size_t& elements) {
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i) {
        const cRef<cTDLNode> node = parent->GetChild(i);
        if (!node->IsVisible() || !node->IsAvailable()) continue;
        ++elements;
        xml.writeStartElement("node");
        xml.writeAttribute("caption", text(node->GetCaption()));
        property(xml, "Knotentyp", text(node->GetTypeName()));
        // A sex of 0 gives "männlich", and any other value gives "weiblich".
        property(xml, "Geschlecht", node->GetSex() == 0 ? QStringLiteral("männlich") : QStringLiteral("weiblich"));
        property(xml, "Dialog-ID", QString::number(node->GetDialogId()));
        // When the node has no data-exist condition, "invalid" is written instead of HasData's
        // result.
        property(xml, "DataExist", node->HasDataExistCondition() ? yesNo(node->HasData()) : QStringLiteral("invalid"));
        property(xml, "Available", yesNo(node->IsAvailable()));
        property(xml, "Visible", yesNo(node->IsVisible()));
        property(xml, "AnzKinder", QString::number(node->GetChildCount()));
        property(xml, "OriginState", stateOf(node->GetOriginState()));
        property(xml, "DisplayState", stateOf(node->GetDisplayState()));
        property(xml, "InheritState", stateOf(node->GetInheritState()));
        property(xml, "SelectPath", text(node->GetDMSelectNDX().asString()));
        property(xml, "SelectNode", qualified(node->GetDMSelectNode()));
        property(xml, "StatusPath", text(node->GetDMStateNDX().asString()));
        property(xml, "StatusNode", qualified(node->GetDMStateNode()));
        property(xml, "ExplainNode", qualified(node->GetDMExplainNode()));
        property(xml, "NodeNum", QString::number(node->GetNodeNo()));
        const cTDLNode* spouse = node->GetSpouseNode();
        property(xml, "NodeNumSpouse", spouse ? QString::number(spouse->GetNodeNo()) : QStringLiteral("invalid"));
        // The names "Available" and "Visible" appear twice per node. The first pair holds the
        // evaluated booleans, and this second pair holds the expression texts.
        property(xml, "Available", text(node->GetAvailableExpression()));
        property(xml, "Visible", text(node->GetVisibleExpression()));
        property(xml, "Nospouse", yesNo(node->GetNoSpouse()));
        // Children are written before writeEndElement, so they nest inside their parent's element,
        // after its properties.
        writeChildren(xml, node, elements);
        xml.writeEndElement();
    }
}

void BM_QXmlStreamWriter_SameElements(benchmark::State& state) {
    const cRef<cTDLNode> root(exportTree()->GetRootNode());
    std::size_t elements = 0;
    for (auto _ : state) {
        // A fresh buffer and writer are made in every iteration, so their setup is timed along
        // with the writing.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter xml(&buffer);
        xml.setCodec("ISO-8859-15");
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        // The root gets a bare "node" element with no caption, and it is not counted in elements.
        xml.writeStartElement("node");
        // The count is reset in each iteration so that the check after the loop sees a single
        // pass.
        elements = 0;
        writeChildren(xml, root, elements);
        xml.writeEndElement();
        xml.writeEndDocument();
        benchmark::DoNotOptimize(buffer.data().data());
    }
    if (elements != static_cast<std::size_t>(kNodes)) state.SkipWithError("not every node was written");
    state.counters["elements"] = static_cast<double>(elements);
}

}  // namespace

BENCHMARK(BM_Export_NavtreeXml)->Unit(benchmark::kMillisecond);
// Both benchmarks report in milliseconds, so their times can be read side by side.
BENCHMARK(BM_QXmlStreamWriter_SameElements)->Unit(benchmark::kMillisecond);
