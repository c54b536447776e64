#include "app/CommandHandler/CommandWarning.h"

#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QCoreApplication>

void showCommandWarning(const std::string& text) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = Encoding::fromQString(QCoreApplication::applicationName());
    // The platform layer shows a warning with the critical icon.
    request.critical = true;
    request.buttons = {"OK"};
    UserInteraction::responder().answer(request);
}
