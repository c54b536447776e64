#pragma once
// The question for the password of a protected tax file, which the data
// model asks while it reads the file: the program's password dialog over
// the main window. The password entered last stays in memory for the run
// (a cancelled question keeps it) and is written nowhere.

#include "datamodel/host/DMPasswordInterface.h"

#include <string>

class DM_PasswordConsole : public DMPasswordInterface {
public:
    static DM_PasswordConsole* theInstance();
    ~DM_PasswordConsole() override;

    DM_PasswordConsole(const DM_PasswordConsole&) = delete;
    DM_PasswordConsole& operator=(const DM_PasswordConsole&) = delete;

    // True, and the entered password kept, when the user confirmed.
    bool askForPassword(const std::string& prompt) override;
    std::string getPassword() const override { return m_password; }

private:
    DM_PasswordConsole() = default;
    // Overwrites the password's bytes before the text lets them go.
    void forget();

    std::string m_password;
};
