#pragma once
// Loading print forms written with the test kit's writer: the file context
// of the print dialect and the element tree of its root.

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/PrintElementFactory.h"
#include "testkit/PrintFormWriter.h"
#include "testkit/TempDir.h"

#include <memory>
#include <string>

namespace layouttest {

// One loaded form: the file context and, when it reads, the root element.
struct LoadedForm {
    explicit LoadedForm(const std::string& bytes, const std::string& name = "form.frb") {
        path = dir.write(name, bytes);
        context = std::make_unique<DMPrintFileContext>(path, PrintElementFactory::instance());
        headerRead = context->read();
        if (headerRead) root.reset(context->create(nullptr));
    }
    explicit LoadedForm(const testkit::ScriptAssembler& form) : LoadedForm(form.bytes()) {}

    bool loaded() const { return root != nullptr; }
    const std::string& errors() const { return context->errorMsg(); }

    testkit::TempDir dir;
    std::string path;
    std::unique_ptr<DMPrintFileContext> context;
    std::unique_ptr<DMScriptElement> root;
    bool headerRead = false;
};

}  // namespace layouttest
