#pragma once
// A base directory and a table of directory symbols. Paths write a symbol
// as "<NAME>"; every parsed DMFileName expands symbols with the one
// process-wide environment (DMFileName::getGlobalFileEnvironment) and makes
// relative paths absolute against its base directory.

#include "services/DMFileName.h"

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>

class DMFileEnvironment {
public:
    using SymbolTable = std::map<std::string, std::string>;

    static constexpr char sm_symbolOpenChar = '<';
    static constexpr char sm_symbolCloseChar = '>';

    // Bounds of one expansion. Values may refer to other symbols, so a
    // table can loop or multiply; past these bounds the expansion stops
    // with a defined result instead of running on.
    static constexpr std::size_t kMaxSymbolNesting = 32;
    static constexpr std::size_t kMaxReplacements = 1024;
    static constexpr std::size_t kMaxExpandedLength = 65536;

    DMFileEnvironment() = default;

    // The value as stored, the empty text for an undefined symbol.
    std::string getSymbol(const std::string& name) const;
    // Replaces every symbol by its value, values that hold symbols in turn.
    // An undefined symbol, and a symbol met again inside its own expansion,
    // give the empty text; a '<' without a following '>' stays with
    // everything behind it.
    std::string expandString(const std::string& text) const;
    // Sets the base directory as a folder and SYS_BASEDIR to its composed
    // form; true when the base directory is absolute.
    bool setBaseDir(const std::string& text);
    // Reads NAME=value tokens separated by white space until the end;
    // false when the stream failed on the way.
    bool readSymbolsFromFile(std::istream& in);
    // An empty name reads "<SYS_BASEDIR>/DirectorySymbols.dat"; false when
    // the file does not exist or cannot be read.
    bool readSymbolsFromFile(const DMFileName& file);

    // "NAME = value (expanded path)".
    std::string outputLine(SymbolTable::const_iterator position) const;
    void printSymbols(std::ostream& out, const std::string& prefix) const;
    // Every outputLine, each followed by "\r\n".
    std::string symbolsAsString() const;

    DMFileName m_baseDir;
    SymbolTable m_symbols;
};
