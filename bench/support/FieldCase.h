#pragma once
// The case of the benchmarks over a dialog of many fields: below "/.Fall"
// the fields "F0", "F1", ...: texts at even numbers, amounts of 1500 at odd
// ones, loaded as the open case from a schema written into the folder.

#include "app/Core/DataManagement.h"
#include "bench/support/DialogFolder.h"
#include "datamodel/model/DataManager.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

inline void loadFieldCase(const DialogFolder& folder, int fieldCount, const std::string& schemaName) {
    using N = testkit::SchemaNode;
    testkit::SchemaBuilder schema;
    std::vector<N> fields;
    for (int i = 0; i < fieldCount; ++i)
        fields.push_back(i % 2 ? N::currency("F" + std::to_string(i), "1500") : N::string("F" + std::to_string(i)));
    schema.root().add(N::record("Fall", fields));
    const std::string schemaFile = folder.file(schemaName);
    if (!schema.write(schemaFile) || !testkit::convert::program({}).writeFile(folder.file("adjust.cnb"))) std::abort();
    cDataManagement::theInstance()->Init(schemaFile.c_str());
    cDataManagement::theInstance()->GetDataManager().newFile();
    cDataManagement::theInstance()->makeAllNodesClean();
}

}  // namespace bench
