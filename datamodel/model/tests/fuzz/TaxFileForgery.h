#pragma once
// Tax files around a given plain content, so that a fuzzer reaches the
// readers behind the cipher: the content (the container's plain form) is
// enciphered as a real save enciphers it, with the password or, for a file
// without one, with a stored key text.

#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DataFileHeader.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/QuickViewInfo.h"
#include "services/BinaryStream.h"
#include "services/DMCrypt.h"
#include "services/DMDate.h"
#include "testkit/democontent/DemoCase.h"
#include "testkit/democontent/DemoContentNames.h"

#include <sstream>
#include <string>

namespace taxfilefuzz {

inline std::string forgedTaxFile(const std::string& plainContainer, const std::string& password) {
    std::ostringstream out;
    DataFileHeader header;
    header.m_majorVersion = democontent::kMajorVersion;
    header.m_minorVersion = democontent::kMinorVersion;
    header.write(out);
    QuickViewInfo().write(out);
    const std::string check = DMDate().AsString();
    DMCryptedObjectContainerHeader().write(out);
    writeString(check, out);
    // A file without password stores the first part of its key in clear.
    const std::string storedKey = password.empty() ? "01.01.2026 12:00:00" : "";
    writeString(storedKey, out);
    std::ostringstream plain;
    writeString(check, plain);
    plain << plainContainer;
    DMCryptRijndael crypt(password.empty() ? storedKey + DMCryptedObjectContainer::keyConstant() : password,
                          DMCrypt::Key128, false);
    crypt.setBuffer(plain.str());
    crypt.encode();
    crypt.writeEncrypted(out);
    return out.str();
}

// The plain container form of the demo case: its node values and one
// attachment.
inline std::string demoContainer() {
    DataManager& manager = democontent::DemoCase::instance().manager();
    democontent::DemoCase::instance().refill();
    DMCryptedObjectContainer container;
    const DMNodeValueContainer values(manager.getSchemaContext().m_root);
    container.writeStreamableToContainer(values, DMCryptedObjectContainer::DEFAULTDATA);
    container.writeStringToContainer("Beleg.pdf", "ANHANG");
    std::ostringstream out;
    container.write(out);
    return out.str();
}

// Reads the bytes as a tax file of the demo schema with the password tried
// first; the demo case is filled again afterwards.
inline bool readTaxFile(const std::string& bytes, const std::string& password) {
    democontent::DemoCase& demo = democontent::DemoCase::instance();
    const std::string path = demo.write("fuzz.stf", bytes);
    DataManager& manager = demo.manager();
    manager.setPassword(password);
    const bool loaded = manager.readDataFile(DMFileName(path));
    manager.setPassword(std::string());
    demo.refill();
    return loaded;
}

}  // namespace taxfilefuzz
