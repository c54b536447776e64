/*
 * Implements the ELSTER run context. While an output file is set, getOutStream returns it instead
 * of the run's stream. openOFStream replaces any earlier file, closeOFStream drops it, and the
 * destructor closes what is left. setUSB keeps the last accepted sub-area number as the lower
 * bound for the next one.
 */
#include "datamodel/interpreter/elster/DMElsterContext.h"

#include "datamodel/interpreter/elster/ElsterElementTransferDB.h"
#include "datamodel/interpreter/elster/ElsterTransferObject.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

DMElsterContext::DMElsterContext(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext,
                                 DMScriptFileContext* fileContext, DMScriptFunctionContainer* functions)
    : DMScriptContext(in, out, schemaContext, fileContext, functions) {}

DMElsterContext::~DMElsterContext() { closeOFStream(); }

std::ostream& DMElsterContext::getOutStream() const {
    if (m_pOutputFile) return *m_pOutputFile;
    return DMScriptContext::getOutStream();
}

bool DMElsterContext::openOFStream(const std::string& path) {
    // The earlier file is closed before a new one takes its place, so opening the same path again
    // truncates it again.
    closeOFStream();
    m_pOutputFile.reset(new std::ofstream);
    // With trunc an existing file is emptied. Binary mode writes line ends exactly as given, so CR
    // LF stays two bytes.
    m_pOutputFile->open(CrossPlatformApi::fileSystemEncoding(path),
                        std::ios::out | std::ios::binary | std::ios::trunc);
    return !m_pOutputFile->fail();
}

bool DMElsterContext::closeOFStream() {
    if (!m_pOutputFile) return false;
    m_pOutputFile->close();
    m_pOutputFile.reset();
    return true;
}

bool DMElsterContext::setUSB(std::uint32_t number) {
    // Worked run: m_lastUSB starts at 0. A first 0 is refused, 5 is accepted, a second 5 is
    // refused, 7 is accepted, and 100000 is refused by the range.
    if (number > 99999) {
        setScriptErrorMsg("Die Untersachbereichsnummer muss im Bereich von 0 bis 99999 liegen.");
        return false;
    }
    if (number <= m_lastUSB) {
        // Static, so the text is converted to Windows-1252 only once.
        static const std::string notAscending =
            w1252("Die Folge-Untersachbereichsnummer muss größer als die vorherige sein.");
        setScriptErrorMsg(notAscending);
        return false;
    }
    // Only an accepted number moves the bound; a refused one leaves it as it was.
    m_lastUSB = number;
    return true;
}

std::string DMElsterContext::translateIDToName(const std::string& elsterNumber) const {
    const ElsterElementTransferDB* table = ElsterElementTransferDB::sm_instance;
    // No loaded table and an unknown number both end in the empty name.
    const ElsterTransferObject* description = table ? table->getElsterTransferObject(elsterNumber) : nullptr;
    return description ? description->name() : std::string();
}
