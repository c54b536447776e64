/*
 * Keeps one demo setup per process: a scratch TempDir with the written demo content, a DataManager
 * loaded with its schema, and a fixed case filled into it. instance() builds it on first call. The
 * constructor throws when the content cannot be written or the schema does not load. refill sets
 * the same values each time, and savedCase saves that case and returns the file's bytes.
 */
#include "testkit/democontent/DemoCase.h"

#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"

#include "datamodel/model/DataManager.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "services/DMDate.h"
#include "testkit/TempDir.h"

#include <stdexcept>

namespace democontent {

namespace {

// The folder and the manager live until the program ends.
testkit::TempDir& scratch() {
    // Function-local statics are built on first use and destroyed at program end, so the folder is
    // removed only then.
    static testkit::TempDir folder;
    return folder;
}

DataManager& demoManager() {
    static DataManager manager;
    return manager;
}

// Along the path from the root, so that missing table rows are made.
bool setValue(DataManager& manager, const char* path, const DataType& value) {
    Node* root = manager.getSchemaContext().m_root;
    // Gives false without a schema root or when the set fails; refill ignores the result.
    return root && root->set(value, NDX(path), 0);
}

}  // namespace

DemoCase& DemoCase::instance() {
    static DemoCase demoCase;
    return demoCase;
}

// The content is written before the schema is loaded from the same folder, because the schema file
// is part of that content.
DemoCase::DemoCase() : m_folder(scratch().path()) {
    std::string error;
    if (!writeDemoContent(m_folder, error)) throw std::runtime_error(error);
    if (!demoManager().loadSchemaFile(m_folder + "/" + kSchemaFile))
        throw std::runtime_error("the demo schema does not load");
    // Filled once here, so the first user finds the case without calling refill.
    refill();
}

DataManager& DemoCase::manager() { return demoManager(); }

void DemoCase::refill() {
    DataManager& manager = demoManager();
    // Each refill begins with newFile and then sets the same nine values.
    manager.newFile();
    setValue(manager, "/.Person.Name", DataType("Erika Muster"));
    setValue(manager, "/.Person.Einkommen", DataType(DMCurrency(48000.5)));
    setValue(manager, "/.Person.Geburtsdatum", DataType(DMDate(12u, 8u, 1980u)));
    setValue(manager, "/.Person.Verheiratet", DataType(true));
    // The rows Kinder 1 and 2 come into being through the set along the path.
    setValue(manager, "/.Kinder.1.Vorname", DataType("Lena"));
    setValue(manager, "/.Kinder.2.Vorname", DataType("Paul"));
    setValue(manager, "/.Kinder.2.Kindergeld", DataType(DMCurrency(3000)));
    // The navigator shows a note and an explanation at their topic.
    setValue(manager, "/.Belastungen.Notiz", DataType("Belege <Brille> nachreichen"));
    setValue(manager, "/.Belastungen.Erklaerung", DataType("Kosten der Zahnbehandlung"));
}

std::string DemoCase::write(const std::string& name, const std::string& bytes) const {
    // The scratch folder is the same folder as m_folder.
    return scratch().write(name, bytes);
}

std::string DemoCase::savedCase(const std::string& password) {
    DataManager& manager = demoManager();
    // Refilled first, so the saved file holds the filled case whatever an earlier user changed.
    refill();
    manager.setPassword(password);
    const std::string path = m_folder + "/gespeichert.stf";
    const bool saved = manager.writeDataFile(DMFileName(path));
    // The password is cleared again, so it does not carry over to later saves through the shared
    // manager.
    manager.setPassword(std::string());
    // A failed write gives "" rather than the bytes of a file left from an earlier call.
    return saved ? testkit::readFile(path) : std::string();
}

}  // namespace democontent
