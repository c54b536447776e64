// String built-ins. Texts are Windows-1252 byte strings: lengths and
// positions count bytes, positions that scripts pass count from 1, and case
// changes touch the ASCII letters only.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/DMRegExp.h"
#include "services/DMStringFunctions.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace {

// Longest text that "strBox" pads to or "strReplace" grows to. Scripts can
// ask for widths and replacements without bound; beyond this they get no
// value rather than an allocation of gigabytes.
constexpr std::size_t kMaxGrownLength = std::size_t(64) << 20;

// A script position as an index into a text of that length: 1 and below
// are the start, a position behind the end is the end.
std::size_t indexOfPosition(int position, std::size_t length) {
    if (position <= 1) return 0;
    return std::min(length, static_cast<std::size_t>(position) - 1);
}

// A script length, negative counting as 0, cut to what is available.
std::size_t clampLength(int length, std::size_t available) {
    if (length <= 0) return 0;
    return std::min(available, static_cast<std::size_t>(length));
}

// The part of the text that strCut removes and strCopy keeps, as index and
// count: from the position argument to the end, or as many characters as
// the optional length argument says.
std::pair<std::size_t, std::size_t> spanOf(DMBuiltinArgs& args, const std::string& text) {
    const std::size_t index = indexOfPosition(args.integer(), text.size());
    const std::size_t rest = text.size() - index;
    const std::optional<int> length = args.optInteger();
    return {index, length ? clampLength(*length, rest) : rest};
}

}  // namespace

void DMInterpreter::f_strUpper(DataType& result) {
    result = DataType(DMStringFunctions::upper(DMBuiltinArgs(*this).text()));
}

void DMInterpreter::f_strLower(DataType& result) {
    result = DataType(DMStringFunctions::lower(DMBuiltinArgs(*this).text()));
}

void DMInterpreter::f_strLength(DataType& result) {
    const DataType text = DMBuiltinArgs(*this).ofKind(DataType::STRING);
    // The stored size counts the closing zero; no copy of the text needed.
    result = static_cast<int>(std::min<unsigned>(text.dataSize() - 1, 0x7FFFFFFF));
}

void DMInterpreter::f_strPos(DataType& result) {
    DMBuiltinArgs args(*this);
    const std::string text = args.text();
    const std::string searched = args.text();
    if (searched.empty()) {
        result = 1;
        return;
    }
    const std::size_t found = text.find(searched);
    result = found == std::string::npos ? 0 : static_cast<int>(std::min<std::size_t>(found, 0x7FFFFFFE) + 1);
}

void DMInterpreter::f_strInsert(DataType& result) {
    DMBuiltinArgs args(*this);
    std::string text = args.text();
    std::string insertion = args.value().getString();
    const std::size_t index = indexOfPosition(args.integer(), text.size());
    if (const std::optional<int> length = args.optInteger())
        insertion.resize(clampLength(*length, insertion.size()));
    text.insert(index, insertion);
    result = DataType(std::move(text));
}

void DMInterpreter::f_strCut(DataType& result) {
    DMBuiltinArgs args(*this);
    std::string text = args.text();
    const auto [index, count] = spanOf(args, text);
    text.erase(index, count);
    result = DataType(std::move(text));
}

void DMInterpreter::f_strCopy(DataType& result) {
    DMBuiltinArgs args(*this);
    const std::string text = args.text();
    const auto [index, count] = spanOf(args, text);
    result = DataType(text.substr(index, count));
}

void DMInterpreter::f_strBox(DataType& result) {
    DMBuiltinArgs args(*this);
    std::string text = args.text();
    // A negative width is width 0: read as unsigned it would ask for some
    // four billion blanks.
    const auto wanted = static_cast<std::size_t>(std::max(0, args.integerOr(0)));
    args.check(wanted <= text.size() || wanted <= kMaxGrownLength);
    text.resize(wanted, ' ');
    result = DataType(std::move(text));
}

void DMInterpreter::f_strFillBlanks(DataType& result) {
    const std::string text = DMBuiltinArgs(*this).text();
    if (text.size() < 2) {
        result = text;
        return;
    }
    std::string spaced(2 * text.size() - 1, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) spaced[2 * i] = text[i];
    result = DataType(std::move(spaced));
}

void DMInterpreter::f_strReplace(DataType& result) {
    DMBuiltinArgs args(*this);
    const std::string text = args.value().getString();
    const std::string pattern = args.value().getString();
    const std::string replacement = args.value().getString();
    const std::optional<DataType> times = args.optValue();
    long count = times ? times->getLong() : -1;
    DMRegExp matcher(pattern.c_str());
    args.check(matcher.status() == 0);
    if (count == 0 || text.empty()) {
        result = text;
        return;
    }
    // The text is rebuilt from the original in one pass rather than edited
    // in place: the search never looks behind its start, so searching the
    // rest of the original finds what searching the edited text would, and
    // a long text with many matches stays linear. Replacements are never
    // searched again.
    std::string replaced;
    std::size_t cursor = 0;  // first byte of the original not yet copied
    while (cursor < text.size()) {
        unsigned long length = 0;
        const int found = matcher.find(text, length, cursor);
        if (found < 0) break;
        const auto position = static_cast<std::size_t>(found);
        const std::size_t end = std::min(text.size(), position + static_cast<std::size_t>(length));
        replaced.append(text, cursor, position - cursor);
        replaced += replacement;
        cursor = end;
        // A match of no bytes would be found again at the same place: step
        // over one byte so the search always moves on.
        if (end == position && cursor < text.size()) replaced += text[cursor++];
        args.check(replaced.size() <= kMaxGrownLength);
        if (count > 0 && --count == 0) break;
    }
    if (cursor < text.size()) replaced.append(text, cursor, std::string::npos);
    result = DataType(std::move(replaced));
}

void DMInterpreter::f_toXmlString(DataType& result) {
    result = DataType(DMStringFunctions::translateSpecialCharsToXml(DMBuiltinArgs(*this, DMBuiltinArgs::SUM).text()));
}

void DMInterpreter::f_expandString(DataType& result) {
    const DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = args.more() ? DataType(environment.expandString(args.value().getString()))
                         : DataType(environment.symbolsAsString());
}
