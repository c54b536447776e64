#pragma once
// A data manager on a schema that holds the demo content's import branch
// below "/.System", or another branch a test describes; files to import are
// written into a folder of its own. One schema is loaded at a time in a
// process, so the manager and the process-wide tables go with the object.
// For the tests, fuzz programs and benchmarks of the import.

#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoImport.h"

#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DataType.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace democontent {

using BranchMaker = testkit::SchemaNode (*)(testkit::SchemaBuilder&);

class ImportBranch {
public:
    explicit ImportBranch(BranchMaker branch = democontent::importBranch) {
        testkit::SchemaBuilder schema;
        schema.root().add(testkit::SchemaNode::record("System", {branch(schema)}));
        const std::string file = m_dir.file("import.ddb");
        if (!schema.write(file) || !m_manager->loadSchemaFile(file))
            throw std::runtime_error("the schema of the import branch does not load");
        m_manager->newFile();
    }
    ~ImportBranch() {
        m_manager.reset();
        DataManager::cleanUp();
    }
    ImportBranch(const ImportBranch&) = delete;
    ImportBranch& operator=(const ImportBranch&) = delete;

    // "/.System.ImportExternalData".
    Node* root() const { return m_manager->getNode(NDX(democontent::kImportRoot)); }
    // A node below the root, such as "DataSets.2.Betrag".
    Node* node(const std::string& path) const { return root()->getNode(NDX(path.c_str())); }
    DataType value(const std::string& path) const {
        Node* found = node(path);
        return found ? found->get() : DataType();
    }
    int rows(const std::string& table) const {
        Node* found = node(table);
        return found ? found->count() : -1;
    }
    // Writes the bytes into the folder; the file's path.
    std::string file(const std::string& name, const std::string& bytes) const { return m_dir.write(name, bytes); }
    DataManager& manager() { return *m_manager; }

private:
    testkit::TempDir m_dir;
    std::unique_ptr<DataManager> m_manager = std::make_unique<DataManager>();
};

}  // namespace democontent
