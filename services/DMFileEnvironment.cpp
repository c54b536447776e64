/*
 * Expands directory symbols written between '<' and '>' by repeated in-place replacement, keeps
 * the base directory in step with the SYS_BASEDIR entry, and loads and lists the symbol table.
 * expandString keeps a stack of the symbols whose inserted values are still being scanned, so a
 * value holding further symbols is expanded where it lands while loops and runaway growth are cut
 * off. DMFileName::parse runs expandString of the process-wide environment on every path it
 * parses.
 */
#include "services/DMFileEnvironment.h"

#include "services/CrossPlatformApi.h"

#include <algorithm>
#include <fstream>
#include <istream>
#include <ostream>
#include <vector>

namespace {

const char* const kBaseDirSymbol = "SYS_BASEDIR";

// A symbol whose value is being expanded, and where that value ends in
// the text. A symbol met again before that end refers to itself.
struct ActiveSymbol {
    std::string name;
    std::string::size_type end;
};

}  // namespace

std::string DMFileEnvironment::getSymbol(const std::string& name) const {
    const auto found = m_symbols.find(name);
    return found == m_symbols.end() ? std::string() : found->second;
}

// With A = "<B>x" and B = "y", "<A>/f" first becomes "<B>x/f" with A active up to index 4; B then
// gives "yx/f", A's end moves to 2, and no '<' is left.
std::string DMFileEnvironment::expandString(const std::string& text) const {
    std::string result = text;
    std::vector<ActiveSymbol> active;
    std::size_t replacements = 0;

    auto open = result.find(sm_symbolOpenChar);
    while (open != std::string::npos) {
        const auto close = result.find(sm_symbolCloseChar, open);
        if (close == std::string::npos) break;
        const auto symbolLength = close + 1 - open;

        // Expansions that end before this symbol does no longer enclose it.
        while (!active.empty() && active.back().end <= close) active.pop_back();

        const std::string name = result.substr(open + 1, symbolLength - 2);
        const bool selfReference =
            std::any_of(active.begin(), active.end(), [&](const ActiveSymbol& a) { return a.name == name; });
        // Past kMaxSymbolNesting enclosing expansions, a symbol is removed as if it were
        // undefined.
        const bool expand = !selfReference && active.size() < kMaxSymbolNesting;
        const std::string value = expand ? getSymbol(name) : std::string();

        // Either bound stops the expansion and leaves the text as expanded so far, with this
        // symbol and those behind it unexpanded.
        if (++replacements > kMaxReplacements) break;
        if (value.size() > symbolLength && result.size() - symbolLength + value.size() > kMaxExpandedLength) break;

        result.replace(open, symbolLength, value);
        // Every enclosing expansion ends behind this symbol and moves with it.
        for (auto& enclosing : active) enclosing.end = enclosing.end - symbolLength + value.size();
        if (expand) active.push_back({name, open + value.size()});

        // Searching again from open, not from behind the value, is what expands symbols inside the
        // value just inserted.
        open = result.find(sm_symbolOpenChar, open);
    }
    return result;
}

bool DMFileEnvironment::setBaseDir(const std::string& text) {
    m_baseDir.setFullPath(text);
    // setFullPath expands with the process-wide environment and appends a separator, so the stored
    // text is that expanded folder form.
    m_symbols[kBaseDirSymbol] = m_baseDir.compose();
    return m_baseDir.isAbsPath();
}

bool DMFileEnvironment::readSymbolsFromFile(std::istream& in) {
    std::string token;
    while (in.good()) {
        token.clear();
        in >> token;
        if (token.empty()) continue;
        const auto equals = token.find('=');
        const std::string name = token.substr(0, equals);
        // A token without '=' is both name and value: "TMP" stores TMP=TMP.
        const std::string value = equals == std::string::npos ? token : token.substr(equals + 1);
        // The next line then stores the value as read, in place of the composed form that
        // setBaseDir wrote.
        if (name == kBaseDirSymbol) setBaseDir(value);
        m_symbols[name] = value;
    }
    return in.eof() && !in.bad();
}

bool DMFileEnvironment::readSymbolsFromFile(const DMFileName& file) {
    DMFileName source = file;
    if (source.compose().empty()) {
        source.clear();
        // The default name is expanded here with this environment, and parse expands it again with
        // the process-wide one.
        source.parse(expandString(std::string(1, sm_symbolOpenChar) + kBaseDirSymbol + sm_symbolCloseChar +
                                  "/DirectorySymbols.dat"));
    }
    if (!source.exists()) return false;
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(source.compose()), std::ios::in | std::ios::binary);
    if (!in.is_open()) return false;
    return readSymbolsFromFile(in);
}

std::string DMFileEnvironment::outputLine(SymbolTable::const_iterator position) const {
    if (position == m_symbols.end()) return std::string();
    return position->first + " = " + position->second + " (" + DMFileName(position->second).compose() + ")";
}

void DMFileEnvironment::printSymbols(std::ostream& out, const std::string& prefix) const {
    for (auto it = m_symbols.begin(); it != m_symbols.end(); ++it) out << prefix << outputLine(it) << '\n';
}

std::string DMFileEnvironment::symbolsAsString() const {
    std::string lines;
    for (auto it = m_symbols.begin(); it != m_symbols.end(); ++it) lines += outputLine(it) + "\r\n";
    return lines;
}
