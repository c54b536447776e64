#include "app/DialogSystem/kinds/ADL_EditDateControl.h"

ADL_DateControlBase::ADL_DateControlBase(std::int16_t maxTextLength) : m_maxTextLength(maxTextLength) {
    setTabStop(true);
}

ADL_DateControlBase::ADL_DateControlBase(std::int16_t maxTextLength, DialogSystem* engine)
    : ADL_BoundControl(engine), m_maxTextLength(maxTextLength) {
    setTabStop(true);
}
bool ADL_DateControlBase::parseDate(const char*, unsigned int&, unsigned int&, unsigned int&) { return false; }
bool ADL_DateControlBase::isShortDate() const { return false; }
const char* ADL_DateControlBase::getValTopic() const { return ""; }
const char* ADL_DateControlBase::getErrText() const { return ""; }
bool ADL_DateControlBase::allDigits(const char*) { return false; }
std::string ADL_DateControlBase::dateText(const DataType&) const { return std::string(); }
bool ADL_DateControlBase::validate(int, eValidationType) { return true; }
void ADL_DateControlBase::saveDmValue() {}
void ADL_DateControlBase::acceptValue(const DataType&, const char*) {}
void ADL_DateControlBase::refuse(const char*, unsigned int, unsigned int, unsigned int, bool) {}
DataType ADL_DateControlBase::defaultValue() { return DataType(); }

ADL_EditDateControl::ADL_EditDateControl() : ADL_DateControlBase(10) {}
ADL_EditDateControl::ADL_EditDateControl(DialogSystem* engine) : ADL_DateControlBase(10, engine) {}
DataType ADL_EditDateControl::getControlData() { return m_value; }
std::string ADL_EditDateControl::getDisplayValue() { return std::string(); }
void ADL_EditDateControl::loadDmValue() {}
bool ADL_EditDateControl::preValidate(const char*, int) { return true; }
bool ADL_EditDateControl::acceptsDigitLength(std::size_t length) const {
    return length == 4 || length == 6 || length == 8;
}

ADL_EditDateRangeControl::ADL_EditDateRangeControl() : ADL_DateControlBase(23) {}
ADL_EditDateRangeControl::ADL_EditDateRangeControl(DialogSystem* engine) : ADL_DateControlBase(23, engine) {}
DataType ADL_EditDateRangeControl::getControlData() { return m_value; }
std::string ADL_EditDateRangeControl::getDisplayValue() { return std::string(); }
void ADL_EditDateRangeControl::loadDmValue() {}
bool ADL_EditDateRangeControl::preValidate(const char*, int) { return true; }
DataType ADL_EditDateRangeControl::emptyRange() { return DataType(); }
bool ADL_EditDateRangeControl::acceptsDigitLength(std::size_t length) const { return length >= 3; }
