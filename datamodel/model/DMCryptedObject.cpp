/*
 * Keeps the bytes of one container object in a string and moves them between streams, files and
 * callers. Each path that replaces or empties the buffer first calls dropBuffer, which wipes the
 * old bytes. read and write share one layout: name, type, description, u32 size, then the bytes.
 * getBinaryStoreSize adds up exactly those parts.
 */
#include "datamodel/model/DMCryptedObject.h"

#include "services/BinaryStream.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/SafeSave.h"
#include "services/SecureWipe.h"

#include <algorithm>
#include <fstream>
#include <limits>

DMCryptedObject::DMCryptedObject(const std::string& name, const std::string& type, const std::string& description)
    : m_name(name), m_type(type), m_description(description) {}

DMCryptedObject::DMCryptedObject() = default;

DMCryptedObject::~DMCryptedObject() {
    dropBuffer();
}

void DMCryptedObject::dropBuffer() {
    // Objects hold the deciphered content of a tax file.
    secureWipe(m_buffer);
}

bool DMCryptedObject::read(std::istream& in) {
    dropBuffer();
    std::uint32_t size = 0;
    if (!readString(m_name, in) || !readString(m_type, in) || !readString(m_description, in) || !readU32(in, size))
        return false;
    // A size of zero reads nothing and leaves the buffer empty. A failed read wipes whatever part
    // of the buffer was already filled.
    if (size != 0 && !readBytes(in, size, m_buffer)) {
        dropBuffer();
        return false;
    }
    return in.good();
}

bool DMCryptedObject::write(std::ostream& out) const {
    writeString(m_name, out);
    writeString(m_type, out);
    writeString(m_description, out);
    writeU32(out, getSize());
    writeBufferToStream(out);
    return out.good();
}

std::uint32_t DMCryptedObject::getBinaryStoreSize() const {
    // The 4 is the u32 size word, so a 10-byte buffer adds 4 + 10 to the three stored strings.
    return ::getBinaryStoreSize(m_name) + ::getBinaryStoreSize(m_type) + ::getBinaryStoreSize(m_description) + 4 +
           getSize();
}

bool DMCryptedObject::setBuffer(const char* bytes, unsigned length) {
    dropBuffer();
    // A null pointer or a zero length leaves the object empty and still returns true.
    if (bytes && length != 0) m_buffer.assign(bytes, length);
    return true;
}

bool DMCryptedObject::setBuffer(std::string&& bytes) {
    dropBuffer();
    m_buffer = std::move(bytes);
    return true;
}

bool DMCryptedObject::writeBufferToStream(std::ostream& out) const {
    if (m_buffer.empty()) return true;
    out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    return out.good();
}

bool DMCryptedObject::readBufferFromStream(std::istream& in) {
    dropBuffer();
    // The size comes from seeking to the end, so the stream must support seeking. Its earlier
    // position is lost.
    if (!in.seekg(0, std::ios::end)) return false;
    const std::streamoff end = in.tellg();
    // A stream longer than the u32 range is refused, because getSize reports the size as a u32.
    if (end < 0 || static_cast<std::uint64_t>(end) > std::numeric_limits<std::uint32_t>::max()) return false;
    if (!in.seekg(0, std::ios::beg)) return false;
    if (end > 0 && !readBytes(in, static_cast<std::size_t>(end), m_buffer)) {
        dropBuffer();
        return false;
    }
    return true;
}

bool DMCryptedObject::writeBufferToFile(const DMFileName& file) const {
    SafeSave save(CrossPlatformApi::fileSystemEncoding(file.compose()));
    return save.write(m_buffer.data(), m_buffer.size()) && save.commit();
}

bool DMCryptedObject::readBufferFromFile(const DMFileName& file) {
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(file.compose()), std::ios::binary);
    // A file that cannot be opened also empties the buffer, as a failed read does.
    if (!in) {
        dropBuffer();
        return false;
    }
    return readBufferFromStream(in);
}
