#pragma once
// The splash window shown while the program starts. The program has no
// splash picture yet: it shows nothing, but keeps what a splash would show,
// the picture it was made with and the start-up steps reported so far,
// until it is closed. Callers close it wherever a box must not hide behind
// it.

#include <string>
#include <vector>

class StartWindow {
public:
    StartWindow() = delete;

    // Would show the splash picture of that name; replaces a splash made
    // before.
    static void createStartWindow(const std::string& pictureName);
    // Closes and deletes the splash window when one is shown.
    static void destroyStartWindow();
    // A start-up step done; counts only while a splash is shown.
    static void notifyModuleReady(const std::string& step);

    static bool isShown();
    static const std::string& getPictureName();
    static const std::vector<std::string>& getReportedSteps();
};
