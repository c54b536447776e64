// String built-ins. Texts are Windows-1252 byte strings: lengths and
// positions count bytes, positions that scripts pass count from 1, and case
// changes touch the ASCII letters only.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/DMRegExp.h"
#include "services/DMStringFunctions.h"

#include <algorithm>
#include <cstddef>
#include <string>

namespace {

// Longest text that "strBox" pads to or "strReplace" grows to. Scripts can
// ask for widths and replacements without bound; beyond this they get no
// value rather than an allocation of gigabytes.
constexpr std::size_t kMaxGrownLength = std::size_t(64) << 20;

bool isString(const DataType& value) { return value.getType() == DataType::STRING; }
bool isInt(const DataType& value) { return value.getType() == DataType::INT; }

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

}  // namespace

void DMInterpreter::f_strUpper(DataType& result) {
    bexpr(result);
    if (isString(result))
        result = DataType(DMStringFunctions::upper(result.getString()));
    else
        result.del_ptr();
}

void DMInterpreter::f_strLower(DataType& result) {
    bexpr(result);
    if (isString(result))
        result = DataType(DMStringFunctions::lower(result.getString()));
    else
        result.del_ptr();
}

void DMInterpreter::f_strLength(DataType& result) {
    bexpr(result);
    if (isString(result))
        // The stored size counts the closing zero; no copy of the text needed.
        result = static_cast<int>(std::min<unsigned>(result.dataSize() - 1, 0x7FFFFFFF));
    else
        result.del_ptr();
}

void DMInterpreter::f_strPos(DataType& result) {
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    const std::string text = result.getString();
    match(',');
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    const std::string searched = result.getString();
    if (searched.empty()) {
        result = 1;
        return;
    }
    const std::size_t found = text.find(searched);
    result = found == std::string::npos ? 0 : static_cast<int>(std::min<std::size_t>(found, 0x7FFFFFFE) + 1);
}

void DMInterpreter::f_strInsert(DataType& result) {
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    std::string text = result.getString();
    match(',');
    bexpr(result);
    std::string insertion = result.getString();
    match(',');
    bexpr(result);
    if (!isInt(result)) {
        result.del_ptr();
        return;
    }
    const std::size_t index = indexOfPosition(result.getInt(), text.size());
    if (m_token == ',') {
        match(',');
        bexpr(result);
        if (!isInt(result)) {
            result.del_ptr();
            return;
        }
        insertion.resize(clampLength(result.getInt(), insertion.size()));
    }
    text.insert(index, insertion);
    result = DataType(std::move(text));
}

void DMInterpreter::f_strCut(DataType& result) {
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    std::string text = result.getString();
    match(',');
    bexpr(result);
    if (!isInt(result)) {
        result.del_ptr();
        return;
    }
    const std::size_t index = indexOfPosition(result.getInt(), text.size());
    std::size_t count = text.size() - index;
    if (m_token == ',') {
        match(',');
        bexpr(result);
        if (!isInt(result)) {
            result.del_ptr();
            return;
        }
        count = clampLength(result.getInt(), count);
    }
    text.erase(index, count);
    result = DataType(std::move(text));
}

void DMInterpreter::f_strCopy(DataType& result) {
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    const std::string text = result.getString();
    match(',');
    bexpr(result);
    if (!isInt(result)) {
        result.del_ptr();
        return;
    }
    const std::size_t index = indexOfPosition(result.getInt(), text.size());
    std::size_t count = text.size() - index;
    if (m_token == ',') {
        match(',');
        bexpr(result);
        if (!isInt(result)) {
            result.del_ptr();
            return;
        }
        count = clampLength(result.getInt(), count);
    }
    result = DataType(text.substr(index, count));
}

void DMInterpreter::f_strBox(DataType& result) {
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    std::string text = result.getString();
    match(',');
    bexpr(result);
    // A negative width is width 0: read as unsigned it would ask for some
    // four billion blanks.
    const int width = isInt(result) ? std::max(0, result.getInt()) : 0;
    const auto wanted = static_cast<std::size_t>(width);
    if (wanted > text.size() && wanted > kMaxGrownLength) {
        result.del_ptr();
        return;
    }
    text.resize(wanted, ' ');
    result = DataType(std::move(text));
}

void DMInterpreter::f_strFillBlanks(DataType& result) {
    bexpr(result);
    if (!isString(result)) {
        result.del_ptr();
        return;
    }
    const std::string text = result.getString();
    if (text.size() < 2) {
        result = text;
        return;
    }
    std::string spaced(2 * text.size() - 1, ' ');
    for (std::size_t i = 0; i < text.size(); ++i) spaced[2 * i] = text[i];
    result = DataType(std::move(spaced));
}

void DMInterpreter::f_strReplace(DataType& result) {
    bexpr(result);
    const std::string text = result.getString();
    match(',');
    bexpr(result);
    const std::string pattern = result.getString();
    match(',');
    bexpr(result);
    const std::string replacement = result.getString();
    long count = -1;
    if (m_token == ',') {
        match(',');
        bexpr(result);
        count = result.getLong();
    }
    DMRegExp matcher(pattern.c_str());
    if (matcher.status() != 0) {
        result.del_ptr();
        return;
    }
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
        if (replaced.size() > kMaxGrownLength) {
            result.del_ptr();
            return;
        }
        if (count > 0 && --count == 0) break;
    }
    if (cursor < text.size()) replaced.append(text, cursor, std::string::npos);
    result = DataType(std::move(replaced));
}

void DMInterpreter::f_toXmlString(DataType& result) {
    aexpr(result);
    if (isString(result))
        result = DataType(DMStringFunctions::translateSpecialCharsToXml(result.getString()));
    else
        result.del_ptr();
}

void DMInterpreter::f_expandString(DataType& result) {
    const DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
    if (m_token == ')') {
        result = environment.symbolsAsString();
        return;
    }
    aexpr(result);
    result = DataType(environment.expandString(result.getString()));
}
