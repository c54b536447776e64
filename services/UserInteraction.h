#pragma once
// The two places where the program reaches a person or the desktop: the
// message box and the opening of documents and web addresses. Both go
// through an installable object, so tests answer with scripted doubles and
// nothing ever waits for a person who is not there.

#include <string>
#include <vector>

class QUrl;

// What a message box asks. All texts are Windows-1252.
struct MessageBoxRequest {
    std::string text;     // shown literally, "%" and "<" included
    std::string caption;  // the window title
    bool critical = false;
    // Button texts by role: the default button (answers Return), the
    // alternate button, the other button. One to three of them.
    std::vector<std::string> buttons;
    // The button Escape and the window's close button press; -1 leaves it to
    // the usual rule (the declining one of two, else the first).
    int escapeButton = -1;
};

class MessageResponder {
public:
    virtual ~MessageResponder() = default;
    // The index into request.buttons of the pressed button; any other value
    // stands for a box that failed.
    virtual int answer(const MessageBoxRequest& request) = 0;
};

// Shows a QMessageBox where a person can see it; otherwise (no
// QApplication, another thread, or a platform without a screen such as
// "offscreen" or "minimal") writes the message to standard error and answers
// with the default button.
class StandardMessageResponder : public MessageResponder {
public:
    int answer(const MessageBoxRequest& request) override;

    static bool canShowDialogs();
    // Runs the modal box; needs a QApplication on the calling thread.
    static int askWithDialog(const MessageBoxRequest& request);
    // Writes "caption: text" and a line end (UTF-8) to standard error; 0.
    static int reportToStandardError(const MessageBoxRequest& request);
};

class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // Hands the address to the desktop; true when it was taken.
    virtual bool open(const QUrl& url) = 0;
};

// QDesktopServices; false without a QGuiApplication.
class DesktopServicesOpener : public DesktopOpener {
public:
    bool open(const QUrl& url) override;
};

namespace UserInteraction {

// The installed objects; the standard ones while nothing is installed.
MessageResponder& responder();
DesktopOpener& opener();

// Install an object (not owned) and get the previous one back, null meaning
// the standard one. Passing null restores the standard object.
MessageResponder* setResponder(MessageResponder* responder);
DesktopOpener* setOpener(DesktopOpener* opener);

}  // namespace UserInteraction
