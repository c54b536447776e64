/*
 * Helpers behind the shared text-field menu templates: a UTF-8 menu text becomes a QString through
 * w1252 and Encoding, a named command is looked up in the command registry to be tested or run,
 * and a named picture is fetched as an icon.
 */
#include "app/DialogSystem/UI/UI_TextFieldMenu.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/QtExtensions/PixmapManager.h"
#include "services/Encoding.h"

#include <QIcon>
#include <QPixmap>

namespace TextFieldMenu {

QString menuText(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

bool commandExecutable(const char* name) {
    const Command* command = CommandRegistry::theInstance()->getCommand(name);
    return command && command->isExecutable();
}

void runCommand(const char* name) {
    Command* command = CommandRegistry::theInstance()->getCommand(name);
    // isExecutable is checked again when the entry runs, so a command that could run when the menu
    // opened but no longer can is skipped.
    if (command && command->isExecutable()) command->execute();
}

QIcon pictureIcon(const char* name) {
    QPixmap* pixmap = PixmapManager::theInstance()->getPixmap(name);
    return pixmap ? QIcon(*pixmap) : QIcon();
}

}  // namespace TextFieldMenu
