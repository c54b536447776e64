#pragma once
// A reader of delimiter-separated lines, which takes a column assignment.

#include "import/ImportDefs.h"
#include "import/ImportFileBase.h"

#include <string>

class ImportCSVInterface : public ImportFileBase {
public:
    virtual void assignColumns(const ColumnAssignment& assignment) = 0;

    // The text without the double quotes that enclose it, when it is
    // enclosed in them.
    static std::string stripQuotes(const char* text);
};
