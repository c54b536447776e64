// The demo tax content: the current year's schema with its adjust script,
// its navigation tree and a case written with it, and the previous year's
// schema, a case written with it and the script that takes it over.
//
// The content is small on purpose and reads as data: every node the
// program and its tests rely on is listed here once.

#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/DemoDialogs.h"
#include "testkit/democontent/DemoElsterScript.h"
#include "testkit/democontent/DemoImport.h"
#include "testkit/democontent/DemoLettersAndFilter.h"
#include "testkit/democontent/DemoMenus.h"
#include "testkit/democontent/DemoNavigation.h"
#include "testkit/democontent/DemoPictures.h"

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

// The person; with `lookups` also the bank's name, the city and the federal
// state, computed from the bank code and the postcode by the code-lookup
// library.
SchemaNode personRecord(bool lookups) {
    std::vector<SchemaNode> fields = {SchemaNode::string("Name"),         SchemaNode::currency("Einkommen"),
                                      SchemaNode::date("Geburtsdatum"),   SchemaNode::boolean("Verheiratet"),
                                      SchemaNode::string("Veranlagung", "\"Einzelveranlagung\""),
                                      SchemaNode::string("Bankleitzahl"), SchemaNode::string("PLZ"),
                                      SchemaNode::string("Notiz")};
    if (lookups) {
        fields.push_back(
            SchemaNode::expression("Bank", "getRunTimeInfo(\"BANK\", [/.Person.Bankleitzahl])", Kind::String));
        fields.push_back(SchemaNode::expression("Ort", "getRunTimeInfo(\"ORT\", [/.Person.PLZ])", Kind::String));
        fields.push_back(SchemaNode::expression("Bundesland", "getRunTimeInfo(\"BLAND\", [/.Person.PLZ])", Kind::Int));
    }
    return SchemaNode::record("Person", fields);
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

// A text literal of the script language.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

SchemaNode fileType(const std::string& name, const std::string& filter, int type) {
    return SchemaNode::record(name, {SchemaNode::string("Filter", quoted(filter)),
                                     SchemaNode::string("DefaultExt", quoted("stf")),
                                     SchemaNode::integer("Type", std::to_string(type))});
}

// The one take-over entry of the file menu: a case of the previous year
// through its take-over script.
SchemaNode takeOverEntry() {
    return SchemaNode::record(
        "Vorjahr",
        {SchemaNode::string("BaseCommand", quoted("Datenuebernahme")),
         SchemaNode::string("Caption", quoted(w1252("&Vorjahresfall übernehmen..."))),
         SchemaNode::string("CommandName", quoted("Datenuebernahme")),
         SchemaNode::container("Param", "makeList(" + quoted(democontent::kTakeOverScript) + ", 1)"),
         SchemaNode::string("Hint", quoted(w1252("Übernimmt die Daten eines Steuerfalls des Vorjahres."))),
         SchemaNode::boolean("Visible", "~T")});
}

// Commands the content defines as clones of the program's commands: one
// named like a built-in command (which keeps its own), one clone and a
// clone of that clone, and the take-over command the file menu's take-over
// entry runs: the take-over of a previous year's case that asks for the
// file.
SchemaNode commandRegistry() {
    using N = SchemaNode;
    // What a tax file need not store: the content defines it.
    const auto readOnly = [](N record) {
        for (N& field : record.fields) field.withOptions(testkit::SchemaOption::ReadOnly);
        return record;
    };
    const auto entry = [](const std::string& name, const std::string& base, const std::string& parameter) {
        return N::record(name, {N::string("BaseCommand", quoted(base)), N::string("Param", quoted(parameter))});
    };
    return N::record("CommandRegistry", {entry("FileSave", "OpenUrl", "https://www.example.org"),
                                         entry("OpenHomepage", "OpenUrl", "https://www.example.org"),
                                         entry("OpenHomepageSupport", "OpenHomepage", "https://www.example.org/support"),
                                         readOnly(entry("Datenuebernahme", "IDU_Starten", ""))});
}

// The status bar's result: a refund (below 0) of a quarter of the child
// benefit; an empty case gives 0.
SchemaNode onlineResult() {
    return SchemaNode::expression("Result", "0.00c - [/.Kinder] * 0.25", Kind::Currency);
}

// What the program reads of the tax content: its name and texts, feature
// switches, file types, mode switches, the online result, the menus and
// shortcuts and the main window's title.
SchemaNode programRecord() {
    using N = SchemaNode;
    const std::string programName = "Steuer-Demo " + std::to_string(democontent::kMajorVersion);
    const std::string stf = w1252("Steuerfälle (*.stf)");
    return N::record(
        "Program",
        {N::record("AppConfig", {N::string("ProgramName", quoted(programName)),
                                 N::string("ProgNominativGross", quoted("Das Steuerprogramm")),
                                 N::record("FileNames", {N::string("FileName", quoted("Steuerfall")),
                                                         N::string("FileNameGenitiv", quoted("Steuerfalles"))}),
                                 // The names of the guided tour and the tax handbook on the toolbar.
                                 N::record("Interview", {N::string("Name", quoted("Roter Faden"))}),
                                 N::record("TaxBook", {N::string("Name", quoted("Steuerhandbuch"))}),
                                 // What the checker shows when no rule of the dialog reports.
                                 N::record("DialogInputCheck",
                                           {N::string("NoMessageText",
                                                      quoted("Im aktuellen Eingabefenster liegen keine Meldungen vor."))})}),
         N::record("Allgemein", {N::string("PersonentextMann", quoted("Ehemann")),
                                 N::string("PersonentextFrau", quoted("Ehefrau")),
                                 N::boolean("DisplayAltCurrency", "~F")}),
         N::record("AppModules", {N::boolean("StatuszeileEnabled", "~T"), N::boolean("ErgebnisAnzeigeEnabled", "~T"),
                                  N::boolean("PasswortschutzAnzeigeEnabled", "~T"),
                                  N::boolean("OptionenVerweiseEnabled", "~T"),
                                  N::boolean("SuFiBarAnzeigeEnabled", "~T").withOptions(testkit::SchemaOption::ReadOnly),
                                  N::boolean("ThemenfilterEnabled", "~T"),
                                  N::boolean("ShowNotesInNavTree", "~T"),
                                  // The take-over guide is not part of the demo.
                                  N::boolean("ConvertGuideEnabled", "~F"),
                                  // The navigator stands fixed; the search stays in the menu bar.
                                  N::boolean("FlipEnabled", "~F"), N::boolean("SuFiIntegratedEnabled", "~F"),
                                  // The main toolbar's history group and optional buttons.
                                  N::boolean("VerlaufButtonsEnabled", "~T"), N::boolean("InspectorEnabled", "~T"),
                                  N::boolean("RoterFadenEnabled", "~T"), N::boolean("TaxBookSymbolEnabled", "~T"),
                                  N::boolean("RechtsdbEnabled", "~T"),
                                  // Typed texts are offered again; number fields compare with last year.
                                  N::boolean("AutoCompletionListEnabled", "~T"),
                                  N::boolean("VorjahreswertTooltipEnabled", "~T"),
                                  // The tips of the help container "assist", one per start.
                                  N::boolean("TippsTricksEnabled", "~T")}),
         N::record("DialogSystem",
                   {N::string("AutoCompletionList"),
                    N::record("VorjahreswertTooltip",
                              {N::string("WertText", quoted("Vorjahreswert:")),
                               N::string("DiffText", quoted("Differenz zum Vorjahr:")),
                               N::string("NoDiffText", quoted("Der Wert entspricht dem Vorjahreswert."))})}),
         N::record("FileTypes", {fileType("Open", stf + "|*.stf|Alle Dateien (*)|*", 0),
                                 fileType("Save", stf + "|*.stf", 1),
                                 fileType("Convert", stf + "|*.stf", 0)}),
         N::record("Modus", {N::integer("StartAssiIndex", "0"), N::boolean("ShowStartAssi", "~F"),
                             N::boolean("ShowTipsTricks", "~F"), N::boolean("ShowEhepartner", "~T")}),
         N::record("OnlineInfo", {onlineResult(),
                                  N::string("ResultTooltip", quoted("Voraussichtliche Erstattung oder Nachzahlung")),
                                  N::string("ResultWaiting", quoted("Das Ergebnis wird berechnet...")),
                                  N::string("ResultLabelPositiv", quoted("Erstattung:")),
                                  N::string("ResultLabelNegativ", quoted("Nachzahlung:"))}),
         democontent::menuRecord(takeOverEntry()),
         // The reference work the toolbar's "Lexor" button names.
         N::record("HelpSystem", {N::record("Vexaro", {N::string("BuchName", quoted("Lexor Steuerlexikon"))})}),
         democontent::acceleratorsRecord(),
         commandRegistry(),
         // The navigator shows the spouse's topics of a married case.
         N::record("Navigation", {N::expression("ShowSpouse", "[/.Person.Verheiratet]", Kind::Bool)}),
         N::expression("Caption", "[/.System.Program.AppConfig.ProgramName] + \" - \" + [/.System.File.BaseName]",
                       Kind::String)});
}

// The open rules of every dialog, collected for the tax checker, each with
// the jump targets of its rule.
SchemaNode inspectorRecord(SchemaBuilder& schema) {
    using N = SchemaNode;
    SchemaTable links;
    links.maxRows = 50;
    links.rowTemplate = schema.definition(N::record("Link", {N::string("Caption"), N::string("GotoRep")}));
    SchemaTable validations;
    validations.maxRows = 5000;
    validations.rowTemplate = schema.definition(N::record(
        "Validation", {N::string("DialogName"), N::string("DialogCaption"), N::string("TDLCaption"),
                       N::string("TDLPath"), N::string("GotoRep"), N::integer("ValidationType"),
                       N::string("ValidationTitle"), N::string("ValidationText"), N::string("NodeAsText"),
                       N::integer("Person"), N::boolean("Noticed"), N::table("LinkList", links)}));
    return N::record("Inspector",
                     {N::table("Validations", validations),
                      // The tax checker's way to the end of the return.
                      N::string("HomeButtonPath", quoted("{/.Abschluss}")),
                      N::string("HomeButtonText", quoted(w1252("&Steuererklärung abschließen"))),
                      N::string("HomeButtonTip", quoted(w1252("Die Steuererklärung abschließen.")))});
}

void describeCurrentYear(SchemaBuilder& schema) {
    schema.setContentVersion(democontent::kMajorVersion, democontent::kMinorVersion);
    // The tax computation; its body is supplied by later content.
    schema.function({"#mod_Tarif", {}, {0, 0, 0}, false});
    SchemaNode system = systemRecord(democontent::kMajorVersion);
    SchemaNode program = programRecord();
    program.fields.push_back(democontent::formLetterValues());
    // One "Dialogs" record: the topic filter and the tax check's flags (a
    // dialog marked not ready, data taken over).
    SchemaNode dialogs = democontent::topicFilter(schema);
    dialogs.fields.push_back(
        SchemaNode::record("Search", {SchemaNode::boolean("NavStateNotReady"), SchemaNode::boolean("NavStateConvData")}));
    // Three tips, shown one after the other at the starts of the program.
    dialogs.fields.push_back(SchemaNode::record(
        "TippsTricks", {SchemaNode::string("Topics", quoted("TippBelege,TippVorjahr,TippPruefer")),
                        SchemaNode::string("LastTopic")}));
    program.fields.push_back(dialogs);
    program.fields.push_back(inspectorRecord(schema));
    // What a take-over of a previous year's case leaves for the guide.
    program.fields.push_back(SchemaNode::record("ConvertInfo", {SchemaNode::string("NewFileName")}));
    program.fields.push_back(SchemaNode::record("ConvertGuide", {SchemaNode::integer("ConvertItemsOpen")}));
    system.fields.push_back(program);
    system.fields.push_back(democontent::partnerLinkNodes());
    system.fields.push_back(democontent::importBranch(schema));
    schema.root()
        .add(system)
        .add(quickViewRecord(democontent::kMajorVersion))
        .add(personRecord(true))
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
    // What the demo dialogs show, and what the navigation reads.
    democontent::describeDialogData(schema);
    democontent::describeNavigationData(schema);
}

void describePreviousYear(SchemaBuilder& schema) {
    schema.setContentVersion(democontent::kPreviousMajorVersion, democontent::kPreviousMinorVersion);
    schema.root()
        .add(systemRecord(democontent::kPreviousMajorVersion))
        .add(quickViewRecord(democontent::kPreviousMajorVersion))
        .add(personRecord(false))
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

struct CaseValue {
    const char* path;
    DataType value;
};

// A case written by the data model itself with the schema of its year,
// protected by the password when one is given.
bool writeCase(const std::string& folder, const char* schemaFile, const std::vector<CaseValue>& values,
               const char* caseFile, const std::string& password = std::string()) {
    DataManager manager;
    if (!manager.loadSchemaFile(folder + "/" + schemaFile)) {
        std::cerr << "democontent: Schema nicht lesbar: " << schemaFile << "\n";
        return false;
    }
    manager.newFile();
    Node* root = manager.getNode(NDX("/"));
    for (const CaseValue& entry : values) {
        if (!root || !root->set(entry.value, NDX(entry.path), 0)) {
            std::cerr << "democontent: Wert nicht gesetzt: " << entry.path << "\n";
            return false;
        }
    }
    if (!password.empty()) manager.setPassword(password);
    if (!manager.writeDataFile(DMFileName(folder + "/" + caseFile))) {
        std::cerr << "democontent: " << Encoding::toQString(manager.getErrorMsg()).toStdString() << "\n";
        return false;
    }
    return true;
}

// The family both years' cases tell of.
std::vector<CaseValue> family(double income) {
    return {
        {"/.Person.Name", DataType(w1252("Erika Müller"))},
        {"/.Person.Einkommen", DataType(DMCurrency(income))},
        {"/.Person.Geburtsdatum", DataType(DMDate(12, 8, 1980))},
        {"/.Person.Verheiratet", DataType(true)},
        {"/.Person.Bankleitzahl", DataType("85050300")},
        {"/.Person.PLZ", DataType("01067")},
        {"/.Kinder.1.Vorname", DataType("Lena")},
        {"/.Kinder.1.Kindergeld", DataType(DMCurrency(3000))},
        {"/.Kinder.2.Vorname", DataType("Paul")},
        {"/.Kinder.2.Kindergeld", DataType(DMCurrency(3000))},
    };
}

// This year's case: the family, and what the input dialog "Allgemeine
// Angaben" (only in this year's schema) shows of her.
std::vector<CaseValue> currentFamily(double income) {
    std::vector<CaseValue> values = family(income);
    values.insert(values.end(), {{"/.Allgemein.Vorname", DataType("Erika")},
                                 {"/.Allgemein.Geburtsdatum", DataType(DMDate(12, 8, 1980))},
                                 {"/.Allgemein.Kinderzahl", DataType(2)},
                                 {"/.Allgemein.Kirchensteuerpflicht", DataType(true)},
                                 {"/.Allgemein.Religion", DataType(2)},
                                 {"/.Allgemein.Steuerklasse", DataType(3)}});
    return values;
}

// What the password-protected case tells of.
std::vector<CaseValue> passwordCase() {
    return {
        {"/.Person.Name", DataType(w1252("Jörg Geheimer"))},
        {"/.Person.Einkommen", DataType(DMCurrency(51234.75))},
    };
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
                         takeOverScript().writeFile(folder + "/" + kFullTakeOverScript) &&
                         convert::program({}).writeFile(folder + "/" + kPostImportScript) &&
                         writeElsterTransferScript(folder) && writeFormPicture(folder) &&
                         democontent::writeNavigationTree(folder);
    if (!written) {
        error = "Inhalt nicht schreibbar in " + folder;
        return false;
    }
    // The data model names files in its own encoding.
    const std::string internalFolder = CrossPlatformApi::internalEncoding(folder);
    if (!writeCase(internalFolder, kPreviousSchemaFile, family(42000.50), kPreviousYearCase)) {
        error = "Vorjahresfall nicht geschrieben";
        return false;
    }
    if (!writeCase(internalFolder, kSchemaFile, currentFamily(45500.00), kCurrentYearCase)) {
        error = "Musterfall nicht geschrieben";
        return false;
    }
    if (!writeCase(internalFolder, kSchemaFile, passwordCase(), kPasswordCase, kPasswordCasePassword)) {
        error = "Passwortfall nicht geschrieben";
        return false;
    }
    DataManager::cleanUp();
    return true;
}

}  // namespace democontent
