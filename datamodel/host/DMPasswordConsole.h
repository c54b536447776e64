#pragma once
// A password source without a user: it answers every prompt with the one
// password it was made with. "-" stands for "no password" and declines.

#include "datamodel/host/DMPasswordInterface.h"

#include <string>

class DMPasswordConsole : public DMPasswordInterface {
public:
    explicit DMPasswordConsole(const std::string& password);
    ~DMPasswordConsole() override;

    bool askForPassword(const std::string& prompt) override;
    std::string getPassword() const override;
    bool answeredByPerson() const override { return false; }

private:
    std::string m_password;
};
