/*
 * Loads a compiled script. The constructor lowers the name part of the path, copies the whole file
 * into a string and points an in-memory stream at it. read then consumes the header, the version
 * check, the string resource and the function table in that order, stopping with a message at the
 * first failure. Element records come later through create, which limits nesting depth and reports
 * a record cut off by the end of the file.
 */
#include "datamodel/interpreter/script/DMScriptFileContext.h"

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/interpreter/script/DMScriptFactory.h"
#include "datamodel/interpreter/script/DMScriptFileHeader.h"
#include "datamodel/interpreter/script/DMScriptUserFunctions.h"
#include "datamodel/model/DMStringRes.h"
#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/DMStringFunctions.h"

#include <fstream>
#include <sstream>


namespace {
const char* const kCrLf = "\r\n";

std::string lowerNamePart(const DMFileName& name) {
    std::string part = name.m_fileName;
    if (!name.m_extension.empty()) part += std::string(1, DMFileName::sm_extensionChar) + name.m_extension;
    return DMStringFunctions::lower(part);
}
}  // namespace

DMScriptFileContext::DMScriptFileContext(const std::string& path, const DMScriptFactoryBase& factory)
    : m_fileName(path), m_factory(factory) {
    m_fileName.setFileName(lowerNamePart(m_fileName));
    std::ifstream file(CrossPlatformApi::fileSystemEncoding(m_fileName.compose()), std::ios::in | std::ios::binary);
    std::ostringstream content;
    // For an empty file the insertion fails because nothing is copied; that only leaves m_bytes
    // empty, since the file itself stays good.
    if (file && content << file.rdbuf()) m_bytes = content.str();
    // An empty file reads as empty, a file that does not open as failed.
    if (!file) m_in.setstate(std::ios::failbit);
    // The buffer reads from m_bytes in place, so m_bytes must stay unchanged for as long as the
    // stream is used.
    m_buffer.reset(m_bytes.data(), m_bytes.size());
    m_pHeader.reset(factory.createHeader());
    m_pStringRes.reset(new DMStringRes);
    m_pFunctions.reset(new DMScriptDefinedFunctionContainer);
}

DMScriptFileContext::~DMScriptFileContext() = default;

bool DMScriptFileContext::read() {
    if (!m_in.good()) {
        m_errorMsg += "Datei >" + m_fileName.compose() + "< ist nicht lesbar." + kCrLf;
        return false;
    }
    if (!m_pHeader) {
        m_errorMsg += std::string("Fehler: Der Datei-Header konnte nicht gelesen werden.") + kCrLf + kCrLf;
        return false;
    }
    // Each step reads on from where the previous one stopped, so this order is fixed.
    if (!m_pHeader->read(m_in)) {
        m_errorMsg += std::string("Fehler: Der Datei-Header konnte nicht gelesen werden.") + kCrLf +
                      m_pHeader->getErrorMsg() + kCrLf;
        return false;
    }
    if (!m_pHeader->checkHeader()) {
        m_errorMsg += std::string("Fehler: Falsche Header-Version.") + kCrLf + m_pHeader->getErrorMsg() + kCrLf;
        return false;
    }
    if (!m_pStringRes->read(m_in)) {
        m_errorMsg += std::string("Fehler: Die Stringressource konnte nicht gelesen werden.") + kCrLf;
        return false;
    }
    if (!m_pFunctions->read(*this)) {
        m_errorMsg += std::string("Fehler: Konnte Sktipt-Funktionen nicht lesen.") + kCrLf;
        return false;
    }
    // A step may succeed yet leave the stream failed; that still gives false, but without a
    // message.
    return !m_in.fail();
}

DMScriptElement* DMScriptFileContext::create(DMScriptElement* parent) {
    // For example, with 200 records nested, the 201st call is refused, because m_depth counts only
    // the records currently being read and is decreased after each factory call.
    if (m_depth >= kMaxElementDepth) {
        m_errorMsg += std::string("Fehler: Die Elemente sind zu tief verschachtelt.") + kCrLf;
        // Failing the stream makes every enclosing reader fail as well, and since this message is
        // already in the error text, none of them adds another.
        m_in.setstate(std::ios::failbit);
        return nullptr;
    }
    const std::size_t reported = m_errorMsg.size();
    ++m_depth;
    DMScriptElement* element = m_factory.createFromContext(*this, parent);
    --m_depth;
    // The file ends where an element record should start.
    if (!element && m_in.fail() && m_errorMsg.size() == reported)
        m_errorMsg += "Fehler: Die Datei >" + m_fileName.compose() + "< endet vorzeitig." + kCrLf;
    return element;
}

DMScriptFunctionInterface* DMScriptFileContext::getScriptDefinedFunction(const std::string& name) const {
    return m_pFunctions->getFunc(name);
}

bool DMScriptFileContext::hasDebugInfo() const { return m_pHeader && m_pHeader->hasDebugInfo(); }

const char* DMScriptFileContext::getResString(std::uint16_t id) const { return m_pStringRes->getString(id); }

bool DMScriptFileContext::readU8(std::uint8_t& value) { return ::readU8(m_in, value); }

bool DMScriptFileContext::readU16(std::uint16_t& value) { return ::readU16(m_in, value); }

bool DMScriptFileContext::canHold(std::uint32_t count, std::uint32_t bytesEach) {
    const std::optional<std::uint64_t> left = bytesLeftInStream(m_in);
    // An unknown remaining length lets the check pass. The product is taken in 64 bits, so a count
    // such as 65535 records of 65535 bytes cannot overflow.
    if (!left || static_cast<std::uint64_t>(count) * bytesEach <= *left) return true;
    m_in.setstate(std::ios::failbit);
    return false;
}
