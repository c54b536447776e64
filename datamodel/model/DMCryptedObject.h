#pragma once
// One named object of the enciphered object container: a byte buffer with
// a type ("STRING", "BINARY" or "DMSTREAMABLE") and a description.
// Stored as name, type, description (stored strings), u32 size, the bytes.

#include <cstdint>
#include <iosfwd>
#include <string>

class DMFileName;

class DMCryptedObject {
public:
    DMCryptedObject(const std::string& name, const std::string& type, const std::string& description = {});
    DMCryptedObject();
    virtual ~DMCryptedObject();
    DMCryptedObject(const DMCryptedObject&) = delete;
    DMCryptedObject& operator=(const DMCryptedObject&) = delete;

    // False when the stream fails or ends early, also when the size asks
    // for more bytes than the stream still holds (nothing that large is
    // allocated); the buffer is then empty.
    virtual bool read(std::istream& in);
    virtual bool write(std::ostream& out) const;
    virtual std::uint32_t getBinaryStoreSize() const;

    bool setBuffer(const char* bytes, unsigned length);
    // Takes the bytes over without a copy.
    bool setBuffer(std::string&& bytes);
    bool writeBufferToStream(std::ostream& out) const;
    // The stream's whole content from its start; false for a stream that
    // cannot tell its size or is longer than an object can hold.
    bool readBufferFromStream(std::istream& in);
    // The composed name is opened through the file-system encoding; the
    // file is replaced only once the whole buffer is on disk.
    bool writeBufferToFile(const DMFileName& file) const;
    bool readBufferFromFile(const DMFileName& file);

    const std::string& getName() const { return m_name; }
    const std::string& getType() const { return m_type; }
    const std::string& getDescription() const { return m_description; }
    void setDescription(const std::string& description) { m_description = description; }
    std::uint32_t getSize() const { return static_cast<std::uint32_t>(m_buffer.size()); }
    // Null when the object is empty.
    const char* getBuffer() const { return m_buffer.empty() ? nullptr : m_buffer.data(); }

private:
    void dropBuffer();

    std::string m_name;
    std::string m_type;
    std::string m_description;
    std::string m_buffer;
};
