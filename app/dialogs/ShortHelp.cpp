/*
 * Holds one program-wide short-help object; asking it for any topic, whatever its name, only
 * brings up an information box saying that the short guide is not available.
 */
#include "app/dialogs/ShortHelp.h"

#include "app/Core/MessageBox.h"
#include "services/Encoding.h"

const char* const JVXShortHelp::cNotAvailable = "Die Kurzanleitung ist noch nicht verfügbar.";

JVXShortHelp* JVXShortHelp::theInstance() {
    static JVXShortHelp instance;
    return &instance;
}

void JVXShortHelp::showTopic(const std::string&, QWidget* widget) {
    JVX_MessageBox::Ok(w1252(cNotAvailable), QMessageBox::Information, widget);
}
