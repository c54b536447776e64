// A compiled convert script ("QMORCNB05"), read by the manager that takes
// an earlier year's case over (not run: a script may loop by design).

#include "datamodel/interpreter/convert/DMConvertScriptManager.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DMException.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoCase.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace cv = testkit::convert;
namespace sc = testkit::script;

namespace {

// Writes the input to a scratch file and reads it as a convert script: true when the manager
// accepts it, false when it refuses it or throws DMException.
bool readConvertScript(const std::uint8_t* data, std::size_t size) {
    // Every input is read against the schema of the one shared demo case, so results depend only
    // on the bytes.
    DMSchemaContext& context = democontent::DemoCase::instance().manager().getSchemaContext();
    // The manager reads from a path, so the input bytes are written to a file first.
    const std::string path = testkit::fuzz::scratchFile("script.cnb", data, size);
    try {
        // A new manager for each input, so nothing loaded by an earlier input carries over.
        DMConvertScriptManager manager(context, true);
        return manager.read(path);
    } catch (const DMException&) {
        // A DMException counts as a refused input; exceptions of any other type leave the target.
        return false;
    }
}

// The seed inputs: the two compiled scripts of the demo case, and one program assembled here from
// statements.
std::vector<std::string> scripts() {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    return {
        testkit::readFile(demo.folder() + "/" + democontent::kAdjustScript),
        testkit::readFile(demo.folder() + "/" + democontent::kTakeOverScript),
        cv::program({cv::with({"/.Person"}, {"/.Person"}, sc::block({cv::move("Name"), cv::move("Einkommen")})),
                     cv::import("/.Kinder", cv::withTable(sc::block({cv::move("Vorname")}), true)),
                     cv::readToBuffer("\"alt.stf\"", "Alt")})
            .bytes(),
    };
}

}  // namespace

// Registers the target under its name with the read function and the seed list.
JVX_FUZZ_TARGET(convertscript, readConvertScript, scripts)
