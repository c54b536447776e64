#pragma once
// The host extension commands behind the built-in callExtension: message,
// progress and list boxes through the host's registered interfaces, import
// scripts, storing current values as meta data, cleaning every computed
// node and writing a container value into the tree. Errors a script may
// want to show or test come back as STRING results; without a registered
// host the user-interface commands answer with such a text (the progress
// box with BOOL false) instead of showing anything.

#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/values/DataType.h"

#include <string>
#include <utility>

class DMFileName;
class DMSchemaContext;
class Node;

// Runs the command of that name (exact, case included) with the parameter
// list (a LIST value) against the base node, which may be null.
DataType callExtension(const std::string& command, const DataType& parameters, Node* baseNode);

// Runs the convert script in the file on the import tree that is there
// already, with the arguments as its parameters; "OK" or the script's error
// text. The convert dialect defines it: the built-ins stand below it.
std::string runImportScript(DMSchemaContext& context, const DMFileName& file, const DataType& arguments);

// Stores the current value of every data node of kind INT, DOUBLE, STRING,
// DATE or CURRENCY that is neither read-only nor external as its meta value
// of the name.
class DFSStoreOldValues : public DMNodeVisitorInterface {
public:
    explicit DFSStoreOldValues(std::string metaName) : m_metaName(std::move(metaName)) {}
    void onEnter(Node* node) override;
    int storedCount() const { return m_count; }

private:
    std::string m_metaName;
    int m_count = 0;
};
