#pragma once
// One fuzz input read by the import entry as a file of the given name: a
// simulation, then a real import into a fresh import branch with every
// booking column assigned to the first seven columns (used by the CSV
// reader only).

#include "testkit/democontent/ImportBranch.h"

#include "import/ImportDefs.h"
#include "import/ImportExternData.h"
#include "import/ImportInputParams.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace importfuzz {

inline bool importBytes(const char* fileName, const std::uint8_t* data, std::size_t size) {
    democontent::ImportBranch branch;
    const std::string path = branch.file(fileName, std::string(reinterpret_cast<const char*>(data), size));
    ImportInputParams params;
    params.fileName = path.c_str();
    params.targetNode = branch.root();
    params.simulate = true;
    ImportExternData facade;
    const int simulated = facade.importFile(params, ';', nullptr);
    facade.getBestDelimiter();
    ColumnAssignment all;
    all.count = Import::kColumnCount;
    for (int i = 0; i < Import::kColumnCount; ++i) all.pairs[i] = {i, static_cast<Import::E_ColumnIndex>(i)};
    params.simulate = false;
    const int imported = facade.importFile(params, facade.getBestDelimiter(), &all);
    return simulated != 0 && imported != 0;
}

}  // namespace importfuzz
