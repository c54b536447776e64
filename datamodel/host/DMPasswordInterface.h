#pragma once
// How the data model asks its host for a password. The host registers its
// implementation in DMUIManager::sm_passwordInterface; the call is
// synchronous and blocks until the user answers.

#include <string>

class DMPasswordInterface {
public:
    virtual ~DMPasswordInterface() = default;
    // True when the user entered a password, false when declined.
    virtual bool askForPassword(const std::string& prompt) = 0;
    virtual std::string getPassword() const = 0;
    // Whether a person gave the last answer. A source without one (a
    // password given on the command line, a prompt that cannot be shown and
    // answers with its default) would give a wrong answer again, so it is
    // not asked a second time.
    virtual bool answeredByPerson() const { return true; }
};
