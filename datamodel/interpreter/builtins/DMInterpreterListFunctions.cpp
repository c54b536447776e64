// List and container built-ins. A list is a container value (LIST, ARRAY
// or STRUCT) or a comma list: a STRING whose items are separated by commas.
// Positions count from 1.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/interpreter/builtins/DMInterpreterSortOrder.h"
#include "datamodel/values/DMContainerRep.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

// The separator of the items of a comma list.
const char* const LIST_DELIMITER = ",";

// Counts and positions are not cut to 16 bits here: a long comma list
// would otherwise wrap around and answer for the wrong item.

// 0 for the empty text, else the number of commas plus 1.
std::size_t getListItemCount(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t items = 1;
    for (std::size_t at = text.find(LIST_DELIMITER); at != std::string::npos; at = text.find(LIST_DELIMITER, at + 1))
        ++items;
    return items;
}

// Item n (from 1), untrimmed; the empty text for 0 and beyond the last.
std::string getListItem(const std::string& text, long n) {
    if (n < 1) return std::string();
    std::size_t begin = 0;
    for (long item = 1; item < n; ++item) {
        const std::size_t comma = text.find(LIST_DELIMITER, begin);
        if (comma == std::string::npos) return std::string();
        begin = comma + 1;
    }
    const std::size_t end = text.find(LIST_DELIMITER, begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// An item read as a decimal integer: leading blanks and a sign allowed,
// reading stops at the first other character, 0 without a leading digit.
// A number beyond the 32 bits of an INT is held at the nearest end of that
// range instead of wrapping around.
long itemValue(const std::string& item) {
    const long value = std::strtol(item.c_str(), nullptr, 10);
    return std::min<long>(std::max<long>(value, std::numeric_limits<std::int32_t>::min()),
                          std::numeric_limits<std::int32_t>::max());
}

// The integer values of all items of a comma list, in order.
std::vector<long> listItemValues(const std::string& text) {
    std::vector<long> values;
    if (text.empty()) return values;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t comma = text.find(LIST_DELIMITER, begin);
        const std::string item = text.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin);
        values.push_back(itemValue(item));
        if (comma == std::string::npos) return values;
        begin = comma + 1;
    }
}

// The key and filter texts of a sorted index list may sort again, and each
// level runs an interpreter of its own whose depth limit does not see the
// levels above it. Deeper than this the texts have no value, so a text
// nested without end cannot exhaust the stack.
constexpr int kMaxItemNesting = 32;
int g_itemNesting = 0;

// Evaluates a text with its own interpreter; INVALID when nested too deep.
DataType evaluateNested(DMInterpreter& interpreter, const char* text, Node* baseNode) {
    DataType value;
    if (g_itemNesting >= kMaxItemNesting) return value;
    ++g_itemNesting;
    interpreter.interpret(value, text, baseNode);  // catches everything
    --g_itemNesting;
    return value;
}

DataType newList(DMContainerList*& elements) {
    elements = new DMContainerList();
    return DataType(DMContainerType(elements));
}

// Appends the number to a comma list of positions.
void appendPosition(std::string& text, std::size_t position) {
    if (!text.empty()) text += LIST_DELIMITER;
    text += std::to_string(position);
}

// The least (greatest) element of a container, the first of equal ones;
// INT 0 for an empty one.
DataType extremeElement(const DMContainerType& container, bool greatest) {
    if (container.size() == 0) return DataType(0);
    DataType choice = container.getConstRef(1);
    for (unsigned n = 2; n <= container.size(); ++n) {
        const DataType& element = container.getConstRef(n);
        if (greatest ? element > choice : element < choice) choice = element;
    }
    return choice;
}

// The least (greatest) integer value of a comma list's items; 0 for the
// empty text.
long extremeItem(const std::string& text, bool greatest) {
    const std::vector<long> values = listItemValues(text);
    if (values.empty()) return 0;
    long choice = values.front();
    for (long value : values)
        if (greatest ? value > choice : value < choice) choice = value;
    return choice;
}

// The next argument, which must be a list: a container or a comma list.
DataType listArgument(DMBuiltinArgs& args) {
    DataType list = args.value();
    args.check(isKind(list, DataType::CONTAINER) || isKind(list, DataType::STRING));
    return list;
}

// The least (greatest) item of the next argument, a container or a comma
// list.
DataType extremeOfList(DMBuiltinArgs& args, bool greatest) {
    const DataType list = listArgument(args);
    if (isKind(list, DataType::CONTAINER)) return extremeElement(list.getContainer(), greatest);
    return DataType(extremeItem(list.getString(), greatest));
}

}  // namespace

// ---- reading lists ------------------------------------------------------------

void DMInterpreter::f_size(DataType& result) {
    DataType value;
    bexpr(value);
    result = static_cast<int>(value.size());
}

void DMInterpreter::f_listItemCount(DataType& result) {
    DMBuiltinArgs args(*this);
    const DataType list = args.value();
    switch (list.getType()) {
    case DataType::CONTAINER: result = static_cast<int>(list.size()); break;
    case DataType::STRING: result = static_cast<long>(getListItemCount(list.getString())); break;
    default: args.fail();
    }
}

void DMInterpreter::f_listGetItem(DataType& result) {
    DMBuiltinArgs args(*this);
    const DataType list = listArgument(args);
    const long n = args.value().getLong();
    if (isKind(list, DataType::STRING)) {
        result = getListItem(list.getString(), n);
        return;
    }
    args.check(n >= 1 && n <= list.size());
    result = list.getContainer().getConstRef(static_cast<unsigned>(n));
}

void DMInterpreter::f_listGetItemIndex(DataType& result) {
    DMBuiltinArgs args(*this);
    const DMContainerType container = args.ofKind(DataType::CONTAINER).getContainer();
    const DataType value = args.value();
    result = 0;
    for (unsigned n = 1; n <= container.size(); ++n) {
        if (container.getConstRef(n) == value) {
            result = static_cast<int>(n);
            return;
        }
    }
}

void DMInterpreter::f_listGetItemIndexList(DataType& result) {
    DMBuiltinArgs args(*this);
    const DataType list = listArgument(args);
    const DataType value = args.value();
    if (isKind(list, DataType::CONTAINER)) {
        const DMContainerType container = list.getContainer();
        DMContainerList* elements = nullptr;
        DataType positions = newList(elements);
        for (unsigned n = 1; n <= container.size(); ++n)
            if (container.getConstRef(n) == value) *elements += DataType(static_cast<int>(n));
        result = std::move(positions);
        return;
    }
    const long wanted = value.getLong();
    const std::vector<long> values = listItemValues(list.getString());
    std::string positions;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == wanted) appendPosition(positions, i + 1);
    result = positions;
}

void DMInterpreter::f_listGetMinItem(DataType& result) {
    DMBuiltinArgs args(*this);
    result = extremeOfList(args, false);
}

void DMInterpreter::f_listGetMaxItem(DataType& result) {
    DMBuiltinArgs args(*this);
    result = extremeOfList(args, true);
}

void DMInterpreter::f_listGetSortedIndexList(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DataType list = args.ofKind(DataType::CONTAINER);
    const char* keyText = args.deferred();
    const char* filter = args.optDeferred();
    // "item" and "itemIndex" live in a table of their own for this call.
    DMIVariable itemVariables(m_pVariables);
    DMInterpreter items(m_pContext, &itemVariables);
    const DMContainerType container = list.getContainer();
    std::vector<dd_dt> entries;
    for (unsigned j = 1; j <= container.size(); ++j) {
        itemVariables.redefineValue("item", container.getConstRef(j));
        itemVariables.redefineValue("itemIndex", DataType(static_cast<int>(j)));
        if (filter) {
            const DataType passes = evaluateNested(items, filter, m_pBaseNode);
            if (passes.getType() != DataType::BOOL || !passes.getBool()) continue;
        }
        // The key has no base node: it works on the item, not on the tree.
        entries.emplace_back(evaluateNested(items, keyText, nullptr), static_cast<std::uint16_t>(j));
    }
    sortEntries(entries);
    DMContainerList* elements = nullptr;
    DataType positions = newList(elements);
    for (const dd_dt& entry : entries) *elements += DataType(static_cast<int>(entry.m_position));
    result = std::move(positions);
}

// ---- building lists ---------------------------------------------------------------

void DMInterpreter::f_makeList(DataType& result) {
    DMContainerList* elements = nullptr;
    DataType list = newList(elements);
    while (m_token != ')' && m_token != TK_END) {
        DataType value;
        bexpr(value);
        *elements += value;
        if (m_token != ')') match(',');
    }
    if (m_token == TK_END)
        result.del_ptr();
    else
        result = std::move(list);
}

void DMInterpreter::f_makeArray(DataType& result) {
    // Collected in a list first: an array does not grow.
    f_makeList(result);
    if (result.getType() != DataType::CONTAINER) return;
    const DMContainerType list = result.getContainer();
    auto* array = new DMContainerArray(list.size());
    DataType arrayValue{DMContainerType(array)};
    for (unsigned n = 1; n <= list.size(); ++n) (*array)[n] = list.getConstRef(n);
    result = std::move(arrayValue);
}

void DMInterpreter::f_makeArraySize(DataType& result) {
    DMBuiltinArgs args(*this);
    const int count = args.integer();
    args.check(count >= 0 && count <= 65534);
    const DataType value = args.value();
    const auto n = static_cast<std::uint16_t>(count);
    auto* array = new DMContainerArray(n);
    DataType arrayValue{DMContainerType(array)};
    for (unsigned i = 1; i <= n; ++i) (*array)[i] = value;
    result = std::move(arrayValue);
}

// ---- sums and positions -------------------------------------------------------------

void DMInterpreter::f_containerSum(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DataType container = args.value();
    DataType sum = args.more() ? args.value(DMBuiltinArgs::OPERAND) : sm_tblSumInitVal;
    const std::uint16_t size = container.size();
    if (size != 0) {
        const DMContainerType elements = container.getContainer();
        for (unsigned n = 1; n <= size; ++n) {
            sum += elements.getConstRef(n);
            if (!sum.valid()) {
                sum.del_ptr();
                break;
            }
        }
    }
    result = std::move(sum);
}

void DMInterpreter::f_mkCBSList(DataType& result) {
    std::string positions;
    if (m_token == ')') {
        result = positions;
        return;
    }
    for (std::size_t number = 1;; ++number) {
        DataType value;
        bexpr(value);
        if (!value.isDefaultValue()) appendPosition(positions, number);
        if (m_token != ',') break;
        match(',');
    }
    result = positions;
}

void DMInterpreter::f_firstEQIndex(DataType& result) {
    DataType value;
    bexpr(value);
    int hit = 0;
    for (int number = 1; m_token == ','; ++number) {
        match(',');
        if (hit != 0) {
            skip_expr();
            continue;
        }
        DataType candidate;
        bexpr(candidate);
        if (candidate == value) hit = number;
    }
    result = hit;
}
