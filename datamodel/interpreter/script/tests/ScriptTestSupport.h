#pragma once
// A minimal script dialect for the engine tests ("QMORTEST", base language
// only) and a harness that writes a script with the assembler, loads it and
// runs it over the interpreter test tree.

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptElementBlock.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/script/DMScriptFileHeader.h"
#include "testkit/model/InterpreterTestTree.h"
#include "testkit/ScriptAssembler.h"
#include "testkit/TempDir.h"
#include "datamodel/values/DMIVariable.h"

#include <memory>
#include <sstream>
#include <string>

namespace scripttest {

class TestHeader : public DMScriptFileHeader {
public:
    const char* getMagic() const override { return "QMORTEST"; }
};

class TestFactory : public DMScriptFactory {
public:
    DMScriptFileHeader* createHeader() const override { return new TestHeader; }
};

// One script file: loaded on construction, run on demand.
struct Script {
    explicit Script(const testkit::ScriptAssembler& assembler, const std::string& name = "script.tst") {
        path = dir.write(name, assembler.bytes());
        load();
    }
    Script(const std::string& bytes, const std::string& name) {
        path = dir.write(name, bytes);
        load();
    }

    void load() {
        fileContext.reset(new DMScriptFileContext(path, factory));
        loaded = fileContext->read();
        if (loaded) root.reset(fileContext->create(nullptr));
    }

    // Runs the root over the tree; the result of the root's execute.
    int run() {
        tree.context.m_root = tree.root.get();
        context.reset(new DMScriptContext(in, out, tree.context, fileContext.get(), nullptr));
        return root->execute(*context);
    }

    // Runs the root block's statements without ending the block, so its
    // local variables can be read afterwards with var().
    int runKeepingVariables() {
        tree.context.m_root = tree.root.get();
        context.reset(new DMScriptContext(in, out, tree.context, fileContext.get(), nullptr));
        return static_cast<DMScriptElementBlock&>(*root).executeSubNodes(*context);
    }

    DataType var(const std::string& name) const {
        DMIVariable* variables = root ? root->getVar() : nullptr;
        return variables ? variables->get(name) : DataType();
    }

    const std::string& errors() const { return fileContext->errorMsg(); }

    testkit::TempDir dir;
    std::string path;
    TestFactory factory;
    interptest::Tree tree;
    std::istringstream in;
    std::ostringstream out;
    std::unique_ptr<DMScriptFileContext> fileContext;
    std::unique_ptr<DMScriptElement> root;
    std::unique_ptr<DMScriptContext> context;
    bool loaded = false;
};

// An assembler whose root block holds the given statements.
inline testkit::ScriptAssembler program(const std::vector<testkit::ScriptElement>& statements) {
    testkit::ScriptAssembler assembler;
    assembler.root = testkit::script::block(statements);
    return assembler;
}

}  // namespace scripttest
