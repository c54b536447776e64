#pragma once
// The navigator commands' way to the main window: the frames are found by
// their names in the frame registry each time, so a frame that is gone or
// not made yet is simply missing; the view mode and the fixing of the
// navigator come from the view settings. A frame takes the focus itself
// when it accepts focus or passes it on (the navigator frame to its tree);
// otherwise its first child that accepts focus does.

#include "app/Navigation/NavigatorAccess.h"

#include <string>

class WindowNavigatorAccess : public NavigatorAccess {
public:
    // Makes the one access of the program the navigator commands' access.
    static void install();

    bool isPmvEdition() const override;
    void updateNavFilterIcon() override;
    bool isNavigatorFixed() const override;
    int viewMode() const override;
    bool frameHasFocus(const std::string& frame) const override;
    void focusFrame(const std::string& frame) override;
};
