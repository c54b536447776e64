#pragma once
// The splash window shown while the program starts. The program has no
// splash picture yet: creating shows nothing, and closing closes nothing,
// so callers close it wherever a box must not hide behind it.

#include <string>

class StartWindow {
public:
    StartWindow() = delete;

    // Would show the splash picture of that name; there is none yet.
    static void createStartWindow(const std::string& pictureName);
    // Closes and deletes the splash window when one is shown.
    static void destroyStartWindow();
    static bool isShown() { return false; }
};
