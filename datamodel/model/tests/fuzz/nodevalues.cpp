// A node value container ("DMNVC") read and pasted into the demo case, as
// undo, the clipboard and a loaded tax file paste: the paste reaches the
// tables' rows.

#include "datamodel/model/tests/fuzz/TaxFileForgery.h"
#include "testkit/fuzz/FuzzTarget.h"

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/Node.h"

namespace {

bool readAndPaste(const std::uint8_t* data, std::size_t size) {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    DMNodeValueContainer values;
    if (!values.read(in)) return false;
    Node* root = demo.manager().getSchemaContext().m_root;
    values.paste(root, 0, false);
    values.pasteIncremental(root);
    if (Node* table = root->getNode(NDX("/.Kinder"))) values.paste(table, 2, true);
    demo.refill();
    return true;
}

std::vector<std::string> containers() {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    demo.refill();
    Node* root = demo.manager().getSchemaContext().m_root;
    std::vector<std::string> seeds;
    for (const char* path : {"/", "/.Kinder", "/.Kinder.2", "/.Person"}) {
        std::ostringstream out;
        DMNodeValueContainer(root->getNode(NDX(path))).write(out);
        seeds.push_back(out.str());
    }
    return seeds;
}

}  // namespace

JVX_FUZZ_TARGET(nodevalues, readAndPaste, containers)
