#pragma once
// Runs ELSTER scripts written with the test kit through the ELSTER manager
// over the interpreter test tree.

#include "datamodel/interpreter/elster/DMElsterManager.h"
#include "testkit/model/InterpreterTestTree.h"
#include "testkit/ElsterScriptAssembler.h"
#include "testkit/TempDir.h"

#include <sstream>
#include <string>

namespace elstertest {

struct ElsterRun {
    explicit ElsterRun(const testkit::ScriptAssembler& assembler, const std::string& input = "")
        : in(input) {
        tree.context.m_root = tree.root.get();
        path = dir.write("script.edb", assembler.bytes());
        loaded = manager.read(path);
    }

    // Runs the loaded script; the manager's answer.
    bool run(bool asXml = true) { return manager.execute(in, out, tree.context, asXml); }

    const std::string& errors() const { return manager.m_errorMsg; }

    testkit::TempDir dir;
    interptest::Tree tree;
    std::string path;
    DMElsterManager manager;
    std::istringstream in;
    std::ostringstream out;
    bool loaded = false;
};

}  // namespace elstertest
