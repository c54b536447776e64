#pragma once
// The message box of scripts ("messageBox"): a caption, a picture by name,
// the message and one button per text of the script's buttons; the answer
// is the text of the button the user pressed. The box is modal over the
// main window and is reported shown and hidden on the application event
// bus; the arrow cursor is in force while it runs. Texts are Windows-1252
// and shown as the script gives them (no tag replacement).

#include "datamodel/host/DMMessageBoxInterface.h"

class DMMessageBoxImpl : public DMMessageBoxInterface {
public:
    static DMMessageBoxImpl* theInstance();

    // `buttons`: a CONTAINER whose STRING elements become buttons in order
    // (other elements are skipped); anything else gives the one OK button,
    // and so does a container without a text. The button whose text equals
    // `defaultButton` byte for byte is the default; without one Qt chooses.
    // An empty answer when the box closed without a pressed button.
    std::string execute(const std::string& caption, const std::string& icon, const std::string& message,
                        const DataType& buttons, const std::string& defaultButton) override;

private:
    DMMessageBoxImpl() = default;
};
