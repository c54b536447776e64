// The demo print forms, written with the test kit's form writer. They read
// the demo case's data (person, income, children, the general details of
// the input dialog "Allgemeine Angaben") and are small on purpose.

#include "testkit/democontent/installation/DemoPrintForms.h"

#include "services/Encoding.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/democontent/DemoContentNames.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QString>

namespace {

namespace pf = testkit::print;
using testkit::ScriptAssembler;
using testkit::ScriptElement;

// Wraps the text in double quotes, so picBox below gets the logo's file name as a quoted string,
// in the same form as the quoted "Seite " inside the page-number expression of steuerberechnung.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Only the size varies between callers. The ESt header passes 120 and Anlage Kind passes 140,
// while steuerberechnung calls it without a size and so gets the default -32768.
pf::Font bold(std::int16_t size = -32768) {
    pf::Font font;
    font.flags = 0x01;
    font.size = size;
    return font;
}

// A caption and its value on one line of a form.
std::vector<ScriptElement> field(int y, const std::string& caption, pf::Box value) {
    // Each field is two positioned boxes on row y: the caption at x 0, 5000 wide, and the value at
    // x 5500, leaving a gap of 500. For example, field(1000, "Name", name) puts the caption at (0,
    // 1000) and the name at (5500, 1000).
    return {pf::pos(0, y), pf::box(pf::Box::literal(caption, 5000)), pf::pos(5500, y), pf::box(value)};
}

// The page frame of the master form's pages: margins, the header with the
// form's name and page, and the flag that makes it an official form.
std::vector<ScriptElement> formFrame(const std::string& sheet) {
    // The title box (x 0, 12000 wide) and the sheet box (x 12500, 6000 wide) end at 12000 and
    // 18500. 18500 is also the length of the rule and the width that the pages' bodies use.
    return {pf::formFlag(), pf::margin(1500, 1500, 1000, 1500),
            pf::header({pf::pos(0, 0), pf::font(bold(120), {pf::box(pf::Box::literal(
                                                                 w1252("Einkommensteuererklärung 2026"), 12000))}),
                        pf::pos(12500, 0), pf::box([&] {
                            // Built in a lambda because the alignment can only be set after
                            // Box::literal returns, and the header list needs a single expression
                            // here. It uses the same alignment value, 0x33, as the amount boxes.
                            pf::Box box = pf::Box::literal(sheet, 6000);
                            box.alignment = 0x33;
                            return box;
                        }()),
                        pf::pos(0, pf::kAutomatic), pf::line(18500), pf::vskip(300)})};
}

ScriptAssembler form(std::vector<ScriptElement> statements) {
    // Every form in this file is finished through here, so each statement list ends with exactly
    // one end-of-document statement. None of the builders adds its own.
    statements.push_back(pf::endOfDocument());
    return pf::form(statements);
}

// Appends b after a, so the statements keep the left-to-right order in which the builders write
// them (frame first, then body). Because a is taken by value, a temporary on the left is moved
// into the parameter rather than copied.
std::vector<ScriptElement> operator+(std::vector<ScriptElement> a, const std::vector<ScriptElement>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

ScriptAssembler est1aPage1() {
    pf::Box name = pf::Box::value("[/.Person.Name]", 9000);
    // The name box is the only box in these forms with a Goto target. The target names the
    // "Allgemeine Angaben" dialog and its field "Vorname".
    name.target = pf::Goto::oldForm(democontent::kDialogAllgemeinName, democontent::kDialogAllgemein, "Vorname");
    pf::Box birth = pf::Box::value("[/.Person.Geburtsdatum]", 4000);
    pf::Box income = pf::Box::value("[/.Person.Einkommen]", 4000);
    // Two places, as for the other amounts here: the children's sum, the child benefit and the
    // page 4 income.
    income.precision = 2;
    income.alignment = 0x33;
    // The tax class in the cells of a grid of two, right-aligned.
    pf::GridBoxRecord grid;
    grid.text1 = "Steuerklasse";
    grid.x = 5500;
    grid.y = 4500;
    // The grid record only goes into designerInfo below. Its position, cell count, width and gap
    // describe the two cell boxes drawn explicitly at x 5500 and 6050, so both must be changed
    // together.
    grid.cellCount = 2;
    grid.cellWidth = 500;
    grid.height = 500;
    grid.gap = 50;
    grid.alignment = 0x23;
    grid.format = "c0";
    // The first cell is always blank and the tax class fills the second. The second starts at 5500
    // + 500 width + 50 gap = 6050.
    pf::Box emptyCell = pf::Box::literal(" ", 500, 500);
    emptyCell.alignment = 0x22;
    emptyCell.backgroundColor = 0xf1e6dc;
    pf::Box classCell = pf::Box::value("[/.Allgemein.Steuerklasse]", 500, 500);
    classCell.alignment = 0x22;
    classCell.backgroundColor = 0xf1e6dc;
    // The designer info names est1a_1.frb, the same file name this page is written under
    // (kFormESt1A[0]). Rows run 1000 apart, and the tax-class row at 4500 sits between the income
    // row and the closing rule at 5500.
    return form(formFrame("ESt 1 A, Seite 1") +
                std::vector<ScriptElement>{pf::designerInfo("est1a_1.frb", {grid})} +
                field(1000, "Name", name) + field(2000, "Geburtsdatum", birth) +
                field(3000, w1252("Einkünfte aus nichtselbständiger Arbeit"), income) +
                std::vector<ScriptElement>{pf::pos(0, 4500), pf::box(pf::Box::literal("Steuerklasse", 5000)),
                                           pf::pos(5500, 4500), pf::box(emptyCell), pf::pos(6050, 4500),
                                           pf::box(classCell), pf::pos(0, 5500), pf::line(18500, 100, 1)});
}

// Shared by pages 2 and 3: page 2 gives the sheet name "ESt 1 A, Seite 2", and the body follows
// the frame. Page 1 adds designer info and page 4 puts a statement before the frame, so neither
// uses this.
ScriptAssembler est1aPage(int page, const std::vector<ScriptElement>& body) {
    return form(formFrame("ESt 1 A, Seite " + std::to_string(page)) + body);
}

ScriptAssembler est1aPage2() {
    pf::Box count = pf::Box::value("[/.Allgemein.Kinderzahl]", 2000);
    pf::Box sum = pf::Box::value("[/.Kinder]", 4000);
    sum.precision = 2;
    sum.alignment = 0x33;
    return est1aPage(2, field(1000, "Kinder", count) + field(2000, "Kindergeld zusammen", sum));
}

ScriptAssembler est1aPage3() {
    return est1aPage(3, field(1000, w1252("Veranlagungsart"), pf::Box::value("[/.Person.Veranlagung]", 9000)) +
                            field(2000, "Bank", pf::Box::value("[/.Person.Bankleitzahl]", 9000)));
}

ScriptAssembler est1aPage4() {
    // A landscape sheet: the income once more, across.
    pf::Box income = pf::Box::value("[/.Person.Einkommen]", 6000);
    income.precision = 2;
    // The orientation statement comes ahead of the frame, so it is the page's first statement; the
    // frame and the field follow as on the other pages.
    return form(std::vector<ScriptElement>{pf::orientation(1)} + formFrame("ESt 1 A, Seite 4") +
                field(1000, w1252("Summe der Einkünfte"), income));
}

ScriptAssembler anlageKind() {
    pf::Box benefit = pf::Box::value("[Kindergeld]", 4000);
    benefit.precision = 2;
    benefit.alignment = 0x33;
    // Has no formFrame, so the flag and margins are repeated here without the header. The field
    // paths are relative ([Vorname], [Kindergeld]) rather than starting with "/.", and they sit
    // between the two selects and the two unselects, which close in reverse order.
    return form(std::vector<ScriptElement>{pf::formFlag(), pf::margin(1500, 1500, 1000, 1500),
                                           pf::font(bold(140), {pf::box(pf::Box::literal("Anlage Kind", 9000))}),
                                           pf::globalSelect("Kinder"), pf::globalSelectNum("formnum")} +
                field(1500, "Vorname des Kindes", pf::Box::value("[Vorname]", 9000)) +
                field(2500, "Kindergeld", benefit) +
                std::vector<ScriptElement>{pf::globalUnselectNum(), pf::globalUnselect()});
}

// About three pages of text on the tax calculation.
std::string calculationText() {
    const std::string paragraph =
        "Die Steuerberechnung geht von der Summe der Eink&uuml;nfte aus. Davon werden die Sonderausgaben, "
        "die au&szlig;ergew&ouml;hnlichen Belastungen und die Freibetr&auml;ge f&uuml;r Kinder abgezogen, "
        "soweit sie g&uuml;nstiger sind als das Kindergeld. Aus dem zu versteuernden Einkommen ergibt sich "
        "nach dem <B>Splittingverfahren</B> die tarifliche Einkommensteuer; davon gehen die anzurechnenden "
        "Steuerabz&uuml;ge ab. Der Solidarit&auml;tszuschlag und die Kirchensteuer werden aus der "
        "festzusetzenden Einkommensteuer berechnet. <I>Alle Betr&auml;ge in &euro;.</I> ";
    std::string text;
    // 14 sections, each with three copies of the paragraph, give 42 paragraphs in all. Umlauts are
    // written as HTML entities, so the text itself stays ASCII.
    for (int section = 1; section <= 14; ++section) {
        text += "<B>Abschnitt " + std::to_string(section) + "</B><BR>";
        for (int i = 0; i < 3; ++i) text += paragraph;
        text += "<P>";
    }
    return text;
}

ScriptAssembler steuerberechnung() {
    // The value is an expression, not a literal. It joins the quoted "Seite " with the page number
    // converted by string(), so for page 2 it prints "Seite 2".
    pf::Box pageNumber = pf::Box::value("\"Seite \" + string(page)", 4000);
    pageNumber.alignment = 0x33;
    pf::Box text = pf::Box::literal(w1252(calculationText()), 18500, pf::kAutomatic);
    // Unlike the ESt pages it sets no form flag. picBox gets 2400 by 800, ten times the logo's 240
    // by 80 pixels, together with the quoted name of the logo file that writeDemoPrintForms writes
    // beside the forms.
    return form({pf::margin(1500, 1500, 1000, 1500),
                 pf::header({pf::pos(0, 0), pf::font(bold(), {pf::box(pf::Box::literal("Steuerberechnung 2026", 9000))}),
                             pf::pos(14500, 0), pf::box(pageNumber), pf::pos(0, pf::kAutomatic), pf::line(18500),
                             pf::vskip(200)}),
                 pf::picBox(2400, 800, quoted(democontent::kPrintFormLogo)), pf::pos(0, pf::kAutomatic),
                 pf::vskip(300), pf::htmlBox(text)});
}

bool writeLogo(const QString& path) {
    QImage logo(democontent::kPrintFormLogoWidth, democontent::kPrintFormLogoHeight, QImage::Format_ARGB32);
    logo.fill(QColor(220, 230, 241));
    QPainter painter(&logo);
    painter.setPen(QColor(31, 78, 121));
    painter.setBrush(QColor(31, 78, 121));
    // The height is reduced by one because the pen adds one pixel to the outline; the bar then
    // covers rows 0 to 79, and 61 columns.
    painter.drawRect(0, 0, 60, democontent::kPrintFormLogoHeight - 1);
    painter.drawRect(70, 30, 160, 20);
    // Painting is ended before the image is saved, so the PNG holds every stroke.
    painter.end();
    return logo.save(path, "PNG");
}

}  // namespace

namespace democontent {

bool writeDemoPrintForms(const std::string& programFolder, std::string& error) {
    const QString folder = Encoding::toQString(programFolder) + "/" + kPrintFormFolder;
    // mkpath also creates a missing program folder, and succeeds if the folder already exists.
    if (!QDir().mkpath(folder)) {
        error = "Ordner nicht anlegbar: " + Encoding::fromQString(folder);
        return false;
    }
    const std::string base = programFolder + "/" + kPrintFormFolder + "/";
    // All six forms are built before any file is written. The names come from the header's
    // constants, the same ones the form reader opens.
    const std::pair<const char*, ScriptAssembler> forms[] = {
        {kFormESt1A[0], est1aPage1()},     {kFormESt1A[1], est1aPage2()}, {kFormESt1A[2], est1aPage3()},
        {kFormESt1A[3], est1aPage4()},     {kFormAnlageKind, anlageKind()},
        {kFormSteuerberechnung, steuerberechnung()},
    };
    for (const auto& entry : forms) {
        // The first failed write stops the loop: forms written before it stay on disk, and later
        // forms and the logo are not written.
        if (!entry.second.writeFile(base + entry.first)) {
            error = std::string("Druckformular nicht schreibbar: ") + entry.first;
            return false;
        }
    }
    // The logo is written last, through the QString path, so a failed form also leaves no logo.
    if (!writeLogo(folder + "/" + kPrintFormLogo)) {
        error = std::string("Bild nicht schreibbar: ") + kPrintFormLogo;
        return false;
    }
    return true;
}

}  // namespace democontent
