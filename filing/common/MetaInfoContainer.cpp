/*
 * Implements the container as one case-folding map plus a set of changed keys. Insertions and
 * updates, whether from set, add or fromXml, all pass through set, which decides whether an entry
 * is created and whether it is marked modified. fromXml clears those marks afterwards, so a
 * freshly loaded container reads as unchanged. toXml builds a Qt DOM of MetaInfo elements and can
 * wrap the indented text in the enciphered envelope. fromXml unwraps that envelope before it
 * parses the same element form.
 */
#include "filing/common/MetaInfoContainer.h"

#include "filing/common/FilingArchiveKeys.h"
#include "filing/common/XmlFileContainer.h"
#include "online/ZyvRijndael.h"
#include "base/File.h"
#include "base/FilePath.h"
#include "base/StringFunctions.h"

#include <QDomDocument>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kRoot = "MetaInfoContainer";
const char* const kEntry = "MetaInfo";
const char* const kKeyAttribute = "Key";
const char* const kCryptedRoot = "CryptedMetaInfoContainer";
const char* const kBase64Attribute = "Base64";
const char* const kCdataEnd = "]]>";

// Each byte maps to the ISO 8859-1 character of the same code, so NUL and 0x80-0xFF bytes reach
// the DOM unchanged; bytesOf reverses this for characters up to U+00FF.
QString latin1(const std::string& bytes) { return QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())); }

std::string bytesOf(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// A value holding any of these five markup characters is written as CDATA; every other value goes
// out as a plain text node.
bool needsCdata(const std::string& value) { return value.find_first_of("<>&'\"") != std::string::npos; }

// The value as one CDATA section, or several where "]]>" would end one.
void appendCdata(QDomDocument& document, QDomElement& element, const std::string& value) {
    std::size_t start = 0;
    // Each section ends after the "]]" of a "]]>", and the ">" opens the next one. For "a]]>b" the
    // first section is "a]]" (0 to 1+2) and the last is ">b"; element.text() joins them back into
    // "a]]>b".
    for (std::size_t end = value.find(kCdataEnd); end != std::string::npos; end = value.find(kCdataEnd, end + 1)) {
        element.appendChild(document.createCDATASection(latin1(value.substr(start, end + 2 - start))));
        start = end + 2;
    }
    element.appendChild(document.createCDATASection(latin1(value.substr(start))));
}

}  // namespace

// Bytes are compared one by one after toupper, so "abc" sorts before "ABD" and "Key" is equivalent
// to "KEY". When one key is a prefix of the other, the shorter key sorts first: "ab" comes before
// "abc".
bool MetaInfoKeyLess::operator()(const std::string& a, const std::string& b) const {
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        const signed char x = static_cast<signed char>(std::toupper(static_cast<signed char>(a[i])));
        const signed char y = static_cast<signed char>(std::toupper(static_cast<signed char>(b[i])));
        if (x != y) return x < y;
    }
    return a.size() < b.size();
}

MetaInfoContainer::MetaInfoContainer(const std::string& xml, const std::string& cipherKey) { fromXml(xml, cipherKey); }

MetaInfoContainer::~MetaInfoContainer() = default;

std::string MetaInfoContainer::getString(const std::string& key) const {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? std::string() : found->second;
}

int MetaInfoContainer::getInt(const std::string& key) const {
    const auto found = m_entries.find(key);
    if (found == m_entries.end() || found->second.empty()) return -1;
    // strtol stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0. Values beyond
    // the 32-bit range are clamped, not truncated.
    const long value = std::strtol(found->second.c_str(), nullptr, 10);
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int>(value);
}

bool MetaInfoContainer::hasValue(const std::string& key) const { return m_entries.count(key) != 0; }

void MetaInfoContainer::set(const std::string& key, const std::string& value) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        // An empty value never creates an entry. An existing entry, however, can be set to empty
        // and then stays present with "".
        if (value.empty()) return;
        m_entries.emplace(key, value);
    } else {
        // Storing an unchanged value does not mark the key as modified.
        if (found->second == value) return;
        found->second = value;
    }
    // The modified set uses the same ordering as the map, so it also keeps the first spelling of a
    // key.
    m_modified.insert(key);
}

void MetaInfoContainer::set(const std::string& key, int value) { set(key, StringFunctions::intToString(value)); }

void MetaInfoContainer::erase(const std::string& key) {
    // Only an existing key loses its modified mark; a removal therefore never shows up in
    // getModified.
    if (m_entries.erase(key) != 0) m_modified.erase(key);
}

void MetaInfoContainer::clear() {
    m_entries.clear();
    m_modified.clear();
}

bool MetaInfoContainer::isTempKey(const std::string& key) {
    // The prefix may appear anywhere in the key, not only at its start.
    return key.find(FilingArchiveKeys::cszTempPrefix) != std::string::npos;
}

void MetaInfoContainer::eraseTempValues() {
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (isTempKey(entry->first)) {
            m_modified.erase(entry->first);
            entry = m_entries.erase(entry);
        } else {
            ++entry;
        }
    }
}

void MetaInfoContainer::add(const MetaInfoContainer& other) {
    // Because this goes through set, the other container's values win on equivalent keys, this
    // container's spelling is kept, and each real change is marked as modified.
    for (const auto& entry : other.m_entries) set(entry.first, entry.second);
}

MetaInfoContainer MetaInfoContainer::getModified() const {
    MetaInfoContainer changed;
    // A key whose current value is "" is dropped here, because set on a new key ignores empty
    // values.
    for (const std::string& key : m_modified) changed.set(key, getString(key));
    return changed;
}

bool MetaInfoContainer::operator!=(const MetaInfoContainer& other) const {
    if (m_entries.size() != other.m_entries.size()) return true;
    const MetaInfoKeyLess less;
    // Both maps are sorted by the same order, so a single parallel walk compares them. Keys count
    // as equal when neither sorts before the other, so "Key" and "KEY" match.
    for (auto a = m_entries.begin(), b = other.m_entries.begin(); a != m_entries.end(); ++a, ++b) {
        if (less(a->first, b->first) || less(b->first, a->first) || a->second != b->second) return true;
    }
    return false;
}

std::string MetaInfoContainer::toXml(const std::string& cipherKey) const {
    QDomDocument document;
    QDomElement root = document.createElement(kRoot);
    document.appendChild(root);
    for (const auto& entry : m_entries) {
        QDomElement element = document.createElement(kEntry);
        element.setAttribute(kKeyAttribute, latin1(entry.first));
        if (needsCdata(entry.second))
            appendCdata(document, element, entry.second);
        else
            element.appendChild(document.createTextNode(latin1(entry.second)));
        root.appendChild(element);
    }
    // With toString(1) each nesting level is indented by one blank.
    const std::string plain = bytesOf(document.toString(1));
    if (cipherKey.empty()) return plain;
    // fromXml reads the Base64 attribute of this envelope tag to decide how the enciphered text is
    // decoded.
    return std::string(csCryptedTagBegin) + ZyvRijndael(cipherKey).encodeStringToString(plain, true) + csCryptedTagEnd;
}

void MetaInfoContainer::fromXml(const std::string& xml, const std::string& cipherKey) {
    // Clearing first means any failed step below leaves the container empty rather than
    // half-filled.
    clear();
    QDomDocument document;
    if (!document.setContent(latin1(xml), false)) return;
    QDomElement root = document.documentElement();
    if (root.tagName() == kCryptedRoot) {
        const QString base64 = root.attribute(kBase64Attribute);
        // Any value containing "true" in any case counts as Base64, as does exactly "1"; every
        // other value is decoded as raw.
        const bool isBase64 = base64.contains(QLatin1String("true"), Qt::CaseInsensitive) || base64 == "1";
        const std::string plain = ZyvRijndael(cipherKey).decodeStringToString(bytesOf(root.text()), isBase64);
        document = QDomDocument();
        // A wrong key or damaged cipher text ends here with an empty container.
        if (plain.empty() || !document.setContent(latin1(plain), false)) return;
        root = document.documentElement();
    }
    // A plain root reaches this point directly, so an unenciphered form is read whatever cipherKey
    // is given.
    if (root.tagName() != kRoot) return;
    for (QDomElement element = root.firstChildElement(kEntry); !element.isNull();
         element = element.nextSiblingElement(kEntry)) {
        const std::string key = bytesOf(element.attribute(kKeyAttribute));
        const std::string value = bytesOf(element.text());
        // Entries with an empty key or value are skipped. A later entry with an equivalent key
        // overwrites the value but keeps the first spelling.
        if (!key.empty() && !value.empty()) set(key, value);
    }
    // Loading is not a change, so the marks that set just made are dropped.
    resetModified();
}

void MetaInfoContainer::toXmlFile(const std::string& path, const std::string& cipherKey) const {
    cFile(path).WriteFromString(toXml(cipherKey));
}

void MetaInfoContainer::fromXmlFile(const std::string& path, const std::string& cipherKey) {
    std::string xml;
    cFile(path).ReadIntoString(xml);
    fromXml(xml, cipherKey);
}

bool MetaInfoContainer::importFile(const std::string& key, const std::string& path) {
    // The file container starts empty, holding only its root, so the stored value holds exactly
    // this one file.
    XmlFileContainer files("");
    if (!files.importFileAs(FilePath(path), latin1(key))) return false;
    set(key, files.getXml());
    return true;
}
