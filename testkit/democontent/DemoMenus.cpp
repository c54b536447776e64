// The demo content's menus and shortcuts, as the tax content defines them:
// each menu node's children are its entries (in order), an entry with a
// "SubMenu" is a submenu, and "AccKey" names a shortcut with the content's
// own key names. The definitions are read only: they belong to the
// content, not to a tax file, which therefore does not store them.

#include "testkit/democontent/DemoMenus.h"

#include "testkit/democontent/DemoContentNames.h"

#include "services/Encoding.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using N = testkit::SchemaNode;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A text of the definitions; German texts pass through w1252.
N text(const std::string& name, const std::string& value) {
    return N::string(name, quoted(w1252(value))).withOptions(testkit::SchemaOption::ReadOnly);
}

// An entry running a command; German captions pass through w1252.
N entry(const std::string& name, const std::string& caption, const std::string& command,
        const std::string& key = std::string()) {
    std::vector<N> keys{text("CommandName", command)};
    if (!caption.empty()) keys.insert(keys.begin(), text("Caption", caption));
    if (!key.empty()) keys.push_back(text("AccKey", key));
    return N::record(name, keys);
}

// An entry opening a dialog by its name: a clone of "GotoDialog" that the
// menu registers under the entry's name.
N gotoDialogEntry(const std::string& name, const std::string& caption, const std::string& dialog) {
    return N::record(name, {text("Caption", caption), text("BaseCommand", "GotoDialog"), text("CommandName", name),
                            text("Param", dialog)});
}

N separator(const std::string& name) { return N::record(name, {text("Caption", "-")}); }

N submenu(const std::string& name, const std::string& caption, const std::vector<N>& entries) {
    return N::record(name, {text("Caption", caption), N::record("SubMenu", entries)});
}

N fileMenu(const N& takeOverEntry) {
    return submenu("Datei", "&Datei",
                   {entry("Neu", "&Neu", "FileNew", "Strg+N"), entry("Oeffnen", "Ö&ffnen...", "FileOpen", "Strg+O"),
                    entry("Sichern", "&Speichern", "FileSave", "Strg+S"),
                    entry("SichernUnter", "Speichern &unter...", "FileSaveAs"),
                    entry("Passwort", "&Passwort...", "SetPassword"), entry("Schliessen", "S&chließen", "FileClose"),
                    separator("Trenner1"),
                    submenu("Convert", "Daten&übernahme", {takeOverEntry}), separator("Trenner2"),
                    entry("Drucken", "&Drucken...", "FilePrint", "Strg+P"), separator("Trenner3"),
                    entry("Beenden", "&Beenden", "CloseApplication", "Alt+F4")});
}

N editMenu() {
    return submenu("Bearbeiten", "&Bearbeiten",
                   {entry("Rueckgaengig", "&Rückgängig", "JVXUndo"), entry("Wiederholen", "&Wiederherstellen", "JVXRedo"),
                    separator("Trenner1"), entry("Kopieren", "Dialog &kopieren", "ViewDlgCopy"),
                    entry("Einfuegen", "Dialog &einfügen", "ViewDlgPaste"), separator("Trenner2"),
                    entry("Optionen", "&Optionen...", "OptionsAllgemein"), separator("Trenner3"),
                    entry("Notiz", "Persönliche &Notiz", "ShowPostIt"),
                    entry("Erlaeuterungen", "&Erläuterungen für das Finanzamt", "ShowExplain")});
}

N navigationMenu() {
    return submenu("Navigation", "&Navigation",
                   {entry("Zurueck", "&Zurück", "NavHistoryBack", "Alt+Links"),
                    entry("Vor", "&Vor", "NavHistoryForward", "Alt+Rechts"),
                    entry("Weiter", "&Nächster Dialog", "NavNextNode", "Alt+Runter"),
                    entry("Hoch", "Ü&bergeordnetes Thema", "NavParent"),
                    gotoDialogEntry("GeheZuSonderausgaben", "&Gehe zu Sonderausgaben",
                                    democontent::kDialogSonderausgabenName),
                    submenu("Markierung", "&Markierung",
                            {entry("Erledigt", "Als &erledigt markieren", "NavMarkCurrentNodeReady"),
                             entry("Offen", "Als &unerledigt markieren", "NavMarkCurrentNodeNotReady"),
                             entry("Ohne", "Markierung &entfernen", "NavUnMarkCurrentNode")})});
}

// The help menu's second entry is a list of commands the content defines:
// it shows the take-over menu.
N helpMenu() {
    return submenu("Hilfe", "&Hilfe",
                   {entry("Info", "&Info", "HelpAbout"),
                    N::record("Uebernahmemenue",
                              {text("Caption", "Menü der Daten&übernahme"), text("BaseCommand", "CommandList"),
                               text("CommandName", "ZeigeUebernahmeMenue"),
                               N::container("Param", "makeList(\"ShowDatenuebernahmeMenu\")")
                                   .withOptions(testkit::SchemaOption::ReadOnly)}),
                    entry("Steuerbuch", "&Steuerhandbuch", "ViewSteuerbuch")});
}

// The names the content gives the keys in "AccKey" texts.
N keyDefs() {
    const std::pair<const char*, const char*> names[] = {
        {"CTRL", "Strg"},  {"SHIFT", "Umschalt"}, {"ALT", "Alt"},    {"ESC", "Esc"},
        {"DEL", "Entf"},   {"INS", "Einfg"},      {"LEFT", "Links"}, {"RIGHT", "Rechts"},
        {"UP", "Hoch"},    {"DOWN", "Runter"},    {"PGUP", "BildAuf"}, {"PGDN", "BildAb"}};
    std::vector<N> keys;
    for (const auto& name : names) keys.push_back(text(name.first, name.second));
    return N::record("KeyDefs", keys);
}

// What the menu bar shows while a previous year's case is taken over.
N takeOverMenu() {
    return N::record("DatenuebernahmeMenu",
                     {submenu("Uebernahme", "&Datenübernahme",
                              {entry("Hauptmenue", "&Zurück zum Hauptmenü", "ShowMainMenu"),
                               entry("Abbrechen", "Übernahme &abbrechen", "IDU_Abbrechen")})});
}

// The main toolbar's buttons the content describes: the filing drop-down
// (its header gives caption, hint and icon; the first entry is the button's
// command), the current form and the result.
N toolbarMenu() {
    N filing = submenu("Elster", "Versenden",
                       {entry("Senden", "Steuererklärung &versenden...", "ElsterTransfer"),
                        entry("Bescheid", "&Bescheid abholen...", "ElsterGetBescheid"),
                        entry("Archiv", "&Archiv der Übertragungen...", "ElsterOpenSteuerfallArchive")});
    filing.fields.insert(filing.fields.begin() + 1, text("Hint", "Steuererklärung elektronisch versenden"));
    filing.fields.insert(filing.fields.begin() + 2, text("Icon", "elster"));
    const auto button = [](const std::string& name, const std::string& caption, const std::string& hint) {
        return N::record(name, {text("Caption", caption), text("Hint", hint)});
    };
    return N::record("ToolBar", {N::record("SubMenu", {filing, button("AktuellesFormular", "Formular",
                                                                      "Aktuelles Formular anzeigen"),
                                                       button("Ergebnis", "Ergebnis", "Steuerberechnung anzeigen")})});
}

// The developers' shortcuts: the command caller, the command list and the
// navigation tree as XML.
N debugMenu() {
    return N::record("DebugMenu", {entry("CommandCaller", "", "ShowCommandCallerDlg", "Strg+Umschalt+K"),
                                   entry("ExportCommands", "", "ExportCommands", "Strg+Umschalt+E"),
                                   entry("NavtreeXML", "Navigationsbaum als XML", "GenerateNavtreeXML",
                                         "Strg+Umschalt+X")});
}

}  // namespace

namespace democontent {

testkit::SchemaNode menuRecord(const testkit::SchemaNode& takeOverEntry) {
    const N mainMenu =
        N::record("MainMenu", {keyDefs(), N::record("SubMenu", {fileMenu(takeOverEntry), editMenu(), navigationMenu(),
                                                                helpMenu()})});
    return N::record("Menu", {mainMenu, takeOverMenu(), toolbarMenu(), debugMenu()});
}

testkit::SchemaNode acceleratorsRecord() {
    return N::record("Accelerators", {entry("Neu", "", "FileNew", "Strg+N"), entry("Oeffnen", "", "FileOpen", "Strg+O"),
                                      entry("Sichern", "", "FileSave", "Strg+S"),
                                      entry("Drucken", "", "FilePrint", "Strg+P"),
                                      entry("Zurueck", "", "NavHistoryBack", "Alt+Links"),
                                      entry("Vor", "", "NavHistoryForward", "Alt+Rechts"),
                                      entry("Weiter", "", "NavNextNode", "Alt+Runter")});
}

}  // namespace democontent
