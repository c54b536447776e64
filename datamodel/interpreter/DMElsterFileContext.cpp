/*
 * A script file context whose elements come from ElsterElementFactory::instance().
 */
#include "datamodel/interpreter/DMElsterFileContext.h"

#include "datamodel/interpreter/ElsterElementFactory.h"

DMElsterFileContext::DMElsterFileContext(const std::string& path)
    : DMScriptFileContext(path, ElsterElementFactory::instance()) {}
