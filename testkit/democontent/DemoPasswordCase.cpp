/*
 * Writes the password-protected demo case through the data model: it loads the schema from the
 * content folder, starts an empty file, sets the person's name and income, then writes the case
 * with the demo password. Any failing step prints a German message to standard error and returns
 * false.
 */
#include "testkit/democontent/DemoPasswordCase.h"

#include "testkit/democontent/DemoContentNames.h"

#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DataType.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <QString>

#include <iostream>

namespace democontent {

bool writePasswordCase(const std::string& folder) {
    DataManager manager;
    if (!manager.loadSchemaFile(folder + "/" + kSchemaFile)) {
        std::cerr << "democontent: Schema nicht lesbar\n";
        return false;
    }
    manager.newFile();
    Node* root = manager.getNode(NDX("/"));
    // A missing root or a refused set leaves filled false; the income is not set once setting the
    // name fails.
    const bool filled = root && root->set(DataType(w1252("Jörg Geheimer")), NDX("/.Person.Name"), 0) &&
                        root->set(DataType(DMCurrency(51234.75)), NDX("/.Person.Einkommen"), 0);
    if (!filled) {
        std::cerr << "democontent: Werte des Passwortfalls nicht gesetzt\n";
        return false;
    }
    manager.setPassword(kPasswordCasePassword);
    if (!manager.writeDataFile(DMFileName(folder + "/" + kPasswordCase))) {
        std::cerr << "democontent: " << Encoding::toQString(manager.getErrorMsg()).toStdString() << "\n";
        return false;
    }
    return true;
}

}  // namespace democontent
