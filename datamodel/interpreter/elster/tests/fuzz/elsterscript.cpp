// A compiled ELSTER script ("QMOREDB") with its description tables, read
// by the ELSTER manager (not run: a script may loop by design).

#include "datamodel/interpreter/elster/DMElsterManager.h"
#include "datamodel/values/DMException.h"
#include "testkit/ElsterScriptAssembler.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoCase.h"
#include "testkit/democontent/DemoElsterScript.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace el = testkit::elster;
namespace sc = testkit::script;

namespace {

bool readElsterScript(const std::uint8_t* data, std::size_t size) {
    const std::string path = testkit::fuzz::scratchFile("script.edb", data, size);
    try {
        DMElsterManager manager;
        return manager.read(path);
    } catch (const DMException&) {
        // A second table statement is refused this way.
        return false;
    }
}

std::vector<std::string> scripts() {
    const std::string demo =
        testkit::readFile(democontent::DemoCase::instance().folder() + "/" + democontent::kElsterTransferScript);
    testkit::ScriptAssembler tables = el::assembler({
        el::transferDB({{"0100001", 4, 20, 0, "Name", "ESt 1 A", "Zeile 8", 8, 1}}),
        el::bescheidDB({{"0100001", "Festsetzung", 4, 0, 0}}),
        el::transfer({{"[/.Person.Name]", 0, true, 0}}),
        el::lfdNum("1"),
        el::index("1"),
        el::openOutput("\"ausgabe.txt\""),
    });
    return {demo, tables.bytes()};
}

}  // namespace

JVX_FUZZ_TARGET(elsterscript, readElsterScript, scripts)
