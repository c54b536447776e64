// The help texts of the demo install's commands: one section per command,
// headed by its name in square brackets and ended by "--". Windows-1252,
// lines ended by a line feed alone, as the program reads them.

#include "testkit/democontent/DemoCommandsHelp.h"

#include "services/Encoding.h"

#include <fstream>
#include <utility>
#include <vector>

namespace democontent {

namespace {

using Section = std::pair<const char*, std::vector<const char*>>;

const std::vector<Section>& sections() {
    static const std::vector<Section> all = {
        {"NOOP",
         {"Leer-Command: Keine Funktion.", "Der Name steht immer für ein Command, das nichts tut; Menüeinträge",
          "ohne eigene Funktion können es aufrufen."}},
        {"CommandQueue",
         {"Führt alle Commands der Command-Queue aus, in der Reihenfolge, in der sie",
          "eingereiht wurden. Commands, die während des Laufs eingereiht werden, laufen",
          "im selben Lauf mit; ein Command, das gerade nicht ausführbar ist, entfällt."}},
        {"FileSave",
         {"Sichert den geöffneten Steuerfall unter seinem Dateinamen.", "",
          "Parameter: keine.", "Tastenkürzel: Strg+S"}},
    };
    return all;
}

}  // namespace

bool writeCommandsHelp(const std::string& appFolder) {
    std::string text;
    for (const Section& section : sections()) {
        text += std::string("[") + section.first + "]\n";
        for (const char* line : section.second) text += w1252(line) + "\n";
        text += "--\n";
    }
    std::ofstream out(appFolder + "/" + kCommandsHelpFile, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

}  // namespace democontent
