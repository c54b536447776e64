#pragma once
// How the data model shows a message box through its host. The host
// registers its implementation in DMUIManager::sm_messageBoxInterface; the
// call is synchronous and returns when the user has closed the box.

#include <string>

class DataType;

class DMMessageBoxInterface {
public:
    virtual ~DMMessageBoxInterface() = default;
    // Shows the message with the caption, the named icon and one button per
    // text of the buttons container, the default button preselected; the
    // text of the button the user pressed.
    virtual std::string execute(const std::string& caption, const std::string& icon, const std::string& message,
                                const DataType& buttons, const std::string& defaultButton) = 0;
};
