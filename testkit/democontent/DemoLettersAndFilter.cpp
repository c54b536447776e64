/*
 * Supplies the schema nodes for the form-letter values, the topic filter dialog and the
 * partner-link data. It also writes three files into the program folder: the tips INI, an RTF
 * letter template and a transfer example. Small helpers produce the quoted string values and the
 * "~T"/"~F" booleans used as cell values. The letter template's bracketed placeholders use the
 * field names of the `formLetterValues` record.
 */
#include "testkit/democontent/DemoLettersAndFilter.h"

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/democontent/DemoContentNames.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace {

using testkit::SchemaNode;
namespace Kind = testkit::SchemaKind;

// Inner quotes are left untouched, so the texts passed in here contain none. For example, Arbeit
// becomes "Arbeit".
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// One topic area's cells the content fixes; the choice ("Selected") stays
// the user's, shown at first.
std::vector<std::pair<testkit::SchemaPath, std::string>> topicArea(const char* caption, const char* comment,
                                                                   bool readOnly) {
    // "Selected" is missing on purpose, so each row takes the template default "~T". "Visible" is
    // always "~T", and only "ReadOnly" follows the flag.
    return {{"Caption", quoted(caption)},
            {"Comment", quoted(comment)},
            {"Visible", "~T"},
            {"ReadOnly", readOnly ? "~T" : "~F"}};
}

// Succeeds only if opening, a complete write and the flush all succeed; `&&` stops at the first
// step that fails.
bool writeBytes(const QString& path, const std::string& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size()) &&
           file.flush();
}

std::string tipsFile() {
    using democontent::kDialogAllgemein;
    using democontent::kDialogArbeit;
    using democontent::kDialogSonderausgaben;
    // `std::to_string` makes the left operand a `std::string`, so the literals can be joined with
    // `+`. The [VORBELEGUNGEN] section maps each dialog number to one of the sections below it,
    // and each section numbers its tips from 1.
    return w1252("; Steuerspartipps der Demo-Dialoge\r\n[VORBELEGUNGEN]\r\n" +
                 std::to_string(kDialogAllgemein) + "=Allgemein\r\n" + std::to_string(kDialogArbeit) +
                 "=Werbungskosten\r\n" + std::to_string(kDialogSonderausgaben) +
                 "=Sonderausgaben\r\n"
                 "[Allgemein]\r\n1=Steuerberater\r\n2=Lohnsteuerhilfeverein\r\n"
                 "[Werbungskosten]\r\n1=Fahrten zwischen Wohnung und erster Tätigkeitsstätte\r\n"
                 "2=Arbeitsmittel (Computer, Fachliteratur)\r\n3=Fortbildungskosten\r\n4=Kontoführungsgebühren\r\n"
                 "[Sonderausgaben]\r\n1=Spenden an gemeinnützige Organisationen\r\n2=Kirchensteuer\r\n");
}

// The RTF declares code page 1252 to match the `w1252` conversion. The doubled backslashes are C++
// escapes for single RTF backslashes.
std::string letterTemplate() {
    return w1252(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs22\r\n"
        "[Name]\\line [Veranlagung]\\par\\par\r\n"
        "{\\b Ihre Einkommensteuererklärung [Steuerjahr]}\\par\\par\r\n"
        "Sehr geehrte Damen und Herren,\\par\r\n"
        "anbei erhalten Sie die Unterlagen zur Erklärung von [Name]. Platzhalter für Zahlen wie [Einkommen] "
        "bleiben stehen.\\par\r\n"
        "Mit freundlichen Grüßen\\par\r\n}\r\n");
}

}  // namespace

namespace democontent {

// Three fields are expressions over the person's cells, each with its result kind. "Steuerjahr" is
// a fixed quoted string built from `kMajorVersion`.
SchemaNode formLetterValues() {
    return SchemaNode::record(
        "Formbriefe",
        {SchemaNode::expression("Name", "[/.Person.Name]", Kind::String),
         SchemaNode::expression("Veranlagung", "[/.Person.Veranlagung]", Kind::String),
         SchemaNode::string("Steuerjahr", quoted(std::to_string(kMajorVersion))),
         SchemaNode::expression("Einkommen", "[/.Person.Einkommen]", Kind::Currency)});
}

SchemaNode topicFilter(testkit::SchemaBuilder& schema) {
    testkit::SchemaTable rows;
    rows.rowTemplate = schema.definition(SchemaNode::record(
        "Thema", {SchemaNode::string("Caption"), SchemaNode::string("Comment"), SchemaNode::boolean("Selected", "~T"),
                  SchemaNode::boolean("Visible"), SchemaNode::boolean("ReadOnly")}));
    // The `w1252` temporary lives until the end of this statement, and `topicArea` copies it into
    // a string before then. Only the first row is read-only.
    rows.initRows = {topicArea("Allgemeine Angaben", "Angaben zur Person; immer sichtbar.", true),
                     topicArea("Arbeit", w1252("Einkünfte aus nichtselbständiger Arbeit.").c_str(), false),
                     topicArea("Sonderausgaben", "Spenden, Kirchensteuer und Vorsorge.", false)};
    return SchemaNode::record(
        "Dialogs",
        {SchemaNode::record(
            "Filter",
            {SchemaNode::record("Properties", {SchemaNode::string("Caption", quoted("Themen-Filter")),
                                               SchemaNode::string("Header", quoted(w1252(
                                                   "Welche Themen betreffen Ihren Steuerfall?")))}),
             SchemaNode::table("Rows", rows),
             SchemaNode::expression("AuswahlGeaendert",
                                    "![/.System.Program.Dialogs.Filter.Rows.2.Selected] | "
                                    "![/.System.Program.Dialogs.Filter.Rows.3.Selected]",
                                    Kind::Bool),
             SchemaNode::string("ToolTip", quoted("Themen-Filter: Themen ein- und ausblenden"))})});
}

SchemaNode partnerLinkNodes() {
    return SchemaNode::record(
        "PMV", {SchemaNode::record("Import", {SchemaNode::record("PersonalData", {SchemaNode::string("Name")})})});
}

// `mkpath` of "vorlagen" also creates a missing program folder. It must run first because the
// letter template lies inside that folder.
bool writeDemoLettersAndTips(const std::string& programFolder, std::string& error) {
    const QDir folder(QString::fromStdString(CrossPlatformApi::fileSystemEncoding(programFolder)));
    if (!folder.mkpath(QStringLiteral("vorlagen"))) {
        error = "Vorlagenordner nicht anlegbar in " + programFolder;
        return false;
    }
    const std::pair<const char*, std::string> files[] = {
        {"Quorlen.ini", tipsFile()},
        {"vorlagen/Musterbrief.rtf", letterTemplate()},
        {"Beispiel-Transfer.txt", "Name=Erika Mustermann\r\nMitgliedsnummer=4711\r\n"},
    };
    // File names are ASCII, so `fromLatin1` keeps them unchanged. The loop stops at the first
    // failure and names that file in `error`.
    for (const auto& file : files) {
        if (!writeBytes(folder.filePath(QString::fromLatin1(file.first)), file.second)) {
            error = std::string("Datei nicht schreibbar: ") + file.first;
            return false;
        }
    }
    return true;
}

}  // namespace democontent
