/*
 * Looks commands up by name in the registry for the context-menu entries. A name with no
 * registered command counts as not executable, and running it does nothing.
 */
#include "app/DialogSystem/UI/MenuCommands.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/QtExtensions/PixmapManager.h"

namespace MenuCommands {

bool executable(const char* name) {
    const Command* command = CommandRegistry::theInstance()->getCommand(name);
    return command && command->isExecutable();
}

void run(const char* name) {
    Command* command = CommandRegistry::theInstance()->getCommand(name);
    // Executability is checked again right at execution.
    if (command && command->isExecutable()) command->execute();
}

QIcon toolbarIcon(const char* name) {
    QPixmap* pixmap = PixmapManager::theInstance()->getPixmap(name);
    return pixmap ? QIcon(*pixmap) : QIcon();
}

}  // namespace MenuCommands
