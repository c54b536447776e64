#include "datamodel/model/DMCryptedObjectContainer.h"

#include "datamodel/host/DMPasswordInterface.h"
#include "datamodel/model/DMStreamableObject.h"
#include "datamodel/host/DMUIManager.h"
#include "services/BinaryStream.h"
#include "services/DMCrypt.h"
#include "services/DMDate.h"
#include "services/DMFormatSettings.h"
#include "services/DMTime.h"
#include "services/Encoding.h"
#include "services/MemoryReadBuf.h"
#include "services/SecureWipe.h"
#include "services/StringOutBuf.h"

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

const char* const kTypeBinary = "BINARY";
const char* const kTypeString = "STRING";
const char* const kTypeStreamable = "DMSTREAMABLE";
constexpr std::uint32_t kMaxCheckTextBytes = 128;
constexpr std::size_t kKeyConstantLength = 6;

std::string& keyConstantSetting() {
    static std::string constant = DMCryptedObjectContainer::defaultKeyConstant();
    return constant;
}

// What the cipher gets of a key text: it counts at most 64 bytes, and a
// longer text would be refused outright and leave the all-zero key.
std::string cipherKey(const std::string& keyText) {
    return keyText.substr(0, DMCryptedObjectContainer::maxKeyTextLength);
}

}  // namespace

const std::string DMCryptedObjectContainer::DEFAULTDATA = "DEFAULTDATA";

DMCryptedObjectContainerHeader::DMCryptedObjectContainerHeader() : DMFileHeader(1, 1, 0) {}

const char* DMCryptedObjectContainerHeader::getMagic() const {
    return "COCNT";
}

bool DMCryptedObjectContainerHeader::checkHeader() const {
    if (m_version == 1) return true;
    setWrongVersionErrorMsg("", 1, m_version);
    return false;
}

std::string DMCryptedObjectContainer::defaultKeyConstant() {
    // Files without password can only be read with the constant they were
    // written with, so the installation fixes it.
    return DMFormatSettings::installedValue(DMFormatSettings::KEY_CONSTANT_KEY);
}

std::string DMCryptedObjectContainer::keyConstant() {
    return keyConstantSetting();
}

bool DMCryptedObjectContainer::setKeyConstant(const std::string& constant) {
    if (constant.size() != kKeyConstantLength) return false;
    keyConstantSetting() = constant;
    return true;
}

DMCryptedObjectContainer::DMCryptedObjectContainer() = default;

DMCryptedObjectContainer::~DMCryptedObjectContainer() {
    secureWipe(m_keyText);
}

void DMCryptedObjectContainer::clear() {
    m_objects.clear();
    // The case is closed or a new one begins: its password goes from memory.
    secureWipe(m_keyText);
}

DMCryptedObject* DMCryptedObjectContainer::find(const std::string& name) {
    for (const auto& object : m_objects)
        if (object->getName() == name) return object.get();
    return nullptr;
}

const DMCryptedObject* DMCryptedObjectContainer::find(const std::string& name) const {
    return const_cast<DMCryptedObjectContainer*>(this)->find(name);
}

DMCryptedObject* DMCryptedObjectContainer::getCryptedObject(const std::string& name) {
    if (DMCryptedObject* object = find(name)) return object;
    m_objects.push_back(std::make_unique<DMCryptedObject>(name, kTypeBinary));
    return m_objects.back().get();
}

bool DMCryptedObjectContainer::remove(const std::string& name) {
    const auto it = std::find_if(m_objects.begin(), m_objects.end(),
                                 [&name](const auto& object) { return object->getName() == name; });
    if (it == m_objects.end()) return false;
    m_objects.erase(it);
    return true;
}

DMCryptedObject* DMCryptedObjectContainer::writeStringToContainer(const std::string& text, const std::string& name) {
    DMCryptedObject* object = find(name);
    if (!object) {
        m_objects.push_back(std::make_unique<DMCryptedObject>(name, kTypeString));
        object = m_objects.back().get();
    }
    object->setBuffer(text.data(), static_cast<unsigned>(text.size()));
    return object;
}

bool DMCryptedObjectContainer::readStringFromContainer(std::string& text, const std::string& name) const {
    const DMCryptedObject* object = find(name);
    if (!object) return false;
    text.assign(object->getBuffer() ? object->getBuffer() : "", object->getSize());
    return true;
}

DMCryptedObject* DMCryptedObjectContainer::writeStreamableToContainer(const DMStreamableObject& object,
                                                                      const std::string& name) {
    StringOutBuf bytes;
    std::ostream out(&bytes);
    if (!object.write(out)) return nullptr;
    DMCryptedObject* target = find(name);
    if (!target) {
        m_objects.push_back(std::make_unique<DMCryptedObject>(name, kTypeStreamable));
        target = m_objects.back().get();
    }
    target->setBuffer(bytes.take());
    return target;
}

bool DMCryptedObjectContainer::readStreamableFromContainer(DMStreamableObject& object, const std::string& name) const {
    const DMCryptedObject* stored = find(name);
    if (!stored) return false;
    MemoryReadBuf bytes(stored->getBuffer() ? stored->getBuffer() : "", stored->getSize());
    std::istream in(&bytes);
    return object.read(in);
}

bool DMCryptedObjectContainer::write(std::ostream& out) const {
    if (!m_header.write(out)) return false;
    writeU16(out, static_cast<std::uint16_t>(m_objects.size()));
    for (const auto& object : m_objects)
        if (!object->write(out)) return false;
    return out.good();
}

bool DMCryptedObjectContainer::read(std::istream& in) {
    // Only the objects: the key that opened the enciphered form stays.
    m_objects.clear();
    std::uint16_t count = 0;
    if (!m_header.read(in) || !readU16(in, count)) return false;
    // Objects are read one by one; each checks its own size against what
    // the stream still holds, so a damaged count cannot allocate much.
    for (std::uint16_t i = 0; i < count; ++i) {
        auto object = std::make_unique<DMCryptedObject>();
        if (!object->read(in)) {
            m_objects.clear();
            return false;
        }
        m_objects.push_back(std::move(object));
    }
    return in.good();
}

std::uint32_t DMCryptedObjectContainer::getBinaryStoreSize() const {
    std::uint32_t size = m_header.getBinaryStoreSize() + 2;
    for (const auto& object : m_objects) size += object->getBinaryStoreSize();
    return size;
}

bool DMCryptedObjectContainer::writeCrypted(std::ostream& out, const std::string& password) const {
    // A file without password is keyed by the installation's constant; with
    // the format settings missing it would be keyed by nothing at all.
    if (password.empty() && keyConstant().empty()) return false;
    if (!m_header.write(out)) return false;
    const std::string checkText = DMDate().AsString();
    std::string storedKey;
    std::string keyText;
    if (!password.empty()) {
        keyText = cipherKey(password);
    } else {
        storedKey = DMTime().asString() + keyConstant();
        // The reader takes the stored key text followed by the constant once
        // more; enciphering with exactly that keeps the two in step even
        // when the time text is shorter than the 16 bytes the key uses.
        keyText = cipherKey(storedKey + keyConstant());
    }
    writeString(checkText, out);
    writeString(storedKey, out);

    // Room for the padding up front, so the cipher takes the bytes as
    // they are.
    StringOutBuf plainBytes(std::size_t{getBinaryStoreSize()} + ::getBinaryStoreSize(checkText) + 16);
    std::ostream plain(&plainBytes);
    writeString(checkText, plain);
    if (!write(plain)) {
        secureWipe(keyText);
        return false;
    }
    DMCryptRijndael crypt(keyText, DMCrypt::Key128, false);
    secureWipe(keyText);
    if (!crypt.setBuffer(plainBytes.take())) return false;
    if (crypt.encode() != 0) return false;
    return crypt.writeEncrypted(out) && out.good();
}

bool DMCryptedObjectContainer::readCrypted(std::istream& in, const std::string& password) {
    std::string checkText;
    std::string storedKey;
    if (!m_header.read(in) || !readString(checkText, in) || !readString(storedKey, in)) return false;
    const std::streampos blockStart = in.tellg();

    m_keyText = password;
    std::string keyText = password;
    if (!storedKey.empty()) {
        keyText = storedKey + keyConstant();
        m_keyText.clear();
    }
    static const std::string prompt = w1252("Bitte geben Sie zum Öffnen der Datei das Passwort ein.");
    // A person is asked again after every wrong answer until they decline;
    // a source that is no person only once. The bound ends the read also
    // for a source that claims to be a person and never declines.
    constexpr int kMaxAnswers = 10;
    int answers = 0;
    bool askAgain = true;
    for (;;) {
        DMCryptRijndael crypt(cipherKey(keyText), DMCrypt::Key128, false);
        if (!crypt.readEncrypted(in)) {
            secureWipe(keyText);
            return false;
        }
        if (crypt.decode() != 0) {
            secureWipe(keyText);
            return false;
        }
        // Read where it was deciphered; the cipher wipes the plain bytes when
        // it goes, so no copy of them stays behind.
        MemoryReadBuf plain(crypt.getBuffer(), crypt.getBufferSize());
        std::istream content(&plain);
        std::string check;
        if (readStringFromStream(content, check, kMaxCheckTextBytes) != 0 && check == checkText) {
            secureWipe(keyText);
            return read(content);
        }

        // The key does not open the block: ask for the password.
        m_keyText.clear();
        secureWipe(keyText);
        DMPasswordInterface* asker = DMUIManager::sm_passwordInterface;
        if (!asker || !askAgain || answers == kMaxAnswers || blockStart < 0) break;
        if (!asker->askForPassword(prompt)) break;
        ++answers;
        askAgain = asker->answeredByPerson();
        keyText = asker->getPassword();
        m_keyText = keyText;
        in.clear();
        if (!in.seekg(blockStart)) break;
    }
    secureWipe(keyText);
    m_keyText.clear();
    return false;
}

std::string DMCryptedObjectContainer::getKey() const {
    return m_keyText;
}
