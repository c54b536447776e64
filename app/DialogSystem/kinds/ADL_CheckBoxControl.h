#pragma once
// A check box ("BC") bound to a boolean node: "1" commits true, anything
// else false; there is no third state.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

class ADL_CheckBoxControl : public ADL_BoundControl {
public:
    ADL_CheckBoxControl();
    explicit ADL_CheckBoxControl(DialogSystem* engine);

    DataType getControlData() override;
    // "1" when checked, else "0".
    std::string getDisplayValue() override;
    void loadDmValue() override;
    void saveDmValue() override;
    // Always accepted.
    bool preValidate(const char* text, int row) override;
    // Runs the rules even for an unchanged box, then writes a change.
    bool validate(int row, eValidationType kinds) override;

    bool isChecked() const { return m_bChecked; }

protected:
    bool m_bChecked = false;
    Node* m_pTableNode = nullptr;
};
