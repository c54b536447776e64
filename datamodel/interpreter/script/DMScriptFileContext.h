#pragma once
// Reads one compiled script file: header, string resource and the script's
// own functions (read), then the element tree one record at a time
// (create). It lives while the script runs: the elements take their texts
// from its string resource, look up its functions and append their
// messages to its error text. The element tree belongs to whoever created
// its root.

#include "services/DMFileName.h"
#include "services/MemoryReadBuf.h"

#include <cstdint>
#include <istream>
#include <memory>
#include <string>

class DMScriptDefinedFunctionContainer;
class DMScriptElement;
class DMScriptFactoryBase;
class DMScriptFileHeader;
class DMScriptFunctionInterface;
class DMStringRes;

class DMScriptFileContext {
public:
    // Deepest nesting of element records that is read; deeper files are
    // refused instead of exhausting the stack while reading or running.
    static constexpr int kMaxElementDepth = 200;

    // Reads the file, its name part in lower case, into memory, where the
    // readers' checks of counts against what is left cost nothing; a failed
    // open is reported by read(). The factory is not owned and must outlive
    // this.
    DMScriptFileContext(const std::string& path, const DMScriptFactoryBase& factory);
    DMScriptFileContext(const DMScriptFileContext&) = delete;
    DMScriptFileContext& operator=(const DMScriptFileContext&) = delete;
    virtual ~DMScriptFileContext();

    // Header, string resource and functions; false with a message in the
    // error text at the first failure.
    virtual bool read();
    // The element record at the stream's position; null for a missing or
    // unreadable element.
    DMScriptElement* create(DMScriptElement* parent);
    DMScriptFunctionInterface* getScriptDefinedFunction(const std::string& name) const;

    const DMFileName& getFileName() const { return m_fileName; }
    std::istream& getInStream() { return m_in; }
    DMScriptFileHeader* getHeader() const { return m_pHeader.get(); }
    const DMScriptFactoryBase& getFactory() const { return m_factory; }
    bool hasDebugInfo() const;
    DMStringRes* getStringRes() const { return m_pStringRes.get(); }
    // Null for 0 and unknown ids.
    const char* getResString(std::uint16_t id) const;
    DMScriptDefinedFunctionContainer* getDefinedFunctions() const { return m_pFunctions.get(); }

    std::string& errorMsg() { return m_errorMsg; }
    const std::string& errorMsg() const { return m_errorMsg; }
    void appendErrorMsg(const std::string& text) { m_errorMsg += text; }

    // --- helpers for the element readers ----------------------------------
    // Little-endian numbers; false (value unchanged) once the stream fails.
    bool readU8(std::uint8_t& value);
    bool readU16(std::uint16_t& value);
    // Whether the rest of the file can hold count records of at least
    // bytesEach bytes; a refusal puts the stream into the failed state, so
    // no reader goes on or allocates for an absurd count.
    bool canHold(std::uint32_t count, std::uint32_t bytesEach);
    // Type byte of the element record read last (set by the factory).
    std::uint8_t lastElementType() const { return m_lastElementType; }
    void setLastElementType(std::uint8_t type) { m_lastElementType = type; }

private:
    DMFileName m_fileName;
    std::string m_bytes;
    MemoryReadBuf m_buffer;
    std::istream m_in{&m_buffer};
    std::unique_ptr<DMScriptFileHeader> m_pHeader;
    const DMScriptFactoryBase& m_factory;
    std::string m_errorMsg;
    std::unique_ptr<DMStringRes> m_pStringRes;
    std::unique_ptr<DMScriptDefinedFunctionContainer> m_pFunctions;
    int m_depth = 0;
    std::uint8_t m_lastElementType = 0;
};
