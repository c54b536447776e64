/*
 * Shared fixture for the reader tests: each test gets its own import branch and ImportExternData
 * facade. A test imports a file written into the branch, with options built through real() or
 * simulation() and adjusted by the chained setters. assign() builds the ColumnAssignment that maps
 * input columns to target fields. error(), preview() and booking() read back what the facade and
 * the branch hold after the call.
 */
#pragma once
// What the tests of the readers share: the import branch, the import entry,
// and an import of a file written for the test.

#include "testkit/democontent/ImportBranch.h"

#include "import/ImportDefs.h"
#include "import/ImportExternData.h"
#include "import/ImportInputParams.h"
#include "import/ImportRecordSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace importtest {

// Fills pairs in the order given and counts them; the list must fit the capacity of pairs, since
// nothing here checks it.
inline ColumnAssignment assign(std::initializer_list<std::pair<int, Import::E_ColumnIndex>> pairs) {
    ColumnAssignment assignment;
    assignment.count = 0;
    for (const auto& [input, target] : pairs) assignment.pairs[assignment.count++] = {input, target};
    return assignment;
}

class ImportTest : public ::testing::Test {
protected:
    struct Options {
        bool simulate = false;
        char delimiter = ';';
        const ColumnAssignment* assignment = nullptr;
        bool header = false;

        Options& delimitedBy(char c) {
            delimiter = c;
            return *this;
        }
        Options& withHeader() {
            header = true;
            return *this;
        }
    };
    // real() and simulation() differ only in simulate, and both start with ';' as the delimiter
    // and no header.
    static Options real(const ColumnAssignment* assignment = nullptr) {
        Options options;
        options.assignment = assignment;
        return options;
    }
    static Options simulation(const ColumnAssignment* assignment = nullptr) {
        Options options = real(assignment);
        options.simulate = true;
        return options;
    }

    // Writes the bytes under the name and imports them.
    int import(const std::string& name, const std::string& bytes, const Options& options) {
        return importPath(branch.file(name, bytes), options);
    }
    int importPath(const std::string& path, const Options& options) {
        ImportInputParams params;
        params.fileName = path.c_str();
        params.targetNode = branch.root();
        // A real import writes this text as the session's ImportInfo.
        params.infoText = options.simulate ? "Simulation" : "Import vom 05.03.2012";
        params.firstLineIsHeader = options.header;
        params.simulate = options.simulate;
        // importFile gets a pointer to a copy, so the caller's assignment, often a shared
        // constant, stays as it was.
        ColumnAssignment copy;
        if (options.assignment) copy = *options.assignment;
        return facade.importFile(params, options.delimiter, options.assignment ? &copy : nullptr);
    }
    // Returns "(kein Modul)" when getErrorMsg is null, so a null message and an empty one compare
    // differently.
    std::string error() const { return facade.getErrorMsg() ? facade.getErrorMsg() : "(kein Modul)"; }
    // Dereferences without a check, relying on the facade to answer a non-null preview even before
    // any import.
    const ImportRecordSet& preview() const { return *facade.getLastSimulatedImport(); }
    // A booking's field, rows counted from 1.
    DataType booking(int row, const char* field) const {
        return branch.value("DataSets." + std::to_string(row) + "." + field);
    }

    democontent::ImportBranch branch;
    ImportExternData facade;
};

}  // namespace importtest
