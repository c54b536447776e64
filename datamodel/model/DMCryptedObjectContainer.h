#pragma once
// The enciphered part of a tax file: named objects written after a clear
// header, a clear check text (today's date) and a clear stored key text,
// as one AES-enciphered "RCBC" block holding the check text again and the
// plain container (header, u16 count, objects).
// A file with a password stores an empty key text and is enciphered with
// the password. A file without one is enciphered with a key text built at
// writing from the time and a constant, and stores that key text; it is
// protected from casual reading only, not from a determined reader.

#include "datamodel/model/DMCryptedObject.h"
#include "services/DMFileHeader.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class DMStreamableObject;

class DMCryptedObjectContainerHeader : public DMFileHeader {
public:
    DMCryptedObjectContainerHeader();
    const char* getMagic() const override;
    // Version 1 only.
    bool checkHeader() const override;
};

class DMCryptedObjectContainer {
public:
    static const std::string DEFAULTDATA;
    // The cipher takes at most this many bytes of a key text; longer
    // passwords are cut to it, which gives the same AES key.
    static constexpr std::size_t maxKeyTextLength = 64;

    DMCryptedObjectContainer();
    ~DMCryptedObjectContainer();
    DMCryptedObjectContainer(const DMCryptedObjectContainer&) = delete;
    DMCryptedObjectContainer& operator=(const DMCryptedObjectContainer&) = delete;

    // Deletes every object and wipes the key text from memory.
    void clear();
    DMCryptedObject* find(const std::string& name);
    const DMCryptedObject* find(const std::string& name) const;
    // The object with that name, or a new empty "BINARY" one at the end.
    DMCryptedObject* getCryptedObject(const std::string& name);
    bool remove(const std::string& name);

    // Stores the text's bytes without a closing zero; a new object is "STRING".
    DMCryptedObject* writeStringToContainer(const std::string& text, const std::string& name);
    bool readStringFromContainer(std::string& text, const std::string& name) const;
    // Null, container unchanged, when the object cannot write itself.
    DMCryptedObject* writeStreamableToContainer(const DMStreamableObject& object, const std::string& name);
    bool readStreamableFromContainer(DMStreamableObject& object, const std::string& name) const;

    // The plain form. A failed read leaves the container empty.
    bool write(std::ostream& out) const;
    bool read(std::istream& in);
    std::uint32_t getBinaryStoreSize() const;

    // The enciphered form. While the key does not open the block, reading
    // asks DMUIManager::sm_passwordInterface for the password: a person
    // until they decline, a source that is no person once, at most ten
    // times in all.
    bool writeCrypted(std::ostream& out, const std::string& password) const;
    bool readCrypted(std::istream& in, const std::string& password);
    // The password that opened the container; empty for a file without one.
    std::string getKey() const;

    std::size_t count() const { return m_objects.size(); }
    DMCryptedObject* at(std::size_t index) const { return m_objects.at(index).get(); }

    // The six characters that complete the key text of a file without
    // password. A file carries its writer's constant in its clear key text,
    // which alone fills the 16 bytes the key is made of, so any constant
    // reads it; the constant is still the format's, so it is configuration:
    // the default applies unless the program's settings replace it at
    // start-up (false, unchanged, for a text that is not six characters
    // long).
    static std::string keyConstant();
    static bool setKeyConstant(const std::string& constant);
    static std::string defaultKeyConstant();

private:
    DMCryptedObjectContainerHeader m_header;
    std::vector<std::unique_ptr<DMCryptedObject>> m_objects;
    std::string m_keyText;
};
