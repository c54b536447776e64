#pragma once
// The date field: shows the stored date as "dd.MM.yyyy" ("dd.MM" for
// dates without a year), turns a typed comma into a full stop, and commits
// through its date control, which reads the typed forms.

#include "app/DialogSystem/UI/UI_DatePickLineEdit.h"

class UI_EditDateControl : public UI_DatePickLineEdit {
    Q_OBJECT
public:
    UI_EditDateControl(ADL_Control* control, UI_Control* parent, const char* name);

    int getDefaultAlignment() const override { return Qt::AlignLeft | Qt::TextWordWrap; }
    bool initStyle(int scaleX, int scaleY) override;
    // An empty stored date leaves the text as it is.
    void notifyValueChanged() override;
    bool canImport(ImportData* item) override;
    bool import(ImportData* item) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
