/*
 * Binds reading of a compiled script to the convert factory and gathers the run's progress lines
 * in one string, each ended by a line feed.
 */
#include "datamodel/interpreter/convert/DMConvertScriptFileContext.h"

#include "datamodel/interpreter/convert/DMConvertScriptFactory.h"

DMConvertScriptFileContext::DMConvertScriptFileContext(const std::string& path, std::ostream&)
    : DMScriptFileContext(path, DMConvertScriptFactory::instance()) {}

void DMConvertScriptFileContext::addConvertMessage(const std::string& text) {
    m_convertMessages += text;
    m_convertMessages += '\n';
}
