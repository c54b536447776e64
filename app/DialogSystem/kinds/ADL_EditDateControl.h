#pragma once
// Date fields: one date ("ED") or a range of two ("ER"). Typed text is day,
// month and an optional year separated by ".", or digits alone; a missing
// year is the tax year's default for the month, two digits get their
// century. Short-date fields take day and month only.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

#include <cstdint>
#include <string>

// What both date kinds share: the grammar, its messages and the shown text.
class ADL_DateControlBase : public ADL_BoundControl {
public:

    // The date grammar; writes the parts only when it succeeds, or for the
    // empty text (all 0).
    bool parseDate(const char* text, unsigned int& day, unsigned int& month, unsigned int& year);
    // The precision record's short-date flag; false without one.
    bool isShortDate() const;
    // "valDatumOhneJahr" for a short date, else "valKeinDatum".
    const char* getValTopic() const;
    // The explanation of the accepted forms; "%s" stands for the text.
    const char* getErrText() const;
    static bool allDigits(const char* text);
    // "dd.MM.yyyy", or "dd.MM" for a short date; "" for an empty date.
    std::string dateText(const DataType& date) const;

    bool validate(int row, eValidationType kinds) override;
    void saveDmValue() override;
    std::int16_t getMaxTextLength() const { return m_maxTextLength; }

protected:
    explicit ADL_DateControlBase(std::int16_t maxTextLength);
    ADL_DateControlBase(std::int16_t maxTextLength, DialogSystem* engine);
    // Digits without "." in lengths 4, 6 and 8 only (the date field), or
    // any length from 3 (the range field).
    virtual bool acceptsDigitLength(std::size_t length) const = 0;
    // Publishes the value as "self", rewrites it by the filter and keeps
    // the entered text.
    void acceptValue(const DataType& value, const char* text);
    // The refusal of a text whose parts last read are those given.
    void refuse(const char* text, unsigned int day, unsigned int month, unsigned int year, bool parsed);
    // The default expression's value for a record not yet there; invalid
    // without one.
    DataType defaultValue();
    // Binds the node and takes its value; the kind's empty value stands in
    // while there is none.
    void loadNodeValue(const DataType& empty);

    Node* m_pTableNode = nullptr;
    std::int16_t m_maxTextLength;
    unsigned int m_day = 0;
    unsigned int m_month = 0;
    unsigned int m_year = 0;
};

class ADL_EditDateControl : public ADL_DateControlBase {
public:
    ADL_EditDateControl();
    explicit ADL_EditDateControl(DialogSystem* engine);

    DataType getControlData() override;
    std::string getDisplayValue() override;
    void loadDmValue() override;
    bool preValidate(const char* text, int row) override;

protected:
    bool acceptsDigitLength(std::size_t length) const override;
};

class ADL_EditDateRangeControl : public ADL_DateControlBase {
public:
    ADL_EditDateRangeControl();
    explicit ADL_EditDateRangeControl(DialogSystem* engine);

    DataType getControlData() override;
    std::string getDisplayValue() override;
    void loadDmValue() override;
    // A text without digits is the empty range.
    bool preValidate(const char* text, int row) override;

    // The value of no range: two invalid elements.
    static DataType emptyRange();

protected:
    bool acceptsDigitLength(std::size_t length) const override;

    unsigned int m_endDay = 0;
    unsigned int m_endMonth = 0;
    unsigned int m_endYear = 0;
};
