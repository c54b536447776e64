#pragma once
// Whatever lets the user choose a program mode at the moment (the mode
// choice, or the start center inside the program) implements this, so a
// file-open request from the desktop can be handed to it. The object made
// last is the active one. GUI thread only.

#include <QString>

class SelectModeInterface {
public:
    // Becomes the active chooser, in place of any earlier one.
    SelectModeInterface();
    // Leaves no active chooser when it was the active one.
    virtual ~SelectModeInterface();

    SelectModeInterface(const SelectModeInterface&) = delete;
    SelectModeInterface& operator=(const SelectModeInterface&) = delete;

    // Starts the mode, with the tax file when one is named.
    virtual void startMode(const QString& mode, const QString& file) = 0;

    // Hands mode and file to the active chooser; false when there is none.
    static bool startModeOnActiveInstance(const QString& mode, const QString& file);

    static SelectModeInterface* s_activeInstance;
};
