#include "lookup/generator/TableSource.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace codelookup {

namespace {

// The text pool: every distinct text once, in the order of first use.
class TextPool {
public:
    std::size_t offsetOf(const std::string& text) {
        const auto found = m_offsets.find(text);
        if (found != m_offsets.end()) return found->second;
        const std::size_t offset = m_bytes.size();
        m_offsets.emplace(text, offset);
        m_bytes += text;
        m_bytes += '\0';
        return offset;
    }
    // A C++ string literal per 32 bytes; every byte that is not a plain
    // printable character as a three-digit octal escape, so no escape runs
    // into the next character.
    std::string literal() const {
        std::string out;
        for (std::size_t start = 0; start < m_bytes.size(); start += 32) {
            out += "    \"";
            for (std::size_t i = start; i < m_bytes.size() && i < start + 32; ++i) {
                const unsigned char byte = static_cast<unsigned char>(m_bytes[i]);
                if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\' && byte != '?') {
                    out += static_cast<char>(byte);
                } else {
                    char escape[5];
                    std::snprintf(escape, sizeof escape, "\\%03o", byte);
                    out += escape;
                }
            }
            out += "\"\n";
        }
        return out;
    }
    // The pool's own zero byte is the literal's; the texts' zeros are in it.
    std::size_t size() const { return m_bytes.size(); }

private:
    std::map<std::string, std::size_t> m_offsets;
    std::string m_bytes;
};

std::string ref(TextPool& pool, const std::string& text) {
    return "kTexts + " + std::to_string(pool.offsetOf(text));
}

}  // namespace

std::string tableSource(const Tables& tables, const std::vector<std::string>& inputs) {
    TextPool pool;
    std::ostringstream banks;
    for (const BankRow& row : tables.banks) banks << "    {" << row.blz << "u, " << ref(pool, row.name) << "},\n";
    std::ostringstream postcodes;
    for (const PostcodeRow& row : tables.postcodes)
        postcodes << "    {" << row.plz << "u, " << unsigned(row.bundesland) << ", " << ref(pool, row.city) << "},\n";
    std::ostringstream offices;
    for (const TaxOfficeRow& row : tables.taxOffices)
        offices << "    {" << row.plz << "u, " << ref(pool, row.ort) << ", " << row.faNummer << "u, "
                << ref(pool, row.faName) << ", " << ref(pool, row.faStrasse) << ", " << ref(pool, row.faOrt)
                << "},\n";

    std::ostringstream out;
    out << "// Written by codelookup_tablegen from";
    for (const std::string& input : inputs) out << " " << input;
    out << ". Do not edit.\n\n#include \"lookup/CodeLookup.h\"\n\nnamespace {\n\n"
        << "// " << pool.size() << " bytes of Windows-1252 texts, each ending in a zero byte.\n"
        << "const char kTexts[] =\n"
        << pool.literal() << "    ;\n\n}  // namespace\n\n"
        << "const BlzToName g_BlzToName[] = {\n" << banks.str() << "};\n"
        << "const int g_BlzCount = " << tables.banks.size() << ";\n\n"
        << "const PlzToName g_PlzToName[] = {\n" << postcodes.str() << "};\n"
        << "const int g_PlzCount = " << tables.postcodes.size() << ";\n\n"
        << "const FaListMapping g_FaListe[] = {\n" << offices.str() << "};\n"
        << "const int g_FaListeCount = " << tables.taxOffices.size() << ";\n";
    return out.str();
}

}  // namespace codelookup
