/*
 * Parses and shows dates for a single-date field and a two-date range field that share one
 * grammar. Each kind's preValidate runs parseDate on the typed text into m_day, m_month and
 * m_year, and the range's end members. It then either hands the built DMDate value to acceptValue
 * or calls refuse, which reads those same members to choose the message. validate later publishes
 * the value kept before acceptValue as "previous", runs the rules and stores the value, so
 * preValidate must succeed first. Loading goes through loadNodeValue, and each kind supplies its
 * own empty value.
 */
#include "app/DialogSystem/kinds/ADL_EditDateControl.h"

#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_PreValidationTopics.h"
#include "app/DialogSystem/stream/Precision.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMContainerRep.h"
#include "services/Encoding.h"

#include <QDate>
#include <QString>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The largest year the program writes with four digits; more digits are
// no year a user means.
constexpr unsigned kLastYear = 9999;

// The schema context supplies the default year for a month and the century for a typed year.
DMSchemaContext& schemaContext() { return cDataManagement::theInstance()->GetDataManager().getSchemaContext(); }

// A part of digits as a number; anything else is 0.
unsigned number(const std::string& part) {
    bool ok = false;
    const unsigned value = QString::fromLatin1(part.data(), static_cast<int>(part.size())).toUInt(&ok);
    // toUInt would accept a leading plus, so that is refused here; any failure yields 0, e.g. "1a"
    // becomes 0, which the calendar check in parseDate then rejects as a day or month.
    return ok && !part.empty() && part[0] != '+' ? value : 0;
}

std::vector<std::string> split(const std::string& text, char separator) {
    // Starting with one empty part means n separators give n+1 parts: "" is one empty part, "1.2."
    // is "1", "2" and "".
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string withoutBlanks(const char* text) {
    std::string result;
    for (const char* c = text; *c; ++c)
        if (*c != ' ') result += *c;
    return result;
}

bool hasDigit(const std::string& text) {
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

// All 0 is the empty date; other parts must make a date.
bool isDateOrEmpty(unsigned day, unsigned month, unsigned year) {
    // Otherwise the DMDate built from the parts must have a non-zero Hash.
    return (day == 0 && month == 0 && year == 0) || DMDate(day, month, year).Hash() != 0;
}

DataType dateValue(unsigned day, unsigned month, unsigned year) {
    if (day == 0 && month == 0 && year == 0) return DataType(DMDate(0u, 0u, 0u));
    return DataType(DMDate(day, month, year));
}

DataType rangeValue(const DataType& start, const DataType& end) {
    // The container is indexed from 1: element 1 is the start, element 2 the end.
    DMContainerType pair(new DMContainerArray(2));
    pair.getRef(1) = start;
    pair.getRef(2) = end;
    return DataType(pair);
}

}  // namespace

// --- the grammar -------------------------------------------------------------

ADL_DateControlBase::ADL_DateControlBase(std::int16_t maxTextLength) : m_maxTextLength(maxTextLength) {
    setTabStop(true);
}

ADL_DateControlBase::ADL_DateControlBase(std::int16_t maxTextLength, DialogSystem* engine)
    : ADL_BoundControl(engine), m_maxTextLength(maxTextLength) {
    setTabStop(true);
}

bool ADL_DateControlBase::isShortDate() const { return m_pPrecision && m_pPrecision->isDateShort(); }

const char* ADL_DateControlBase::getValTopic() const { return isShortDate() ? cszValDatumOhneJahr : cszValKeinDatum; }

const char* ADL_DateControlBase::getErrText() const {
    // Both texts are built once and kept, so the returned pointer stays valid after the call.
    static const std::string full = w1252(
        "Das angegebene Datum (\"%s\") ist ungültig.\r\n\r\nBitte geben Sie ein gültiges Datum wie folgt an:\r\n"
        "  \"TT.MM.JJJJ\" (TT = Tag, MM = Monat, JJJJ = Jahr)\r\n  \"TT.MM.JJ\"    (Jahrhundert wird ergänzt)\r\n"
        "  \"TT.MM\"        (kurzes Datum ohne Jahr)\r\n");
    static const std::string brief = w1252(
        "Das angegebene Datum (\"%s\") ist ungültig.\r\n\r\nBitte geben Sie ein gültiges Datum wie folgt an:\r\n"
        "  \"TT.MM\"        (kurzes Datum ohne Jahr)\r\n");
    return isShortDate() ? brief.c_str() : full.c_str();
}

bool ADL_DateControlBase::allDigits(const char* text) {
    // The empty string counts as all digits.
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return true;
}

bool ADL_DateControlBase::parseDate(const char* text, unsigned int& day, unsigned int& month, unsigned int& year) {
    if (!text) return false;
    // The empty text is the empty date, all parts 0, and skips the calendar check.
    if (!*text) {
        day = month = year = 0;
        return true;
    }
    const std::string whole = text;
    std::string dayPart;
    std::string monthPart;
    std::string yearPart;
    if (whole.find('.') != std::string::npos) {
        const std::vector<std::string> parts = split(whole, '.');
        // A short-date field takes exactly day and month; otherwise parts after a third are
        // ignored.
        if (parts.size() < 2 || (isShortDate() && parts.size() != 2)) return false;
        dayPart = parts[0];
        monthPart = parts[1];
        if (parts.size() > 2) yearPart = parts[2];
    } else {
        if (!acceptsDigitLength(whole.size())) return false;
        dayPart = whole.substr(0, 2);
        // Digits alone split by position: "010224" gives day "01", month "02", year "24"; with
        // three digits, as the range field allows, "123" gives day "12" and month "3".
        monthPart = whole.substr(2, whole.size() == 3 ? 1 : 2);
        if (whole.size() > 4) yearPart = whole.substr(4);
    }
    const unsigned newDay = number(dayPart);
    const unsigned newMonth = number(monthPart);
    unsigned newYear = 0;
    // Without a typed year, and for every short date, the year comes from the schema context for
    // the month.
    if (yearPart.empty() || isShortDate()) {
        newYear = schemaContext().getDefaultYear(static_cast<std::uint16_t>(newMonth));
    } else {
        const unsigned typed = number(yearPart);
        // A typed year above 9999 is refused; the rest, e.g. "24", gets its century from the
        // schema context.
        if (typed > kLastYear) return false;
        newYear = schemaContext().getYearWithCentury(static_cast<std::uint16_t>(typed));
    }
    // The parts are written before the calendar check, so a refused day such as 31.02 still leaves
    // its parts for refuse; the early returns above leave them untouched.
    day = newDay;
    month = newMonth;
    year = newYear;
    return QDate::isValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

std::string ADL_DateControlBase::dateText(const DataType& date) const {
    if (date.getType() != DataType::DATE || !date.valid()) return std::string();
    unsigned month = 0;
    unsigned day = 0;
    unsigned year = 0;
    // Mdy yields month, day and year in that order.
    date.getDate().Mdy(month, day, year);
    const QDate shown(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    // A short date shows day and month only, e.g. "05.03"; a full one shows "05.03.2024".
    return shown.toString(isShortDate() ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yyyy")).toStdString();
}

void ADL_DateControlBase::refuse(const char* text, unsigned int day, unsigned int month, unsigned int year,
                                 bool parsed) {
    const char* notADate = isShortDate() ? cszValKeinKurzesDatum : cszValKeinDatum;
    const char* topic = notADate;
    // The year topic is used only when the parse failed, the last-read parts still make a calendar
    // date, the field is short and their year is not the month's default year; every other case is
    // "not a date" for the field's kind.
    if (!parsed && QDate::isValid(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)) &&
        isShortDate() && year != schemaContext().getDefaultYear(static_cast<std::uint16_t>(month)))
        topic = getValTopic();
    setPreValidation(new ADL_PreValidation(topic, text));
}

void ADL_DateControlBase::acceptValue(const DataType& value, const char* text) {
    // The value before the change is kept so that validate can publish it as "previous".
    m_previousValue = m_value;
    m_value = applyFilter(value);
    setEnteredText(text);
}

DataType ADL_DateControlBase::defaultValue() { return evaluateDefault(); }

// --- committing ------------------------------------------------------------------

bool ADL_DateControlBase::validate(int row, eValidationType kinds) {
    if (isReadonly() || !isModified()) return true;
    // When no value was accepted before, no "previous" is published.
    if (m_previousValue.getType() != DataType::INVALID) publishVariable("previous", m_previousValue);
    if (!executeValidation(kinds)) return false;
    if (row == -1)
        saveDmValue();
    else
        saveValueToDm(row, getEnteredText());
    setDefaultValue(getEnteredText());
    return true;
}

void ADL_DateControlBase::saveDmValue() { storeBoundValue(); }

void ADL_DateControlBase::loadNodeValue(const DataType& empty) {
    ADL_BoundControl::loadDmValue();
    // A field without a data source name is reported as a missing node and gets no value.
    if (!(m_szDataSource && *m_szDataSource)) {
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        return;
    }
    if (!m_pBoundNode) return;
    if (m_pBoundNode->getType() == DataType::INVALID) {
        showInternalError(EC_INVALID, std::string());
        return;
    }
    if (m_value.getType() == DataType::INVALID) m_value = empty;
    m_value = m_pBoundNode->get();
    // The node's value replaces the empty one; a node value of type INVALID leaves the field
    // without a present value and is reported.
    m_bValuePresent = m_value.getType() != DataType::INVALID;
    if (!m_bValuePresent) showInternalError(EC_INVALID, std::string());
}

// --- one date --------------------------------------------------------------------------

ADL_EditDateControl::ADL_EditDateControl() : ADL_DateControlBase(10) {}

// 10 characters fit "dd.MM.yyyy".
ADL_EditDateControl::ADL_EditDateControl(DialogSystem* engine) : ADL_DateControlBase(10, engine) {}

bool ADL_EditDateControl::acceptsDigitLength(std::size_t length) const {
    // The lengths are "ddMM", "ddMMyy" and "ddMMyyyy"; a missing year takes the month's default.
    return length == 4 || length == 6 || length == 8;
}

void ADL_EditDateControl::loadDmValue() {
    if (!readsNode()) {
        // Without a node the field shows the default expression's value, or else the all-zero
        // empty date.
        m_value = m_szDefVisible ? defaultValue() : DataType(DMDate(0u, 0u, 0u));
        return;
    }
    loadNodeValue(DataType(DMDate(0u, 0u, 0u)));
}

DataType ADL_EditDateControl::getControlData() {
    try {
        loadDmValue();
        if (Node* source = getSourceNode()) {
            const DataType stored = source->get();
            if (stored.valid()) m_value = stored;
        }
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return m_value;
}

std::string ADL_EditDateControl::getDisplayValue() { return dateText(getControlData()); }

bool ADL_EditDateControl::preValidate(const char* text, int) {
    if (isReadonly()) return true;
    const bool parsed = parseDate(text, m_day, m_month, m_year);
    // The parts read stay in the members for refuse when the text is turned down.
    if (parsed && isDateOrEmpty(m_day, m_month, m_year)) {
        acceptValue(dateValue(m_day, m_month, m_year), text);
        return true;
    }
    refuse(text, m_day, m_month, m_year, parsed);
    return false;
}

// --- a range of two ----------------------------------------------------------------------

ADL_EditDateRangeControl::ADL_EditDateRangeControl() : ADL_DateControlBase(23) {}

// 23 characters fit two dates of 10 joined by " - ".
ADL_EditDateRangeControl::ADL_EditDateRangeControl(DialogSystem* engine) : ADL_DateControlBase(23, engine) {}

// Each half of a range is parsed alone, so any length from 3 is let through and parseDate decides.
bool ADL_EditDateRangeControl::acceptsDigitLength(std::size_t length) const { return length >= 3; }

DataType ADL_EditDateRangeControl::emptyRange() { return rangeValue(DataType(), DataType()); }

void ADL_EditDateRangeControl::loadDmValue() {
    if (!readsNode()) {
        // Only a pair of dates is a range; any other default is none.
        const DataType fallback = m_szDefVisible ? defaultValue() : DataType();
        const bool isPair = fallback.getType() == DataType::CONTAINER && fallback.size() == 2 &&
                            fallback.getContainer().getConstRef(1).getType() == DataType::DATE &&
                            fallback.getContainer().getConstRef(2).getType() == DataType::DATE;
        m_value = isPair ? fallback : emptyRange();
        return;
    }
    loadNodeValue(emptyRange());
}

DataType ADL_EditDateRangeControl::getControlData() {
    try {
        loadDmValue();
        if (Node* source = getSourceNode()) {
            const DataType stored = source->get();
            // Any stored value whose type is not INVALID replaces the loaded one, where the
            // single-date field needs a valid value.
            if (stored.getType() != DataType::INVALID) m_value = stored;
        }
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return m_value;
}

std::string ADL_EditDateRangeControl::getDisplayValue() {
    const DataType value = getControlData();
    if (value.getType() != DataType::CONTAINER || value.size() != 2) return std::string();
    const DMContainerType pair = value.getContainer();
    const std::string start = dateText(pair.getConstRef(1));
    const std::string end = dateText(pair.getConstRef(2));
    // A range is shown only when both ends render, e.g. "01.02.2024 - 15.02.2024"; an empty end
    // shows nothing.
    if (start.empty() || end.empty()) return std::string();
    return start + " - " + end;
}

bool ADL_EditDateRangeControl::preValidate(const char* text, int) {
    if (isReadonly()) return true;
    // Blanks are dropped first, so "1.2.24 - 15.2.24" splits on "-" into "1.2.24" and "15.2.24".
    const std::string compact = withoutBlanks(text ? text : "");
    if (!hasDigit(compact)) {
        // What an emptied range field commits: no range at all.
        acceptValue(emptyRange(), text ? text : "");
        return true;
    }
    const std::vector<std::string> parts = split(compact, '-');
    // One part means no dash; parts after the second are ignored.
    if (parts.size() < 2) {
        setPreValidation(new ADL_PreValidation(cszValKeinDatum, text));
        return false;
    }
    const bool startParsed = parseDate(parts[0].c_str(), m_day, m_month, m_year);
    // A failing start is reported with the start's parts, a failing end with the end's.
    if (!startParsed) {
        refuse(text, m_day, m_month, m_year, false);
        return false;
    }
    if (!parseDate(parts[1].c_str(), m_endDay, m_endMonth, m_endYear)) {
        refuse(text, m_endDay, m_endMonth, m_endYear, false);
        return false;
    }
    // An empty half, as the start in "-15.2.24", parses to all 0 and counts as the empty date.
    if (!isDateOrEmpty(m_day, m_month, m_year) || !isDateOrEmpty(m_endDay, m_endMonth, m_endYear)) {
        // Passing parsed as true keeps refuse on the plain "not a date" topic.
        refuse(text, m_day, m_month, m_year, true);
        return false;
    }
    acceptValue(rangeValue(dateValue(m_day, m_month, m_year), dateValue(m_endDay, m_endMonth, m_endYear)), text);
    return true;
}
