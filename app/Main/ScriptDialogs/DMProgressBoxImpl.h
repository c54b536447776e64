#pragma once
// The progress boxes of scripts ("progressBox"), each named by its caption
// (compared byte for byte): "Open" shows a box and returns at once, the
// updates move its bar or change its message, "Close" removes it. Every
// update answers false once the user has cancelled the box, and false for
// a caption that is not open. A box does not close itself, neither when its
// bar is full nor when it was cancelled. GUI thread only.
//
// Values become bar positions rounded down and kept inside the bar's range
// before anything turns them into integers: NaN counts as 0, and infinities
// and huge values land on an end of the bar. A maximum that is NaN or below
// 0 gives 0, a bar that only shows it is busy; the empty caption is a
// caption like any other.

#include "datamodel/host/DMProgressBoxInterface.h"

#include <map>
#include <string>

class DMProgressBoxDialog;

class DMProgressBoxImpl : public DMProgressBoxInterface {
public:
    static DMProgressBoxImpl* theInstance();
    // Destroys the boxes still open.
    ~DMProgressBoxImpl() override;

    DMProgressBoxImpl(const DMProgressBoxImpl&) = delete;
    DMProgressBoxImpl& operator=(const DMProgressBoxImpl&) = delete;

    // False, and the open box unchanged, when the caption is in use.
    bool open(const std::string& caption, const std::string& text, double maximum, bool showRemainingTime,
              bool showCancelButton) override;
    bool update(const std::string& caption, double value) override;
    bool update(const std::string& caption) override;
    bool update(const std::string& caption, const std::string& text) override;
    bool exists(const std::string& caption) override;
    bool close(const std::string& caption) override;

    // The open box of the caption, or null.
    DMProgressBoxDialog* box(const std::string& caption) const;
    // Called by a box that is destroyed.
    void forget(const std::string& caption, const DMProgressBoxDialog* box);

    // `value` rounded down and brought into [minimum, maximum] as a double,
    // then converted; NaN counts as 0.
    static int toBarValue(double value, int minimum, int maximum);

protected:
    // The program's registry is theInstance(); tests and benchmarks make
    // their own.
    DMProgressBoxImpl() = default;

private:
    std::map<std::string, DMProgressBoxDialog*> m_boxes;
};
