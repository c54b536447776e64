#pragma once
// What imported data may do with a single-line edit control of the dialog
// engine, which lives above this folder: the engine provides the access
// when it is built and sets none before it goes. Without a provider no
// control can take imported data. GUI thread only.

#include <string>

class UI_EditLineControl;

class EditLineAccess {
public:
    virtual ~EditLineAccess();

    // Gives the control the focus as if the user had entered it.
    virtual void activate(UI_EditLineControl* control) = 0;
    // Shows the text in the control (Windows-1252).
    virtual void setText(UI_EditLineControl* control, const std::string& text) = 0;
    // Validates the shown text and stores it as when the user leaves it.
    virtual void commit(UI_EditLineControl* control) = 0;

    // The provider (not owned); null while there is none.
    static EditLineAccess* provider();
    static void setProvider(EditLineAccess* access);
};
