#pragma once
// The question before an online update, asked as an alert: a title and a
// plain-text message taken out of the HTML notice, and the buttons "Weiter"
// (the default, answer 1) and "Abbrechen" (answer 0). The alert is a message
// box through the installed message responder, so tests answer it.
//
// The update question's dialog runs its exec through here. The alert is not
// shown inside the caller's call: the first exec starts a local event loop
// and queues a call of the dialog's slot "exec", which finds the loop and
// shows the alert inside it; a further exec while a question is pending
// takes that inner path too. The dialog is reported to the application's
// event bus as a modal dialog while the alert is up. GUI thread only.

#include <string>

class QDialog;

class UpdatePrompt {
public:
    // Title and message of the alert (Windows-1252).
    struct Notice {
        std::string title;
        std::string message;
    };

    // Title: the text of the centred heading. Message: the last tag-free
    // paragraph after it, a line break and everything after that paragraph
    // with its markup. Without that markup both parts are empty, so the
    // message is a single line break.
    static Notice noticeFrom(const std::string& html);

    // The dialog's exec: 1 for "Weiter", 0 for "Abbrechen"; the dialog's
    // result holds the same. A box that fails leaves the result as it was.
    static int exec(QDialog& dialog, const std::string& noticeHtml);
};
