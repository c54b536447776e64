#include "testkit/democontent/DemoElsterScript.h"

#include "services/Encoding.h"
#include "testkit/ElsterScriptAssembler.h"
#include "testkit/ScriptAssemblerStatements.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdint>
#include <vector>

namespace democontent {

namespace {

namespace elster = testkit::elster;
namespace script = testkit::script;

// Positions in the table of transfer-record descriptions.
enum Field : std::uint16_t {
    NAME,
    EINKOMMEN,
    GEBURTSDATUM,
    VERHEIRATET,
    HINWEIS,
    GESAMTBETRAG,
    KIND_VORNAME,
    KIND_KINDERGELD
};

// One description per field, in the order of the positions above.
std::vector<elster::TransferDescription> descriptions() {
    const std::string main = w1252("Hauptvordruck");
    const std::string child = w1252("Anlage Kind");
    return {
        {"0100101", 4, 45, 0, w1252("Name"), main, w1252("Name, Vorname"), 7, 0},
        {"0100201", 6, 0, 0, w1252("Einkommen"), main, w1252("Einkünfte"), 12, 0},
        {"0100301", 3, 0, 0, w1252("Geburtsdatum"), main, w1252("Geburtsdatum"), 8, 0},
        {"0100401", 8, 0, 0, w1252("Verheiratet"), main, w1252("verheiratet"), 15, 0},
        {"0100501", 4, 40, 0, w1252("Hinweis"), main, w1252("Hinweis zur Währung"), 0, 0},
        {"0100601", 5, 0, 0, w1252("Gesamtbetrag"), main, w1252("Summe der Einkünfte"), 20, 1},
        {"0200101", 4, 30, 0, w1252("Vorname"), child, w1252("Vorname des Kindes"), 4, 0},
        {"0200201", 9, 0, 99, w1252("Kindergeld"), child, w1252("Kindergeld"), 6, 0},
    };
}

testkit::ScriptAssembler transferScript() {
    // The person's form: index and running number are those of the root.
    const testkit::ScriptElement person = script::block({elster::transfer({
        {"[/.Person.Name]", NAME},
        {"[/.Person.Einkommen]", EINKOMMEN},
        {"[/.Person.Geburtsdatum]", GEBURTSDATUM},
        {"[/.Person.Verheiratet]", VERHEIRATET},
        {w1252("\"Alle Beträge in €\""), HINWEIS},
        {"[/.Gesamtbetrag]", GESAMTBETRAG},
    })});
    // The children's form carries index 2; each child is one running
    // number, counted by the table loop. Amounts have eight characters.
    const testkit::ScriptElement children = script::block(
        {elster::index("2"),
         script::table("Kinder", "", "nr", "",
                       script::block({elster::lfdNum("nr"),
                                      elster::transfer({{"[Vorname]", KIND_VORNAME},
                                                        {"[Kindergeld]", KIND_KINDERGELD, false, 8}})}))});
    return elster::assembler({elster::transferDB(descriptions()), person, children});
}

}  // namespace

bool writeElsterTransferScript(const std::string& folder) {
    const std::string path = folder + "/" + kElsterTransferScript;
    if (!QDir().mkpath(QFileInfo(QString::fromLocal8Bit(path.c_str())).absolutePath())) return false;
    return transferScript().writeFile(path);
}

}  // namespace democontent
