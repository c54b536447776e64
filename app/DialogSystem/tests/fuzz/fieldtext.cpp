// The checks of typed text in number, currency, date, short-date and
// date-range fields: the first byte picks the field, the rest is the text
// up to its first zero byte. Whatever the text, the field either accepts it
// with a value of its kind or refuses it with one of its own topics; any
// other outcome stops the program.

#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_PreValidationTopics.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "app/DialogSystem/stream/Precision.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

class CurrencyField : public ADL_EditNumControl {
public:
    CurrencyField() { m_dwStyle = STYLE_CURRENCY; }
};

class ShortDateField : public ADL_EditDateControl {
public:
    ShortDateField() { m_pPrecision = &m_shortDate; }
    ~ShortDateField() override { m_pPrecision = nullptr; }

private:
    Precision m_shortDate{0x8000};
};

bool isDateValue(const DataType& value) { return value.getType() == DataType::DATE; }

bool isNumberValue(const DataType& value) {
    const auto kind = value.getType();
    return kind == DataType::DOUBLE || kind == DataType::CURRENCY || kind == DataType::INT;
}

bool isRangeValue(const DataType& value) {
    if (value.getType() != DataType::CONTAINER || value.size() != 2) return false;
    for (unsigned i = 1; i <= 2; ++i) {
        const DataType& element = value.getContainer().getConstRef(i);
        if (element.getType() != DataType::INVALID && element.getType() != DataType::DATE) return false;
    }
    return true;
}

void require(bool holds) {
    if (!holds) std::abort();
}

bool checkText(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return false;
    const std::string text(reinterpret_cast<const char*>(data) + 1,
                           strnlen(reinterpret_cast<const char*>(data) + 1, size - 1));
    static const std::set<std::string> topics = {cszValKeineZahl,     cszValDezimalZuLang, cszValWertZuLang,
                                                 cszValPositiverWertErwartet, cszValKeinDatum,
                                                 cszValKeinKurzesDatum,       cszValDatumOhneJahr};
    ADL_EditNumControl number;
    CurrencyField currency;
    ADL_EditDateControl date;
    ShortDateField shortDate;
    ADL_EditDateRangeControl range;
    ADL_Control* fields[] = {&number, &currency, &date, &shortDate, &range};
    ADL_Control* field = fields[data[0] % 5];
    const bool accepted = field->doPreValidation(text.c_str(), -1);
    if (accepted) {
        const DataType value = field->getControlValue();
        require(field == &range ? isRangeValue(value) : field == &date || field == &shortDate ? isDateValue(value)
                                                                                              : isNumberValue(value));
    } else {
        require(field->getPreValidation() != nullptr);
        require(topics.count(field->getPreValidation()->getHelpTopic().getTopicName().toStdString()) == 1);
    }
    return accepted;
}

// Texts every field of its kind accepts.
std::vector<std::string> fieldTexts() {
    const std::pair<char, const char*> texts[] = {
        {0, "1.234.567,89"}, {0, " 12 "},         {0, ""},          {1, "12,50 \x80"}, {1, "EUR 12,50"},
        {1, "100 DM"},       {2, "01.02.2012"},   {2, "01022012"},  {2, "1.2"},        {3, "1.2"},
        {4, "05.03.2012 - 06.03.2012"},           {4, "123-1.4.2012"}, {4, " - "},
    };
    std::vector<std::string> seeds;
    for (const auto& [field, text] : texts) seeds.push_back(std::string(1, field) + text);
    return seeds;
}

}  // namespace

JVX_FUZZ_TARGET(fieldtext, checkText, fieldTexts)
