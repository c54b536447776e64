#pragma once
// The short guide's topics by name. The program has no short guide yet:
// asking for a topic says so in a message box, and nothing else happens.

#include <string>

class QWidget;

class JVXShortHelp {
public:
    static JVXShortHelp* theInstance();
    // Shows the topic for the widget.
    void showTopic(const std::string& topic, QWidget* widget);

    static const char* const cNotAvailable;
};
