#pragma once
// The one record format of electronic filing: named text values under
// case-insensitive names, with a plain and an enciphered XML form. Requests
// and answers cross the filing plug-in interface only as this XML; the
// program also keeps archive metadata, capabilities and the tax-office list
// in it. Keys and values are byte strings (ISO 8859-1 in the XML).
//
// Keys compare after folding a-z to upper case, as signed bytes; a key
// keeps the spelling under which it was first stored. `set` never creates
// an entry with an empty value and records which keys it changed.
//
// Malformed XML, a wrong key or damaged cipher text never raise: the
// container then holds what could be read, usually nothing. A "]]>" inside
// a value is written across two CDATA sections, so it reads back unchanged.

#include <map>
#include <set>
#include <string>

struct MetaInfoKeyLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

class MetaInfoContainer {
public:
    using Entries = std::map<std::string, std::string, MetaInfoKeyLess>;
    using const_iterator = Entries::const_iterator;

    static constexpr const char* csCryptedTagBegin = "<CryptedMetaInfoContainer Base64='true'>";
    static constexpr const char* csCryptedTagEnd = "</CryptedMetaInfoContainer>";

    MetaInfoContainer() = default;
    MetaInfoContainer(const std::string& xml, const std::string& cipherKey);
    MetaInfoContainer(const MetaInfoContainer&) = default;
    MetaInfoContainer& operator=(const MetaInfoContainer&) = default;
    virtual ~MetaInfoContainer();

    // "" when absent.
    std::string getString(const std::string& key) const;
    // -1 when absent or empty; else the leading decimal number (atoi).
    int getInt(const std::string& key) const;
    bool hasValue(const std::string& key) const;
    void set(const std::string& key, const std::string& value);
    void set(const std::string& key, int value);
    void erase(const std::string& key);
    void clear();
    int size() const { return static_cast<int>(m_entries.size()); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    static bool isTempKey(const std::string& key);
    void eraseTempValues();
    void add(const MetaInfoContainer& other);

    // The entries `set` changed, with their current values.
    MetaInfoContainer getModified() const;
    bool isModified() const { return !m_modified.empty(); }
    void resetModified() { m_modified.clear(); }

    // Same keys (under the key order) with byte-equal values.
    bool operator!=(const MetaInfoContainer& other) const;

    // The plain form for an empty key, else the enciphered form.
    std::string toXml(const std::string& cipherKey) const;
    // Replaces the content; a plain form is read whatever the key.
    void fromXml(const std::string& xml, const std::string& cipherKey);
    void toXmlFile(const std::string& path, const std::string& cipherKey) const;
    void fromXmlFile(const std::string& path, const std::string& cipherKey);
    // Packs the file into a file container under the key's name and stores
    // that container's XML as the key's value; false, nothing changed, when
    // the file could not be packed.
    bool importFile(const std::string& key, const std::string& path);

private:
    Entries m_entries;
    std::set<std::string, MetaInfoKeyLess> m_modified;
};
