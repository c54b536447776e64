// A compiled script file of the base language: header, string table, user
// functions and the element records of every base statement, read and
// built into its element tree (not run: a script may loop by design).

#include "datamodel/interpreter/script/tests/ScriptTestSupport.h"
#include "datamodel/values/DMException.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace sc = testkit::script;

namespace {

bool readScript(const std::uint8_t* data, std::size_t size) {
    scripttest::TestFactory factory;
    DMScriptFileContext fileContext(testkit::fuzz::scratchFile("script.tst", data, size), factory);
    try {
        if (!fileContext.read()) return false;
        std::unique_ptr<DMScriptElement> root(fileContext.create(nullptr));
        return root != nullptr;
    } catch (const DMException&) {
        return false;
    }
}

std::vector<std::string> scripts() {
    testkit::ScriptAssembler rich = scripttest::program({
        sc::define(sc::K_INT, "i", "0"),
        sc::whileLoop("i < 2", sc::block({sc::assign("i = i + 1")})),
        sc::ifElse("i == 2", sc::assign("[A] = 7"), sc::assign("[A] = 8")),
        sc::forRange(sc::K_INT, "k", "1", "2", sc::block({sc::assign("[B] = k")})),
        sc::switchCase("i", {{"1", testkit::ScriptElement::none()}, {"2", sc::assign("[B] = 5")}}, sc::block()),
        sc::select("T", {{"~F", "A"}}, sc::selectNum("2", sc::del("F"))),
        sc::tryBlock(sc::block({sc::error("\"x\"")})),
    });
    testkit::ScriptFunction twice;
    twice.name = "twice";
    twice.params = {{"a", 0}};
    twice.body = sc::block({sc::ret("a * 2")});
    rich.functions.push_back(twice);
    return {rich.bytes(), scripttest::program({}).bytes()};
}

}  // namespace

JVX_FUZZ_TARGET(script, readScript, scripts)
