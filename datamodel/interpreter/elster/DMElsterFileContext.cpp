/*
 * Binds a compiled ELSTER script file to the ELSTER element factory.
 */
#include "datamodel/interpreter/elster/DMElsterFileContext.h"

#include "datamodel/interpreter/elster/ElsterElementFactory.h"

DMElsterFileContext::DMElsterFileContext(const std::string& path)
    : DMScriptFileContext(path, ElsterElementFactory::instance()) {}
