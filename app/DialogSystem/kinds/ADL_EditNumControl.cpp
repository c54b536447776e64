/*
 * Reads and checks numbers and currency amounts typed into a numeric field. preValidate turns
 * commas into points, drops thousands points and hands the text to doParseString. doParseString
 * checks it against a whole-text pattern, strips currency markers and blanks, and counts digits
 * against the limits that initCtrl copied from the precision record. The cleaned text then becomes
 * an int, a currency amount or a double, passed through the filter; m_bIsInt, set when loading
 * reads an INT from the node, picks the integer path. validate later publishes the value kept
 * before that change as "previous", runs the rules and stores the value.
 */
#include "app/DialogSystem/kinds/ADL_EditNumControl.h"

#include "app/Core/MacSystemException.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_PreValidationTopics.h"
#include "app/DialogSystem/stream/Precision.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <QRegExp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The euro sign, then the markers of euro and DM in letters.
const QString kEuroSign = QString(QChar(0x20AC));
// An optional sign, blanks, digits, an optional point or comma with more digits, and blanks; each
// piece may be absent, so "-1,5" and "12." both fit.
const QString kSign = QStringLiteral("([-]|[+])? *[0-9]*(\\.|,)?[0-9]* *");
// Markers are the euro sign, E, EU, EUR, EURO, D or DM in either letter case.
const QString kAnyMarker =
    QStringLiteral("(") + kEuroSign + QStringLiteral("|[Ee]|[Ee][Uu]|[Ee][Uu][Rr]|[Ee][Uu][Rr][Oo]|[Dd]|[Dd][Mm])");
const QString kDMMarker = QStringLiteral("([Dd]|[Dd][Mm])");

// The patterns are compiled once: every keystroke of a number field that
// commits runs them.
QRegExp& numberPattern() {
    static QRegExp pattern(QStringLiteral("(^") + kSign + QStringLiteral("$)"));
    return pattern;
}

QRegExp& dmPattern() {
    // A DM amount carries the D or DM marker either after the number, "12,50 DM", or before it,
    // "DM 12,50".
    static QRegExp pattern(QStringLiteral("(^") + kSign + kDMMarker + QStringLiteral(" *$)|(^") + kDMMarker +
                                 QStringLiteral(" *") + kSign + QStringLiteral("$)"));
    return pattern;
}

QRegExp& currencyPattern() {
    // The currency grammar allows one marker, or none, on either side of the number.
    static QRegExp pattern(QStringLiteral("(^") + kSign + kAnyMarker + QStringLiteral("? *$)|(^") + kAnyMarker +
                                 QStringLiteral("? *") + kSign + QStringLiteral("$)"));
    return pattern;
}

// The patterns record their last match, so they are used on the GUI
// thread only, as the fields are.
bool matchesWhole(QRegExp& pattern, const std::string& text) { return pattern.exactMatch(Encoding::toQString(text)); }

// The digits of a number that passed the grammar: its blanks go.
std::string withoutBlanks(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ' ') result += c;
    return result;
}

ADL_PreValidation* refusal(const char* topic, const char* text, int limit) {
    auto* result = new ADL_PreValidation(topic, text);
    // A negative limit adds no parameter to the message.
    if (limit >= 0) result->addParameter(DataType(limit));
    return result;
}

// "1.234.567.89" keeps only its last point: the others separate thousands.
void keepLastPoint(std::string& text) {
    // Runs after commas became points, so "1.234,56" arrives as "1.234.56" and leaves as
    // "1234.56".
    const std::size_t last = text.rfind('.');
    if (last == std::string::npos) return;
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] != '.' || i == last) kept += text[i];
    text.swap(kept);
}

}  // namespace

ADL_EditNumControl::ADL_EditNumControl() { setTabStop(true); }

ADL_EditNumControl::ADL_EditNumControl(DialogSystem* engine) : ADL_BoundControl(engine) { setTabStop(true); }

// --- grammar -----------------------------------------------------------------

bool ADL_EditNumControl::isNumberValid(const std::string& text) { return matchesWhole(numberPattern(), text); }

bool ADL_EditNumControl::isCurrencyValid(const std::string& text) { return matchesWhole(currencyPattern(), text); }

bool ADL_EditNumControl::isDMCurreny(const std::string& text) {
    // Without a D there is no DM marker: the pattern need not run.
    return text.find_first_of("Dd") != std::string::npos && matchesWhole(dmPattern(), text);
}

void ADL_EditNumControl::trimValue(QString& text) {
    // Without a marker letter only blanks go, which needs no pattern.
    static const QString markerLetters = QStringLiteral("EeUuRrOoDd") + kEuroSign;
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return markerLetters.contains(c); })) {
        // E.g. "1 234" becomes "1234".
        text.remove(QChar(' '));
        return;
    }
    // Leftmost-longest: "EURO" goes as a whole, not as "E" and "URO".
    static const QRegExp markers(kAnyMarker.left(kAnyMarker.size() - 1) + QStringLiteral("| *|)"));
    text.replace(markers, QString());
}

bool ADL_EditNumControl::parseNumber(const std::string& text, bool& negative, int& preDecimals, int& postDecimals) {
    negative = false;
    preDecimals = 0;
    postDecimals = 0;
    const std::string& digits = text;
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == ' ' || digits[i] == '\t' || digits[i] == '+')) ++i;
    if (i < digits.size() && digits[i] == '-') {
        negative = true;
        ++i;
    }
    const auto isDigit = [&](std::size_t at) { return at < digits.size() && digits[at] >= '0' && digits[at] <= '9'; };
    const std::size_t signEnd = i;
    while (isDigit(i)) {
        ++preDecimals;
        ++i;
    }
    // With no digit before it, the character there is taken as the separator, so ".5" counts 0
    // digits before and 1 after.
    if (i < digits.size() && (digits[i] == '.' || digits[i] == ',' || i == signEnd)) {
        ++i;
        while (isDigit(i)) {
            ++postDecimals;
            ++i;
        }
    }
    // The result holds only when the whole text was read: "-12.345" gives negative, 2 before and 3
    // after.
    return i == digits.size();
}

bool ADL_EditNumControl::doParseString(std::string& text, DMCurrency::curr_type& currency) {
    // The messages quote what the user typed, not the working copy.
    const std::string entered = getEnteredText() ? getEnteredText() : text;
    if (isCurrencyField()) {
        if (!isCurrencyValid(text)) {
            setPreValidation(refusal(cszValKeineZahl, entered.c_str(), -1));
            return false;
        }
        // A DM marker marks the amount for conversion to euro in preValidate; otherwise the
        // currency passed in is kept.
        if (isDMCurreny(text)) currency = DMCurrency::DEM;
        QString trimmed = Encoding::toQString(text);
        trimValue(trimmed);
        text = Encoding::fromQString(trimmed);
    } else if (!isNumberValid(text)) {
        setPreValidation(refusal(cszValKeineZahl, entered.c_str(), -1));
        return false;
    } else {
        text = withoutBlanks(text);
    }
    bool negative = false;
    int pre = 0;
    int post = 0;
    if (!parseNumber(text, negative, pre, post)) return true;
    // The decimals are checked before the integer digits, then the sign: with limits 5 and 2,
    // "123.456" is refused for its 3 decimals and the message names 2.
    if (post > m_wPostDecPoint) {
        setPreValidation(refusal(cszValDezimalZuLang, entered.c_str(), m_wPostDecPoint));
        return false;
    }
    if (pre > m_wPreDecPoint) {
        setPreValidation(refusal(cszValWertZuLang, entered.c_str(), m_wPreDecPoint));
        return false;
    }
    if (negative && !m_bSignedNumAllowed) {
        setPreValidation(refusal(cszValPositiverWertErwartet, entered.c_str(), m_wPreDecPoint));
        return false;
    }
    return true;
}

// --- life and loading ----------------------------------------------------------

void ADL_EditNumControl::initCtrl(bool insert) {
    // The empty value matches the field's kind: a zero amount for currency fields, 0.0 otherwise.
    m_emptyValue = isCurrencyField() ? DataType(DMCurrency(0.0)) : DataType(0.0);
    if (m_pPrecision) {
        m_wPreDecPoint = static_cast<std::uint16_t>(m_pPrecision->getPreDecPoint());
        m_wPostDecPoint = static_cast<std::uint16_t>(m_pPrecision->getPostDecPoint());
        m_bSignedNumAllowed = m_pPrecision->signedNumAllowed();
    }
    // The limits and sign flag are set before the base class initialises the field; without a
    // precision record they keep their current values.
    ADL_BoundControl::initCtrl(insert);
}

void ADL_EditNumControl::loadDmValue() {
    if (!readsNode()) {
        // Without a node the value counts as present and is parsed as a decimal, unless a currency
        // field's default is not a currency.
        m_bValuePresent = true;
        m_bIsInt = false;
        if (!m_szDefVisible) {
            m_value = m_emptyValue;
            return;
        }
        m_value = evaluateDefault();
        if (isCurrencyField() && m_value.getType() != DataType::CURRENCY) {
            showInternalError(EC_CURRENCY, std::string());
            m_bValuePresent = false;
        }
        return;
    }
    ADL_BoundControl::loadDmValue();
    // When the engine has a dialog node, a missing data source name is reported, yet a node bound
    // by the base class is still read.
    if (engineDialogNode() && !(m_szDataSource && *m_szDataSource)) {
        showInternalError(EC_NODE_NOT_FOUND, std::string());
        m_bValuePresent = false;
    }
    if (!m_pBoundNode) return;
    if (m_pBoundNode->getType() == DataType::INVALID) {
        showInternalError(EC_INVALID, std::string());
        m_bValuePresent = false;
        return;
    }
    m_value = m_pBoundNode->get();
    // A non-currency value in a currency field is reported but kept.
    if (isCurrencyField() && m_value.getType() != DataType::CURRENCY) showInternalError(EC_CURRENCY, std::string());
    if (m_value.valid()) {
        m_bValuePresent = true;
        // An INT in the node makes later typed text be parsed as a whole number.
        m_bIsInt = m_value.getType() == DataType::INT;
    } else {
        m_value = m_emptyValue;
        m_bIsInt = false;
    }
}

DataType ADL_EditNumControl::getControlData() {
    try {
        loadDmValue();
        if (Node* source = getSourceNode()) {
            const DataType stored = source->get();
            if (stored.valid()) m_value = stored;
        } else {
            // Without a source node the result is the empty value, set up on first need, whatever
            // loadDmValue read.
            if (!m_emptyValue.valid()) {
                if (isCurrencyField())
                    m_emptyValue = DataType(DMCurrency(0.0));
                else if (m_szDefVisible)
                    m_emptyValue = evaluateDefault();
                else
                    m_emptyValue = DataType(0.0);
            }
            m_value = m_emptyValue;
        }
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return m_value;
}

std::string ADL_EditNumControl::getDisplayValue() {
    // Two decimals are shown when there is no precision record.
    const unsigned short decimals = static_cast<unsigned short>(m_pPrecision ? m_pPrecision->getPostDecPoint() : 2);
    if (!isVisible()) return std::string();
    const DataType value = getControlData();
    if (value.valid()) {
        // A virtual dialog with a visible default shows the default's value in place of the stored
        // one.
        if (isVirtualDialog() && m_szDefVisible) return evaluateDefault().numAsString(decimals, true);
        return value.numAsString(decimals, true);
    }
    // An invalid value still shows the default, or 0, inside a table control.
    if (getTableControl()) {
        const DataType fallback = m_szDefVisible ? evaluateDefault() : DataType(0.0);
        return fallback.numAsString(decimals, true);
    }
    return std::string();
}

// --- committing ----------------------------------------------------------------

bool ADL_EditNumControl::preValidate(const char* text, int) {
    if (isReadonly()) return true;
    setEnteredText(text ? text : "");
    // An empty field is read as "0".
    std::string working = *getEnteredText() ? getEnteredText() : "0";
    DMCurrency::curr_type currency = DMCurrency::EUR;
    for (char& c : working)
        if (c == ',') c = '.';
    keepLastPoint(working);
    if (!doParseString(working, currency)) return false;

    // doParseString left the text without markers and blanks.
    const std::string& plain = working;
    const QString number = QString::fromLatin1(plain.data(), static_cast<int>(plain.size()));
    DataType value;
    if (m_bIsInt) {
        // strtol stops at the point, so "12.7" stores 12.
        value = DataType(static_cast<int>(std::strtol(plain.c_str(), nullptr, 10)));
    } else if (isCurrencyField()) {
        double amount = number.toDouble();
        // An amount typed in DM is multiplied by the DEM entry's factor in
        // DMCurrency::sm_properties, then cut to the allowed decimals.
        if (currency == DMCurrency::DEM) amount *= DMCurrency::sm_properties[DMCurrency::DEM].factor;
        DMCurrency euro(amount);
        euro.truncDecimal(m_pPrecision ? m_pPrecision->getPostDecPoint() : m_wPostDecPoint);
        value = DataType(euro);
    } else {
        value = DataType(number.toDouble());
    }
    m_previousValue = m_value;
    m_value = applyFilter(value);
    return true;
}

bool ADL_EditNumControl::validate(int row, eValidationType kinds) {
    if (isReadonly() || !isModified()) return true;
    if (m_previousValue.valid()) publishVariable("previous", m_previousValue);
    if (!executeValidation(kinds)) return false;
    if (row == -1) {
        // Unlike the text and date fields, a failed store refuses the commit.
        if (!storeBoundValue()) return false;
    } else {
        saveValueToDm(row, getEnteredText());
    }
    setDefaultValue(getEnteredText());
    return true;
}

void ADL_EditNumControl::saveDmValue() { storeBoundValue(); }

void ADL_EditNumControl::loadValueFromDm(int) {}

void ADL_EditNumControl::saveValueToDm(int, const char*) {}
