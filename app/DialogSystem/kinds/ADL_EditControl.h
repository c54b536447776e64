#pragma once
// A text field ("ET"): free text, optionally limited in length, rewritten
// by the field's filter expression and stored through the undo stack.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

#include <cstdint>

class ADL_EditControl : public ADL_BoundControl {
public:
    ADL_EditControl();
    explicit ADL_EditControl(DialogSystem* engine);

    DataType getControlData() override;
    std::string getDisplayValue() override;
    void loadDmValue() override;
    void saveDmValue() override;
    void loadValueFromDm(int row) override;
    using ADL_BoundControl::saveValueToDm;
    void saveValueToDm(int row, const char* text) override;
    // Keeps the text; refuses one longer than the limit ("valTextZuLang")
    // when it differs from the shown text or the field is multi-line.
    bool preValidate(const char* text, int row) override;
    // "previous" and "self", the rules, then the undoable write; nothing
    // for a read-only or unchanged field.
    bool validate(int row, eValidationType kinds) override;

    // The limit of the precision record (0: none); the field's limit.
    virtual int setTextLen();
    // The value from the entered text, rewritten by the filter, as "self".
    bool setSelf();
    std::uint32_t getMaxTextLen() const { return m_nMaxTextLen; }

protected:
    std::uint32_t m_nMaxTextLen = 0;
};
