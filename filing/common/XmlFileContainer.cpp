/*
 * Keeps one QDomDocument whose root FileContainer element holds one File element per packed file.
 * Imports run serializeFile and append an element under the given name. Exports look an element up
 * by name and run deserializeFile on its text, which inflates it straight into the target file.
 * The two static coders work without any container instance.
 */
#include "filing/common/XmlFileContainer.h"

#include "services/CrossPlatformApi.h"

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

const int kLineLength = 72;
// zlib compression level, on its scale from 0 to 9.
const int kLevel = 6;

QString latin1(const std::string& bytes) { return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())); }

// The last component of a stored name ("/" and "\" both separate).
QString lastComponent(const QString& name) {
    // "../../sub/dir/Drei.txt" gives "Drei.txt", and "a\b" gives "b". A name ending in a separator
    // gives "", which exportFiles skips.
    const int slash = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
    return slash < 0 ? name : name.mid(slash + 1);
}

}  // namespace

XmlFileContainer::XmlFileContainer(const std::string& xml) { setXml(xml); }

XmlFileContainer::~XmlFileContainer() = default;

void XmlFileContainer::setXml(const std::string& xml) {
    m_document = QDomDocument();
    // Parse errors are ignored. Without a FileContainer element the document gets a fresh one, so
    // m_root is never null afterwards and "" yields an empty container.
    m_document.setContent(latin1(xml), false);
    m_root = m_document.firstChildElement(cszTagFileContainer);
    if (m_root.isNull()) {
        m_root = m_document.createElement(cszTagFileContainer);
        m_document.appendChild(m_root);
    }
}

std::string XmlFileContainer::getXml() const {
    const QByteArray bytes = m_document.toString(1).toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool XmlFileContainer::importFileAs(const FilePath& path, const QString& name) {
    const std::string coded = serializeFile(path);
    // Even an empty file packs to a non-empty text, since zlib writes a header and a checksum, so
    // "" here only means the file could not be read or packed.
    if (coded.empty()) return false;
    QDomElement file = m_document.createElement(cszTagFile);
    file.setAttribute(cszAttrName, name);
    file.appendChild(m_document.createTextNode(latin1(coded)));
    // An equal name is appended rather than replaced; findElement then returns the earlier entry.
    m_root.appendChild(file);
    return true;
}

bool XmlFileContainer::importFile(const FilePath& path) { return importFileAs(path, latin1(path.getName())); }

int XmlFileContainer::importFiles(const FilePath& folder, const std::string& pattern) {
    std::vector<std::string> names;
    FilePath directory(folder.getDirectory());
    if (!directory.findFiles(pattern, names)) return 0;
    int added = 0;
    for (const std::string& name : names) {
        FilePath file(folder);
        file.setName(name);
        // Only files that could be packed are counted.
        if (importFile(file)) ++added;
    }
    return added;
}

QDomElement XmlFileContainer::findElement(const QString& name) const {
    for (QDomElement file = m_root.firstChildElement(cszTagFile); !file.isNull();
         file = file.nextSiblingElement(cszTagFile)) {
        // Lookup is linear and ignores case; the first match in document order is returned.
        if (file.attribute(cszAttrName).compare(name, Qt::CaseInsensitive) == 0) return file;
    }
    return QDomElement();
}

bool XmlFileContainer::exportFile(const FilePath& target, const QString& name) {
    const QDomElement file = findElement(name.isEmpty() ? latin1(target.getName()) : name);
    if (file.isNull()) return false;
    const QByteArray coded = file.text().toLatin1();
    return deserializeFile(std::string(coded.constData(), static_cast<std::size_t>(coded.size())), target);
}

bool XmlFileContainer::exportFiles(const FilePath& targetFolder) {
    FilePath folder(targetFolder.getDirectory());
    if (!folder.exists() && !folder.makeDir()) return false;
    bool written = false;
    for (QDomElement file = m_root.firstChildElement(cszTagFile); !file.isNull();
         file = file.nextSiblingElement(cszTagFile)) {
        const QString name = lastComponent(file.attribute(cszAttrName));
        // Skipping "", "." and ".." keeps every written file inside the target folder.
        if (name.isEmpty() || name == "." || name == "..") continue;
        FilePath target(targetFolder.getDirectory());
        const QByteArray bytes = name.toLatin1();
        target.setName(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        const QByteArray coded = file.text().toLatin1();
        if (deserializeFile(std::string(coded.constData(), static_cast<std::size_t>(coded.size())), target))
            written = true;
    }
    return written;
}

std::string XmlFileContainer::serializeFile(const FilePath& path) {
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(path.asString()), std::ios::binary);
    if (!in) return std::string();
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::string();
    // compressBound gives the worst-case packed size. compress2 then lowers packedLength to the
    // real size.
    uLongf packedLength = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<Bytef> packed(packedLength);
    if (compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), kLevel) != Z_OK)
        return std::string();
    const QByteArray text =
        QByteArray::fromRawData(reinterpret_cast<const char*>(packed.data()), static_cast<int>(packedLength)).toBase64();
    std::string lines;
    lines.reserve(static_cast<std::size_t>(text.size() + text.size() / kLineLength + 1));
    // Every line, including the last short one, ends in '\n'. 100 coded characters become a
    // 72-character line and a 28-character line.
    for (int at = 0; at < text.size(); at += kLineLength) {
        lines.append(text.constData() + at, static_cast<std::size_t>(std::min(kLineLength, text.size() - at)));
        lines += '\n';
    }
    return lines;
}

// Inflated piece by piece into the target, so a stream that would grow
// beyond the limit is refused before it costs the memory.
bool XmlFileContainer::deserializeFile(const std::string& text, const FilePath& target, std::uint64_t maxSize) {
    // Qt's decoder skips characters outside the Base64 alphabet, such as the line breaks, so text
    // that is not Base64 decodes to little or nothing.
    const QByteArray packed = QByteArray::fromBase64(QByteArray::fromRawData(text.data(), static_cast<int>(text.size())));
    const std::string osPath = CrossPlatformApi::fileSystemEncoding(target.asString());
    // The target is truncated before inflating begins, so every failure path below must remove it.
    std::ofstream out(osPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::vector<Bytef> piece(1 << 16);
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = piece.data();
        stream.avail_out = static_cast<uInt>(piece.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = piece.size() - stream.avail_out;
        // A pass that produced nothing, still reported success and has no input left means a
        // truncated stream.
        if (produced == 0 && result == Z_OK && stream.avail_in == 0) result = Z_DATA_ERROR;
        // The limit is checked after each piece of at most 64 KiB. With a 1 MiB limit, the 17th
        // piece pushes total_out to 1114112 and ends the loop.
        if (stream.total_out > maxSize) result = Z_MEM_ERROR;
        out.write(reinterpret_cast<const char*>(piece.data()), static_cast<std::streamsize>(produced));
    }
    inflateEnd(&stream);
    out.close();
    // zlib reports Z_STREAM_END only after the trailing checksum has matched, so a bad checksum
    // falls through to the removal.
    if (result == Z_STREAM_END && !out.fail()) return true;
    std::remove(osPath.c_str());
    return false;
}
