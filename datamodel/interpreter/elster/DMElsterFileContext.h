#pragma once
// Reads a compiled ELSTER script with the ELSTER factory.

#include "datamodel/interpreter/script/DMScriptFileContext.h"

#include <string>

class DMElsterFileContext : public DMScriptFileContext {
public:
    explicit DMElsterFileContext(const std::string& path);
};
