// A schema file: every block, the command lists, the node records of every
// kind, placeholders and table rows; a loaded tree is walked and its
// values gathered.

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/Node.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <memory>
#include <sstream>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaCommands;
using testkit::SchemaNode;
namespace Kind = testkit::SchemaKind;

bool loadSchema(const std::uint8_t* data, std::size_t size) {
    DMSchemaContext context;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // The loader builds the tree from the stream, and a null result means the input was refused.
    // The unique_ptr frees any tree that was built when the function returns.
    std::unique_ptr<Node> root(DMTreeLoader(context).loadFromStream(in));
    if (root) {
        // Gathering the values into a container and then calling setDefault both walk the loaded
        // tree, so inputs reach code beyond the loader; the container itself is discarded.
        const DMNodeValueContainer values(root.get());
        root->setDefault();
    }
    // This is a static member, reset after every input so that a value left by one input does not
    // carry into the next run in the same process.
    DMTreeLoader::sm_fileHasDebugInfo = 0;
    return root != nullptr;
}

// Lists, records, a table with a template and initialised rows, a
// placeholder, expressions, an event, a module, constants, globals and a
// node function; once plain and once with debug positions.
SchemaBuilder richSchema(bool debug) {
    SchemaBuilder schema;
    // The debug flag switches on debug positions; schemas() seeds both variants.
    schema.setDebugInfo(debug).setContentVersion(2026, 1);
    testkit::SchemaTable kinder;
    kinder.minRows = 1;
    // definition returns a 16-bit id, as adresse shows, and the table takes it as its row
    // template.
    kinder.rowTemplate = schema.definition(SchemaNode::record(
        "Kind", {SchemaNode::string("Vorname", "\"Anna\""), SchemaNode::integer("Betrag", "5"),
                 SchemaNode::placeholder("Jahr", "/.Daten.Jahr")}));
    kinder.sumPath = "Betrag";
    kinder.summaryKind = Kind::Int;
    kinder.constants = {{"KINDER_MAX", "4"}};
    testkit::SchemaTable fest;
    fest.rowTemplate = schema.definition(SchemaNode::record("Zeile", {SchemaNode::integer("Wert")}));
    // Two initialised rows, each giving Wert its own value.
    fest.initRows = {{{"Wert", "1"}}, {{"Wert", "2"}}};
    const std::uint16_t adresse = schema.definition(SchemaNode::record("Adresse", {SchemaNode::string("Ort")}));
    schema.constant("SATZ", testkit::SchemaValue::Double(0.25));
    schema.global(false, Kind::Int, "zaehler", "3");
    schema.function({"#mod_Tarif", {}, {0, 0, 0}, false});
    // inside adds to the Daten list added just before it, and use places the adresse definition
    // there under the name Wohnort.
    schema.root()
        .add(SchemaNode::list("Daten", SchemaCommands().add(SchemaNode::integer("Jahr", "2026"))))
        .inside("Daten", SchemaCommands().add(SchemaNode::real("Quote", "1.5")).use(adresse, "Wohnort"))
        .add(SchemaNode::table("Kinder", kinder))
        .add(SchemaNode::table("Fest", fest))
        .add(SchemaNode::expression("Summe", "[Kinder] * 2", Kind::Int))
        .add(SchemaNode::event("Wenn", "[Daten.Jahr]", "cv", "/.Daten.Quote", "2.5"))
        .add(SchemaNode::module("Steuer", "Tarif",
                                {SchemaNode::record("Input", {SchemaNode::moduleIn("E", "[Summe]", Kind::Int)}),
                                 SchemaNode::record("Output", {SchemaNode::moduleOut("S", Kind::Int)}),
                                 SchemaNode::list("Sub")}))
        .add(SchemaNode::date("Stichtag"))
        .add(SchemaNode::currency("Betrag", "100"))
        .add(SchemaNode::container("Liste"));
    return schema;
}

std::vector<std::string> schemas() {
    // The two built schemas are always seeds. The generated demo schema and the previous schema
    // are added only when writing the demo content succeeds; error is not read.
    std::vector<std::string> seeds = {richSchema(false).bytes(), richSchema(true).bytes()};
    testkit::TempDir dir;
    std::string error;
    if (democontent::writeDemoContent(dir.path(), error)) {
        seeds.push_back(testkit::readFile(dir.file(democontent::kSchemaFile)));
        seeds.push_back(testkit::readFile(dir.file(democontent::kPreviousSchemaFile)));
    }
    return seeds;
}

}  // namespace

JVX_FUZZ_TARGET(schema, loadSchema, schemas)
