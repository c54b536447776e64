// Formula texts, evaluated over the demo case as the dialogs, the schema's
// expressions and the help evaluate them: the text up to the first zero
// byte, once as a value and once as a node.

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/values/DMException.h"
#include "testkit/democontent/DemoCase.h"
#include "testkit/fuzz/FuzzTarget.h"

namespace {

bool evaluate(const std::uint8_t* data, std::size_t size) {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    const std::string text(reinterpret_cast<const char*>(data), size);
    DMSchemaContext& context = demo.manager().getSchemaContext();
    bool valid = false;
    try {
        DMInterpreter interpreter(&context, nullptr);
        valid = interpreter.interpret(text.c_str(), context.m_root).valid();
        DMInterpreter asNode(&context, nullptr);
        asNode.interpretAsNode(text.c_str(), context.m_root);
    } catch (const DMException&) {
        // Wrong-kind access and undefined variables are reported this way.
    }
    demo.refill();
    return valid;
}

std::vector<std::string> formulas() {
    return {"[/.Person.Einkommen] + [/.Kinder] * 2",
            "if([/.Person.Verheiratet], \"ja\", \"nein\")",
            "[/.Kinder.2.Vorname] == \"Paul\" & [/.Person.Name] != \"\"",
            "date(1, 8, 2026) - [/.Person.Geburtsdatum]",
            "tblSum([/.Kinder], [Kindergeld])",
            "max(1, 2.5, 3) + abs(-4) + RundNStellenAb(3.14159, 2)",
            "[/.Person.Name] = \"Neu\"",
            "{a = [/.Kinder.1.Vorname], b = 5.3.2021d}.b"};
}

}  // namespace

JVX_FUZZ_TARGET(formula, evaluate, formulas)
