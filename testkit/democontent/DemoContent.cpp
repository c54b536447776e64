// The demo tax content: the current year's schema with its adjust script, and the previous year's
// schema, a case written with it and the script that takes it over.
//
// The content is small on purpose and reads as data: every node the
// program and its tests rely on is listed here once.

#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/DemoElsterScript.h"

#include "datamodel/values/DMCurrency.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/CrossPlatformApi.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <QDir>
#include <QString>

#include <iostream>
#include <string>
#include <vector>

namespace {

using testkit::SchemaBuilder;
using testkit::SchemaCommands;
using testkit::SchemaNode;
using testkit::SchemaTable;
namespace Kind = testkit::SchemaKind;
namespace convert = testkit::convert;
namespace script = testkit::script;

// What loading and saving keep up to date, and the year the dates of a
// case fall in.
SchemaNode systemRecord(unsigned year) {
    return SchemaNode::record(
        "System", {SchemaNode::record("File", {SchemaNode::string("Name"), SchemaNode::string("Drive"),
                                               SchemaNode::string("Path"), SchemaNode::string("Ext"),
                                               SchemaNode::string("BaseName"), SchemaNode::boolean("IsBackup"),
                                               SchemaNode::boolean("Restored")}),
                   SchemaNode::record("Config", {SchemaNode::integer("DefaultYear", std::to_string(year))})});
}

SchemaNode personRecord() {
    return SchemaNode::record("Person", {SchemaNode::string("Name"), SchemaNode::currency("Einkommen"),
                                         SchemaNode::date("Geburtsdatum"), SchemaNode::boolean("Verheiratet"),
                                         SchemaNode::string("Veranlagung", "\"Einzelveranlagung\"")});
}

// The children, one record each; the table's value is the sum of the
// child benefit.
SchemaNode childrenTable(SchemaBuilder& schema) {
    SchemaTable kinder;
    kinder.rowTemplate = schema.definition(
        SchemaNode::record("Kind", {SchemaNode::string("Vorname"), SchemaNode::currency("Kindergeld")}));
    kinder.sumPath = "Kindergeld";
    kinder.summaryKind = Kind::Currency;
    return SchemaNode::table("Kinder", kinder);
}

// What the file lists show without the password. A file without password
// shows its "Public" items: who the case belongs to and the income. A file
// with a password shows its "Protected" items instead, and they stand in
// the clear part of the file: so only harmless ones are there, the title
// and the kind of assessment. The tax year is shown always.
SchemaNode quickViewRecord(unsigned year) {
    const SchemaNode title = SchemaNode::string("Titel", "\"Steuerfall " + std::to_string(year) + "\"");
    return SchemaNode::record(
        "QuickViewInfo",
        {SchemaNode::record("Public", {title, SchemaNode::expression("Name", "[/.Person.Name]", Kind::String),
                                       SchemaNode::expression("Einkommen", "[/.Person.Einkommen]", Kind::Currency)}),
         SchemaNode::record("Protected",
                            {title, SchemaNode::expression("Veranlagung", "[/.Person.Veranlagung]", Kind::String)}),
         SchemaNode::integer("Steuerjahr", std::to_string(year))});
}

void describeCurrentYear(SchemaBuilder& schema) {
    schema.setContentVersion(democontent::kMajorVersion, democontent::kMinorVersion);
    // The tax computation; its body is supplied by later content.
    schema.function({"#mod_Tarif", {}, {0, 0, 0}, false});
    schema.root()
        .add(systemRecord(democontent::kMajorVersion))
        .add(quickViewRecord(democontent::kMajorVersion))
        .add(personRecord())
        .add(childrenTable(schema))
        .add(SchemaNode::expression("Gesamtbetrag", "[/.Person.Einkommen] + [/.Kinder]", Kind::Currency))
        // Also the first answer of a case sets the kind of assessment.
        .add(SchemaNode::event("Zusammenveranlagung", "[/.Person.Verheiratet]", "cv", "/.Person.Veranlagung",
                               "\"Zusammenveranlagung\"")
                 .withOptions(testkit::SchemaOption::FireAlways))
        .add(SchemaNode::module(
            "Steuerberechnung", "Tarif",
            {SchemaNode::record("Input", {SchemaNode::moduleIn("Einkommen", "[/.Person.Einkommen]", Kind::Currency)}),
             SchemaNode::record("Output", {SchemaNode::moduleOut("Steuer", Kind::Currency)}),
             SchemaNode::list("Sub")}));
}

void describePreviousYear(SchemaBuilder& schema) {
    schema.setContentVersion(democontent::kPreviousMajorVersion, democontent::kPreviousMinorVersion);
    schema.root()
        .add(systemRecord(democontent::kPreviousMajorVersion))
        .add(quickViewRecord(democontent::kPreviousMajorVersion))
        .add(personRecord())
        .add(childrenTable(schema));
}

// Every load runs it; the demo needs no adjustment yet.
testkit::ScriptAssembler adjustScript() {
    return convert::program({});
}

// Takes the person and every child of a previous year's case over.
testkit::ScriptAssembler takeOverScript() {
    return convert::program(
        {convert::move("Person"),
         convert::with({"Kinder"}, {"Kinder"},
                       convert::withTable(script::block({convert::move("Vorname"), convert::move("Kindergeld")})))});
}

struct PreviousYearValue {
    const char* path;
    DataType value;
};

// A case of the previous year, written by the data model itself.
bool writePreviousYearCase(const std::string& folder) {
    DataManager manager;
    if (!manager.loadSchemaFile(folder + "/" + democontent::kPreviousSchemaFile)) {
        std::cerr << "democontent: Vorjahresschema nicht lesbar\n";
        return false;
    }
    manager.newFile();
    const PreviousYearValue values[] = {
        {"/.Person.Name", DataType(w1252("Erika Müller"))},
        {"/.Person.Einkommen", DataType(DMCurrency(42000.50))},
        {"/.Person.Geburtsdatum", DataType(DMDate(12, 8, 1980))},
        {"/.Person.Verheiratet", DataType(true)},
        {"/.Kinder.1.Vorname", DataType("Lena")},
        {"/.Kinder.1.Kindergeld", DataType(DMCurrency(3000))},
        {"/.Kinder.2.Vorname", DataType("Paul")},
        {"/.Kinder.2.Kindergeld", DataType(DMCurrency(3000))},
    };
    Node* root = manager.getNode(NDX("/"));
    for (const PreviousYearValue& entry : values) {
        if (!root || !root->set(entry.value, NDX(entry.path), 0)) {
            std::cerr << "democontent: Wert nicht gesetzt: " << entry.path << "\n";
            return false;
        }
    }
    if (!manager.writeDataFile(DMFileName(folder + "/" + democontent::kPreviousYearCase))) {
        std::cerr << "democontent: " << Encoding::toQString(manager.getErrorMsg()).toStdString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

namespace democontent {

bool writeDemoContent(const std::string& folder, std::string& error) {
    if (!QDir().mkpath(QString::fromLocal8Bit(folder.c_str()) + "/" + kPreviousYearFolder)) {
        error = "Ordner nicht anlegbar: " + folder;
        return false;
    }
    SchemaBuilder current;
    describeCurrentYear(current);
    SchemaBuilder previous;
    describePreviousYear(previous);
    const bool written = current.write(folder + "/" + kSchemaFile) &&
                         adjustScript().writeFile(folder + "/" + kAdjustScript) &&
                         previous.write(folder + "/" + kPreviousSchemaFile) &&
                         takeOverScript().writeFile(folder + "/" + kTakeOverScript) &&
                         writeElsterTransferScript(folder);
    if (!written) {
        error = "Inhalt nicht schreibbar in " + folder;
        return false;
    }
    // The data model names files in its own encoding.
    if (!writePreviousYearCase(CrossPlatformApi::internalEncoding(folder))) {
        error = "Vorjahresfall nicht geschrieben";
        return false;
    }
    DataManager::cleanUp();
    return true;
}

}  // namespace democontent
