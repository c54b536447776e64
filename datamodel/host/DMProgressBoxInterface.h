#pragma once
// Progress boxes of the host, each named by its caption. The host registers
// its implementation in DMUIManager::sm_progressBoxInterface; scripts keep
// running while a box is open.

#include <string>

class DMProgressBoxInterface {
public:
    virtual ~DMProgressBoxInterface() = default;
    // Opens a box with the text and a bar up to the maximum; false, and
    // nothing opened, when a box of that caption is open already.
    virtual bool open(const std::string& caption, const std::string& text, double maximum, bool showRemainingTime,
                      bool showCancelButton) = 0;
    // The updates answer false when no box has the caption or the user has
    // pressed cancel. This one sets the progress to the value rounded down,
    virtual bool update(const std::string& caption, double value) = 0;
    // this one advances it by one,
    virtual bool update(const std::string& caption) = 0;
    // and this one replaces the message.
    virtual bool update(const std::string& caption, const std::string& text) = 0;
    virtual bool exists(const std::string& caption) = 0;
    // False when there is no such box.
    virtual bool close(const std::string& caption) = 0;
};
