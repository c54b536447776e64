// Text forms of values: display text, script source, tree dump and the
// plain stream output.

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/Node.h"
#include "services/EscapedText.h"
#include "services/NumberText.h"

#include <cstdio>
#include <fstream>
#include <iomanip>
#include <ostream>

namespace {

// "%.*f" of the amount; -0.0 prints as 0.
std::string fixed(double value, unsigned short precision) { return formatDoubleToString(value, precision, 0, 0, 0); }

// Turns -0.0 into 0.0 (the comparison is true for both zeros), then prints 17 significant digits
// in exponent form, enough to tell doubles apart; 0.1 gives "1.0000000000000001e-01".
std::string precise(double value) {
    if (value == 0.0) value = 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.16e", value);
    return buf;
}

// An empty date prints as "0.0.0". Otherwise Mdy fills month, day and year, which are reordered to
// day.month.year, e.g. 1.2.2003.
std::string dateText(const DMDate& date) {
    if (date.isEmpty()) return "0.0.0";
    unsigned month, day, year;
    date.Mdy(month, day, year);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%u.%u.%u", day, month, year);
    return buf;
}

}  // namespace

// Empty text when the handle refers to no node.
std::string DataType::nodePathText() const {
    const Node* node = um_node->getNode();
    return node ? node->getVQName().asString() : std::string();
}

// The formatted flag matters only for DOUBLE, CURRENCY and CONTAINER. A formatted DOUBLE goes
// through reformatNumString with grouping, so 1.5 at precision 2 reads "1.50" plain and "1,50"
// formatted.
std::string DataType::asString(bool formatted, unsigned short precision) const {
    switch (m_type) {
    case CHAR: return std::string(1, um_char);
    case INT: return std::to_string(um_int);
    case DOUBLE: return formatted ? reformatNumString(fixed(um_double, precision), true) : fixed(um_double, precision);
    case STRING: return *um_string;
    case DATE: return dateText(um_date);
    case BOOL: return um_bool ? "TRUE" : "FALSE";
    case CURRENCY: return um_currency.asString(formatted, precision);
    case CONTAINER: return um_container.asString(formatted);
    case NODE: return nodePathText();
    default: return "INVALID";
    }
}

// Types other than these three give an empty string; INT ignores both precision and grouping.
std::string DataType::numAsString(unsigned short precision, bool grouped) const {
    switch (m_type) {
    case DOUBLE: return reformatNumString(fixed(um_double, precision), grouped);
    case CURRENCY: return reformatNumString(fixed(um_currency.getValue(), precision), grouped);
    case INT: return std::to_string(um_int);
    default: return std::string();
    }
}

// Only DOUBLE and CURRENCY get the exponent form; every other type falls back to its plain text
// with two decimals.
std::string DataType::asPreciseString() const {
    switch (m_type) {
    case DOUBLE: return precise(um_double);
    case CURRENCY: return precise(um_currency.getValue());
    default: return asString(false, 2);
    }
}

std::string DataType::asScriptString(unsigned short precision) const {
    switch (m_type) {
    case STRING: return "\"" + c2txt(um_string->c_str()) + "\"";
    case DATE: return asString(false, 2) + "d";
    case BOOL: return um_bool ? "~T" : "~F";
    case CURRENCY: return asString(false, precision);
    case CONTAINER: return um_container.asScriptString(precision);
    case NODE: {
        // A missing node is written as the path 0, giving "node([0])".
        const std::string path = um_node->getNode() ? nodePathText() : std::string("0");
        return "node([" + path + "])";
    }
    default: return asString(false, 2);
    }
}

std::string DataType::asTreeString(unsigned indent, bool formatted, unsigned short precision,
                                   const std::string& name) const {
    // Containers write their whole subtree themselves, member lines included.
    if (m_type == CONTAINER) return um_container.asTreeString(indent, formatted, precision, name);
    // Other values give one line: indent spaces, an optional "name = ", the type name and the
    // value; indent 2 and name a give "  a = INT 1\r\n".
    std::string line(indent, ' ');
    if (!name.empty()) line += name + " = ";
    line += typeName() + " ";
    // One line per value: line breaks inside a text would break the dump.
    for (char c : asString(formatted, precision)) line += (c == '\r' || c == '\n') ? '#' : c;
    return line + "\r\n";
}

bool DataType::print(std::ostream& out) const {
    switch (m_type) {
    case CHAR: out << um_char; break;
    case INT: out << um_int; break;
    // std::fixed and setprecision stay set on the stream after this call and affect later doubles
    // written to it.
    case DOUBLE: out << std::fixed << std::setprecision(4) << um_double; break;
    case STRING: out << *um_string; break;
    case DATE: {
        unsigned month = 0, day = 0, year = 0;
        // An empty date leaves all three parts at 0 and prints "0 0 0".
        if (!um_date.isEmpty()) um_date.Mdy(month, day, year);
        out << day << ' ' << month << ' ' << year;
        break;
    }
    case BOOL: out << (um_bool ? "TRUE" : "FALSE"); break;
    case CURRENCY: out << um_currency.asString(false, 2); break;
    case CONTAINER: out << um_container.asString(true); break;
    case NODE: out << nodePathText(); break;
    // Only an unknown type reports failure by itself; every other case returns the stream state.
    default: out << "INVALID"; return false;
    }
    return out.good();
}

bool DataType::print(std::ofstream& out) const {
    // In files only strings differ: they are escaped with c2txt.
    if (m_type != STRING) return print(static_cast<std::ostream&>(out));
    out << c2txt(um_string->c_str());
    return out.good();
}

std::ostream& operator<<(std::ostream& out, const DataType& value) {
    // Chooses the file overload by the stream's dynamic type, so strings sent to a file through a
    // std::ostream reference are still escaped. print's result is dropped, so callers check the
    // stream.
    if (auto* file = dynamic_cast<std::ofstream*>(&out))
        value.print(*file);
    else
        value.print(out);
    return out;
}
