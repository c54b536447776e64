// The demo dialogs, as data: "Allgemeine Angaben" with an edit of every
// kind, dialog variables, a table and its tab order; "Einkünfte aus
// nichtselbständiger Arbeit" with the table of employers, one column of
// every cell kind; "Sonderausgaben" with layouts, static controls, a button
// that jumps to the employment income and the source positions of a
// dialog compiled with debugging information; "Kind", the small dialog of
// one child. Rules of all three kinds.

#include "testkit/democontent/DemoDialogs.h"

#include "services/Encoding.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/DialogRecordWriter.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/democontent/DemoContentNames.h"

#include <QDir>
#include <QFile>

#include <tuple>
#include <vector>

namespace {

using testkit::DialogControl;
using testkit::DialogRule;
using N = testkit::SchemaNode;
namespace Kind = testkit::SchemaKind;

// Style bits of the controls.
constexpr std::uint32_t kUpdateCaption = 1u << 4;
constexpr std::uint32_t kCurrency = 1u << 5;
constexpr std::uint32_t kReadOnly = 1u << 0;
constexpr std::uint32_t kFrameVisible = 1u << 8;
// Font words: size index 6 (12 pt) bold; size index 4 (10 pt).
constexpr std::uint16_t kHeadingFont = (6 << 2) | 0x80;
// Worked: kHeadingFont is (6 << 2) | 0x80 = 24 + 128 = 152 and kTableFont is 4 << 2 = 16, so the
// size index sits above the two low bits and the table font leaves out the 0x80 part that the
// heading adds.
constexpr std::uint16_t kTableFont = 4 << 2;
constexpr std::uint32_t kMultiline = 1u << 16;
// 3u << 19 sets two bits, 19 and 20, so this is a two-bit field; bemerkungen ORs it with
// kMultiline for a multi-line edit.
constexpr std::uint32_t kScrollBarWhenNeeded = 3u << 19;
// A layout group that places its children side by side.
constexpr std::uint16_t kSideBySide = 0x8;

// A text shown as it is: a string literal of the script language, in the
// program's code page. Texts here are written as they read.
std::string quoted(const std::string& utf8) { return "\"" + w1252(utf8) + "\""; }

// Sets only the kind, tab id, name, binding and place. Caption, style, rules, children and the
// other parts keep DialogControl's defaults for the caller to fill in. The default height of 12
// suits one-line edits; text() passes 10 and column() passes 12.
DialogControl control(const std::string& type, std::uint16_t tabId, const std::string& name,
                      const std::string& dataSource, std::uint16_t x, std::uint16_t y, std::uint16_t width,
                      std::uint16_t height = 12) {
    DialogControl made;
    made.type = type;
    made.tabId = tabId;
    made.name = name;
    made.dataSource = dataSource;
    made.x = x;
    made.y = y;
    made.width = width;
    made.height = height;
    return made;
}

// A static "ST" control with no data source and a height of 10. The caption becomes a quoted
// literal in the program's code page. Callers that need a computed caption, such as hinweis,
// overwrite it afterwards with an unquoted expression.
DialogControl text(std::uint16_t tabId, const std::string& name, const std::string& caption, std::uint16_t x,
                   std::uint16_t y, std::uint16_t width) {
    DialogControl made = control("ST", tabId, name, "", x, y, width, 10);
    made.caption = quoted(caption);
    return made;
}

// The type codes used here are "VE", "VW" and "VI". Title and message are quoted into literals,
// while the condition stays a script expression. listingCondition "~T" lists every rule made here.
// Callers add jumps afterwards through rules->front() or back().
DialogRule rule(const std::string& type, const std::string& name, const std::string& condition,
                const std::string& title, const std::string& message) {
    DialogRule made;
    made.type = type;
    made.name = name;
    made.condition = condition;
    made.title = quoted(title);
    made.message = quoted(message);
    made.listingCondition = "~T";
    return made;
}

// A column of a table with its cell.
DialogControl column(std::uint16_t tabId, const std::string& caption, DialogControl cell) {
    // A "CL" column with no name or binding. It takes its width from the cell, so the column and
    // the cell always match; for example, column(12, "IBAN", iban) is 180 wide. The cell is moved
    // in as the only child.
    DialogControl made = control("CL", tabId, "", "", 0, 0, cell.width, 12);
    made.caption = quoted(caption);
    made.children = {std::move(cell)};
    return made;
}

// Each dialog root is a "DG" control of 400 by 300 at the origin with tab id 0. The help page set
// here is repeated in the DialogPropertiesPart of the dialogs that have one.
DialogControl dialogRecord(const std::string& name, const std::string& caption, std::uint16_t helpPage) {
    DialogControl made = control("DG", 0, name, "", 0, 0, 400, 300);
    made.caption = quoted(caption);
    made.helpPage = helpPage;
    return made;
}

DialogControl allgemeineAngaben() {
    DialogControl root = dialogRecord(democontent::kDialogAllgemeinName, "Allgemeine Angaben", 1);
    testkit::DialogPropertiesPart properties;
    properties.form = "\"ESt 1 A\"";
    properties.taxBookTopic = "StbAllgemein";
    properties.helpPage = 1;
    // kinderZahl reads the Kinderzahl field, and hatKinder is derived from it. hinweis uses both
    // in its caption and visibility, so renaming a variable means changing it there too.
    properties.variables = {{"kinderZahl", "[Kinderzahl]"}, {"hatKinder", "kinderZahl > 0"}};
    // The tab ids of vorname (2) through klasse (7) and the konten table (11). The heading (1),
    // the radio items (8 to 10), the table's columns and cells (12 to 15) and the labels (16 and
    // up) are left out.
    properties.tabOrder = {2, 3, 4, 5, 6, 7, 11};
    root.dialog = properties;
    // Checked when the user leaves the dialog: without a name the case
    // cannot go on.
    // The checker beside the dialog lists its dialog-level rules: here a
    // hint once children are counted.
    root.rules = std::vector<DialogRule>{
        rule("VE", "NameFehlt", "[Vorname] == \"\"", "Allgemeine Angaben", "Bitte geben Sie zuerst Ihren Vornamen an."),
        rule("VI", "AnlageKindHinweis", "[Kinderzahl] > 0", "Kinder",
             "F�r jedes Kind geh�rt eine Anlage Kind zur Erkl�rung.")};
    // rules is an optional that the statement above fills, so back() is the second rule,
    // AnlageKindHinweis. The target pairs the data node /.Allgemein with the control name
    // Kinderzahl.
    root.rules->back().jumps = {{"\"Zur Anzahl der Kinder\"", "/.Allgemein->Kinderzahl"}};

    DialogControl heading = text(1, "Titel", "Angaben zur Person", 8, 4, 200);
    heading.font = kHeadingFont;

    DialogControl vorname = control("ET", 2, "Vorname", "Vorname", 100, 24, 120);
    vorname.caption = "\"Vorname\"";
    vorname.precision = 40;
    vorname.rules = std::vector<DialogRule>{
        rule("VE", "VornameFehlt", "[Vorname] == \"\"", "Vorname", "Bitte geben Sie Ihren Vornamen an.")};
    // front() is the only rule of this field. It is the same check as the dialog-level NameFehlt,
    // with a jump added.
    vorname.rules->front().jumps = {{"\"Zum Vornamen\"", "/.Allgemein->Vorname"}};

    // A date edit. SehrAlt tests valid() first, so an empty date does not raise the warning.
    DialogControl geburt = control("ED", 3, "Geburtsdatum", "Geburtsdatum", 100, 40, 60);
    geburt.caption = "\"Geburtsdatum\"";
    geburt.rules = std::vector<DialogRule>{rule("VW", "SehrAlt", "valid([Geburtsdatum]) & year([Geburtsdatum]) < 1910",
                                                "Geburtsdatum", "Das Geburtsjahr liegt vor 1910. Bitte prüfen.")};

    DialogControl kinder = control("EN", 4, "Kinderzahl", "Kinderzahl", 100, 56, 30);
    kinder.caption = "\"Anzahl der Kinder\"";
    kinder.precision = 2;
    // The three kinds on one field: 0 raises none, -1 raises the error, 3 raises the hint, and 11
    // raises both the hint and the warning.
    kinder.rules = std::vector<DialogRule>{
        rule("VI", "KinderHinweis", "[Kinderzahl] > 0", "Kinder",
             "Bitte füllen Sie für jedes Kind eine Anlage Kind aus."),
        rule("VE", "KinderNegativ", "[Kinderzahl] < 0", "Kinder", "Die Anzahl der Kinder kann nicht negativ sein."),
        rule("VW", "VieleKinder", "[Kinderzahl] > 10", "Kinder", "Mehr als zehn Kinder: bitte prüfen.")};

    DialogControl kirche = control("BC", 5, "Kirchensteuer", "Kirchensteuerpflicht", 100, 72, 120);
    kirche.caption = "\"kirchensteuerpflichtig\"";

    DialogControl religion = control("CO", 6, "Religion", "Religion", 100, 88, 100);
    // The whole list expression goes through w1252 because one entry has a non-ASCII letter. The
    // current-year case stores 2 in Religion.
    religion.comboInfo = testkit::ComboInfoPart{0, 0, w1252("makeList(\"keine\", \"evangelisch\", \"römisch-katholisch\")")};
    // The combo is greyed while the church-tax box is unchecked.
    religion.grey = "![Kirchensteuerpflicht]";

    DialogControl klasse = control("RG", 7, "Steuerklasse", "Steuerklasse", 100, 104, 120, 30);
    klasse.caption = "\"Steuerklasse\"";
    // A framed "RG" group 30 high; its "RI" items below carry the values the field stores.
    klasse.style = kFrameVisible;
    for (const auto& [tab, value, caption] :
         std::vector<std::tuple<std::uint16_t, std::uint16_t, std::string>>{{8, 1, "I"}, {9, 3, "III"}, {10, 4, "IV"}}) {
        // Side by side inside the group's frame, below its title.
        const auto x = static_cast<std::uint16_t>(8 + 36 * klasse.children.size());
        // The x from the line above is 8, 44 and 80 for I, III and IV, because children.size() is
        // read before each push_back. Each item therefore sits 36 to the right of the one before.
        DialogControl item = control("RI", tab, "Klasse" + caption, "", x, 12, 30, 10);
        // These values are what Steuerklasse stores. The schema default of 1 selects "I", and the
        // current-year case sets 3, which selects "III".
        item.radioValue = value;
        item.caption = "\"" + caption + "\"";
        klasse.children.push_back(item);
    }

    // A table bound to the Konten table of /.Allgemein, which the schema limits to 5 rows. Column
    // tab ids 12 and 14 interleave with cell ids 13 and 15.
    DialogControl konten = control("TA", 11, "Konten", "Konten", 8, 140, 380, 60);
    konten.font = kTableFont;
    DialogControl iban = control("TT", 13, "IBAN", "IBAN", 0, 0, 180);
    // An empty IBAN passes; any other length than 22 raises the error.
    iban.rules = std::vector<DialogRule>{rule("VE", "IbanLaenge", "strLength([IBAN]) > 0 & strLength([IBAN]) != 22",
                                              "IBAN", "Eine deutsche IBAN hat 22 Stellen.")};
    konten.children = {column(12, "IBAN", iban), column(14, "Kreditinstitut", control("TT", 15, "Bank", "Bank", 0, 0, 160))};

    // text() gives an empty caption, which is then replaced by an unquoted expression built from
    // the dialog variables. The text shows only while hatKinder holds.
    DialogControl hinweis = text(16, "KinderText", "", 8, 210, 200);
    hinweis.caption = "\"Kinder: \" + string(kinderZahl)";
    hinweis.visible = "hatKinder";
    hinweis.style = kUpdateCaption;

    // The labels in front of the fields, as on the paper form.
    const DialogControl labels[] = {text(17, "VornameText", "Vorname", 8, 26, 88),
                                    text(18, "GeburtsdatumText", "Geburtsdatum", 8, 42, 88),
                                    text(19, "KinderzahlText", "Anzahl der Kinder", 8, 58, 88),
                                    text(20, "ReligionText", "Religion", 8, 90, 88),
                                    text(21, "SteuerklasseText", "Steuerklasse", 8, 116, 88)};

    // The nine controls come first, then the five labels. Each label ends at x 96 (8 + 88), in
    // front of the fields at x 100.
    root.children = {heading, vorname, geburt, kinder, kirche, religion, klasse, konten, hinweis};
    root.children.insert(root.children.end(), std::begin(labels), std::end(labels));
    return root;
}

DialogControl nichtselbstaendigeArbeit() {
    DialogControl root =
        dialogRecord(democontent::kDialogArbeitName, "Einkünfte aus nichtselbständiger Arbeit", 2);
    testkit::DialogPropertiesPart properties;
    properties.form = "\"Anlage N\"";
    properties.annex = "\"Anlage N\"";
    properties.taxBookTopic = "StbArbeit";
    properties.helpPage = 2;
    root.dialog = properties;

    // The cells of the employer table use one kind each: TT, TN, TD, TR, TC, TO and TX. Each
    // column's tab id is one below its cell's.
    DialogControl name = control("TT", 4, "Arbeitgeber", "Name", 0, 0, 100);
    // Fires only for a row with a wage but no name, so empty rows stay silent.
    name.rules = std::vector<DialogRule>{rule("VE", "ArbeitgeberFehlt", "[Name] == \"\" & [Bruttolohn] > 0.00c",
                                              "Arbeitgeber", "Bitte geben Sie den Arbeitgeber an.")};
    DialogControl lohn = control("TN", 6, "Bruttolohn", "Bruttolohn", 0, 0, 60);
    lohn.style = kCurrency;
    lohn.precision = 0x2008;
    lohn.rules = std::vector<DialogRule>{
        rule("VW", "LohnHoch", "[Bruttolohn] > 500000.00c", "Bruttolohn", "Der Bruttolohn ist ungewöhnlich hoch.")};
    DialogControl art = control("TO", 14, "Art", "Art", 0, 0, 60);
    art.comboInfo = testkit::ComboInfoPart{0, 0, "makeList(\"Hauptarbeitgeber\", \"Nebenjob\")"};
    DialogControl details = control("TX", 16, "Details", "", 0, 0, 40);
    details.caption = quoted("...");
    details.actions = std::vector<testkit::DialogAction>{{2, "RefreshDialog", ""}};

    // Bound to the Arbeitgeber table of /.Arbeit, which the schema limits to 10 rows.
    DialogControl table = control("TA", 2, "Arbeitgeberliste", "Arbeitgeber", 8, 24, 380, 120);
    table.font = kTableFont;
    table.children = {
        column(3, "Arbeitgeber", name),
        column(5, "Bruttolohn", lohn),
        column(7, "Beginn", control("TD", 8, "Beginn", "Beginn", 0, 0, 50)),
        column(9, "Zeitraum", control("TR", 10, "Zeitraum", "Zeitraum", 0, 0, 90)),
        column(11, "ganzjährig", control("TC", 12, "Ganzjaehrig", "Ganzjaehrig", 0, 0, 30)),
        column(13, "Art", art),
        column(15, "Details", details),
    };

    // Bound to SummeBrutto, the value of the employer table. Since sumPath is Bruttolohn, that
    // value is the sum of the wages. The style is kCurrency | kReadOnly = 32 + 1 = 33.
    DialogControl summe = control("EN", 17, "Summe", "SummeBrutto", 300, 150, 80);
    summe.style = kCurrency | kReadOnly;
    summe.caption = quoted("Summe der Bruttolöhne");
    summe.rules = std::vector<DialogRule>{
        rule("VI", "SummeHinweis", "[SummeBrutto] > 0.00c", "Summe", "Die Summe geht in die Anlage N ein.")};

    DialogControl heading = text(1, "Titel", "Einkünfte aus nichtselbständiger Arbeit", 8, 4, 300);
    heading.font = kHeadingFont;
    root.children = {heading, table, summe};
    return root;
}

// Every record carries its source position in "sonderausgaben.adl".
void placeInSource(DialogControl& control, std::uint16_t& line) {
    // Numbers the tree depth-first: each control, then its rules, then its children. The counter
    // is passed by reference, so numbers keep rising across subtrees. Worked: root 1, spalte 2,
    // zeileKirche 3, KircheText 4, kirche 5, zeileSpenden 6, SpendenText 7, spenden 8, and its two
    // rules 9 and 10.
    control.sourceFile = "sonderausgaben.adl";
    control.sourceLine = line++;
    if (control.rules)
        for (DialogRule& each : *control.rules) {
            each.sourceFile = "sonderausgaben.adl";
            each.sourceLine = line++;
        }
    for (DialogControl& child : control.children) placeInSource(child, line);
}

DialogControl sonderausgaben() {
    DialogControl root = dialogRecord(democontent::kDialogSonderausgabenName, "Sonderausgaben", 3);

    DialogControl kirche = control("EN", 4, "Kirchensteuer", "Kirchensteuer", 0, 0, 80);
    kirche.style = kCurrency;
    DialogControl zeileKirche = control("HL", 2, "ZeileKirche", "", 0, 0, 380, 14);
    // kSideBySide makes the "HL" row put the label and the field next to each other. zeileSpenden
    // uses the same layout.
    zeileKirche.layout = testkit::LayoutPart{2, 2, 4, 4, 8, 0, kSideBySide};
    zeileKirche.children = {text(3, "KircheText", "gezahlte Kirchensteuer", 0, 0, 150), kirche};

    DialogControl spenden = control("EN", 7, "Spenden", "Spenden", 0, 0, 80);
    spenden.style = kCurrency;
    spenden.distance = testkit::DistancePart{2, 2, 0, 0};
    spenden.rules = std::vector<DialogRule>{
        rule("VE", "SpendenNegativ", "[Spenden] < 0.00c", "Spenden", "Spenden können nicht negativ sein."),
        rule("VW", "SpendenHoch", "[Spenden] > 20000.00c", "Spenden",
             "Spenden über 20.000 Euro bitte mit Belegen nachweisen.")};
    DialogControl zeileSpenden = control("HL", 5, "ZeileSpenden", "", 0, 0, 380, 14);
    zeileSpenden.layout = testkit::LayoutPart{2, 2, 4, 4, 8, 0, kSideBySide};
    zeileSpenden.children = {text(6, "SpendenText", "Spenden und Beiträge", 0, 0, 150), spenden};

    DialogControl versicherung = control("EN", 10, "Versicherung", "Versicherung", 0, 0, 80);
    versicherung.style = kCurrency;
    versicherung.rules = std::vector<DialogRule>{rule("VI", "VersicherungHinweis", "[Versicherung] > 0.00c",
                                                      "Versicherungen", "Bitte die Anlage Vorsorgeaufwand beachten.")};
    DialogControl gruppe = control("GR", 9, "Vorsorge", "", 0, 0, 380, 40);
    gruppe.caption = "\"Vorsorgeaufwendungen\"";
    gruppe.style = kFrameVisible;
    // A label of two lines ("\\n" in a text is a line break) and a frame
    // with a title.
    // A group places nothing: its children keep their own places, below
    // the title.
    versicherung.y = 12;
    DialogControl vorsorgeText = text(19, "VorsorgeText", "Beiträge zur Kranken- und\\nPflegeversicherung", 100, 12, 200);
    // Two text lines need 20, twice the height text() gives.
    vorsorgeText.height = 20;
    DialogControl rahmen = control("SF", 13, "Rahmen", "", 0, 34, 380, 16);
    rahmen.caption = quoted("Weitere Vorsorge");
    gruppe.children = {vorsorgeText, versicherung, control("VS", 11, "Abstand", "", 0, 0, 0, 4),
                       control("SL", 12, "Linie", "", 0, 0, 380, 1), rahmen};
    DialogControl gruppen = control("LG", 8, "Versicherungen", "", 0, 0, 380, 60);
    gruppen.layout = testkit::LayoutPart{4, 4, 4, 4, 0, 4, 0};
    gruppen.children = {gruppe};

    DialogControl knopf = control("BA", 18, "ZuArbeit", "", 0, 0, 120);
    knopf.caption = quoted("Zu den Einkünften aus Arbeit");
    knopf.destination = democontent::kDialogArbeitJump;
    knopf.tooltip = w1252("Springt zu den Einkünften aus nichtselbständiger Arbeit");

    DialogControl bild = control("SB", 16, "Bild", "", 0, 0, 32, 32);
    bild.bitmap = "logo";
    DialogControl panel = control("PA", 17, "Hinweis", "", 0, 0, 380, 20);
    panel.caption = quoted("Sonderausgaben mindern das zu versteuernde Einkommen.");

    // A remark of several lines; the scroll bar shows when it is needed.
    DialogControl bemerkungen = control("ET", 19, "Bemerkungen", "Bemerkungen", 0, 0, 380, 40);
    bemerkungen.style = kMultiline | kScrollBarWhenNeeded;

    // The outer column sits at 8,8 with 384 by 280, inside the 400 by 300 root. The order of its
    // children is the order from top to bottom.
    DialogControl spalte = control("VL", 1, "Spalte", "", 8, 8, 384, 280);
    spalte.layout = testkit::LayoutPart{4, 4, 4, 4, 0, 6, 0};
    spalte.children = {zeileKirche, zeileSpenden, gruppen, control("HS", 14, "Luecke", "", 0, 0, 8, 0),
                       control("XS", 15, "Raum", "", 0, 0, 8, 8), bild, panel, bemerkungen, knopf};
    root.children = {spalte};
    std::uint16_t line = 1;
    // Runs last, on the finished tree, because any record added after it would carry no source
    // position. Only this dialog is written with debugging information, through demoDialogFiles.
    placeInSource(root, line);
    return root;
}

// One child: the row of the children's table that its record selects.
DialogControl kind() {
    // The bindings Vorname and Kindergeld are relative to one child's row. They match the fields
    // of the Kind row in the children's table.
    DialogControl root = dialogRecord(democontent::kDialogKindName, "Kind", 4);
    DialogControl heading = text(1, "Titel", "Angaben zum Kind", 8, 4, 200);
    heading.font = kHeadingFont;
    DialogControl vorname = control("ET", 2, "Vorname", "Vorname", 100, 24, 120);
    vorname.caption = "\"Vorname\"";
    DialogControl kindergeld = control("EN", 3, "Kindergeld", "Kindergeld", 100, 40, 80);
    kindergeld.caption = "\"Kindergeld\"";
    kindergeld.style = kCurrency;
    root.children = {heading, vorname, kindergeld};
    return root;
}

// Truncates any existing file. Returns true only when every byte is written, so a short write also
// gives false.
bool writeFile(const std::string& path, const std::string& bytes) {
    QFile file(QString::fromLocal8Bit(path.c_str()));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// The file name and bytes of a dialog.
std::pair<std::string, std::string> dialogFile(const std::string& name, const DialogControl& root, bool debugInfo) {
    // debugFlag is 1 only for debugInfo. The file name is the dialog name in lower case plus
    // ".adb", for example "NichtSelbst" becomes "nichtselbst.adb".
    testkit::DialogFileWriter file;
    file.debugFlag = debugInfo ? 1 : 0;
    file.setDialog(root);
    return {QString::fromStdString(name).toLower().toStdString() + ".adb", file.bytes()};
}

}  // namespace

namespace democontent {

// Adds the three data records the dialogs bind to, under the names shared in DemoContentNames.
// Steuerklasse defaults to "1", the value of the radio item "I".
void describeDialogData(testkit::SchemaBuilder& schema) {
    testkit::SchemaTable konten;
    konten.maxRows = 5;
    konten.rowTemplate = schema.definition(N::record("Konto", {N::string("IBAN"), N::string("Bank")}));
    testkit::SchemaTable arbeitgeber;
    arbeitgeber.maxRows = 10;
    arbeitgeber.sumPath = "Bruttolohn";
    arbeitgeber.summaryKind = Kind::Currency;
    arbeitgeber.rowTemplate = schema.definition(
        N::record("Arbeitsverhaeltnis", {N::string("Name"), N::currency("Bruttolohn"), N::date("Beginn"),
                                         N::string("Zeitraum"), N::boolean("Ganzjaehrig"), N::integer("Art")}));
    schema.root()
        .add(N::record(kDialogAllgemeinNode,
                       {N::string("Vorname"), N::date("Geburtsdatum"), N::integer("Kinderzahl"),
                        N::boolean("Kirchensteuerpflicht"), N::integer("Religion"), N::integer("Steuerklasse", "1"),
                        N::table("Konten", konten)}))
        .add(N::record(kDialogArbeitNode,
                       {N::table("Arbeitgeber", arbeitgeber),
                        N::expression("SummeBrutto", "[/.Arbeit.Arbeitgeber]", Kind::Currency)}))
        .add(N::record(kDialogSonderausgabenNode,
                       {N::currency("Kirchensteuer"), N::currency("Spenden"), N::currency("Versicherung"),
                        N::string("Bemerkungen")}));
}

// Builds each dialog tree anew and pairs its file name with its bytes. Only Sonderausgaben, the
// third entry, carries source positions.
std::vector<std::pair<std::string, std::string>> demoDialogFiles() {
    return {dialogFile(kDialogAllgemeinName, allgemeineAngaben(), false),
            dialogFile(kDialogArbeitName, nichtselbstaendigeArbeit(), false),
            dialogFile(kDialogSonderausgabenName, sonderausgaben(), true),
            dialogFile(kDialogKindName, kind(), false)};
}

// Creates the dialog folder, writes the index first, then each dialog. It stops at the first
// failure, and files already written stay on disk.
bool writeDemoDialogs(const std::string& programFolder) {
    const std::string folder = programFolder + "/" + kDialogFolder;
    if (!QDir().mkpath(QString::fromLocal8Bit(folder.c_str()))) return false;
    testkit::DialogIndexWriter index;
    // The index pairs each name with its id. The names map to the file names through dialogFile's
    // lower-casing.
    index.entries = {{kDialogAllgemeinName, kDialogAllgemein},
                     {kDialogArbeitName, kDialogArbeit},
                     {kDialogSonderausgabenName, kDialogSonderausgaben},
                     {kDialogKindName, kDialogKind}};
    if (!writeFile(folder + "/DIALOGS.NDX", index.bytes())) return false;
    for (const auto& [name, bytes] : demoDialogFiles())
        if (!writeFile(folder + "/" + name, bytes)) return false;
    return true;
}

}  // namespace democontent
