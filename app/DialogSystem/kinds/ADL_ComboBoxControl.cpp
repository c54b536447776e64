#include "app/DialogSystem/kinds/ADL_ComboBoxControl.h"

ADL_ComboBoxControl::ADL_ComboBoxControl() { setTabStop(true); }

ADL_ComboBoxControl::ADL_ComboBoxControl(DialogSystem* engine) : ADL_BoundControl(engine) { setTabStop(true); }

DataType ADL_ComboBoxControl::getControlData() { return m_value; }
std::string ADL_ComboBoxControl::getDisplayValue() { return std::string(); }
void ADL_ComboBoxControl::loadDmValue() { ADL_BoundControl::loadDmValue(); }
void ADL_ComboBoxControl::saveDmValue() {}
bool ADL_ComboBoxControl::preValidate(const char* text, int) {
    setEnteredText(text ? text : "");
    return true;
}
bool ADL_ComboBoxControl::validate(int, eValidationType) { return true; }
std::uint16_t ADL_ComboBoxControl::getHeight() { return 11; }
DataType ADL_ComboBoxControl::buildStringList() { return DataType(); }
int ADL_ComboBoxControl::loadSelIndex() { return -1; }
int ADL_ComboBoxControl::clear(const char*, int) { return -1; }
std::string ADL_ComboBoxControl::entryText(const DataType&) { return std::string(); }
bool ADL_ComboBoxControl::entryMatches(const DataType&, int, const DataType&) { return false; }
