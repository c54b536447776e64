#pragma once
// Whole files packed into XML: each file zlib-compressed, Base64-coded in
// lines of 72 characters, in one "File" element named after it inside the
// root "FileContainer". PDFs, certificates and key stores travel inside a
// filing container's value this way. Names are found without regard to
// case; the first of equal names wins. A file unpacks to at most 256 MB;
// a failed unpacking leaves no file behind.

#include "base/FilePath.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include <cstdint>
#include <string>

class XmlFileContainer {
public:
    static constexpr const char* cszTagFileContainer = "FileContainer";
    static constexpr const char* cszTagFile = "File";
    static constexpr const char* cszAttrName = "name";
    static constexpr std::uint64_t kMaxFileSize = 256u << 20;

    explicit XmlFileContainer(const std::string& xml);
    virtual ~XmlFileContainer();

    void setXml(const std::string& xml);
    // Qt's DOM form, one blank per level, as ISO 8859-1 bytes.
    std::string getXml() const;

    bool importFileAs(const FilePath& path, const QString& name);
    bool importFile(const FilePath& path);
    // The files of the path's folder matching the pattern; how many were added.
    int importFiles(const FilePath& folder, const std::string& pattern);
    // An empty name: the target's file name.
    bool exportFile(const FilePath& target, const QString& name);
    // Every entry into the target's folder (made when missing), under the
    // last component of its name; true when at least one was written.
    bool exportFiles(const FilePath& targetFolder);
    QDomElement findElement(const QString& name) const;

    // The file's bytes packed and coded; "" when it cannot be read.
    static std::string serializeFile(const FilePath& path);
    // Unpacks into the target (created or truncated); false when the text
    // is no packed file (damaged, wrong checksum, more than `maxSize` bytes)
    // or the target cannot be written.
    static bool deserializeFile(const std::string& text, const FilePath& target,
                                std::uint64_t maxSize = kMaxFileSize);

private:
    QDomDocument m_document;
    QDomElement m_root;
};
