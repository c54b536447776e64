/*
 * Builds and writes the command list. exportPath expands the list's path, exportLine turns one
 * command into a line of seven quoted fields, and exportTo writes one line for each name the
 * registry lists. The writing goes through a SafeSave that is committed only when the stream is
 * still good. execute chains the three steps and reports the outcome in a message box.
 */
#include "app/CommandHandler/CommandRegistryUI/CommandExportCommands.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/MessageBox.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/SafeSave.h"

#include <algorithm>

namespace {

const char* const kListFile = "<BASEDIR>/AllCommmands.csv";

// The text is taken by value so it can be rewritten in place. An empty field becomes
// Command::NO_PARAM_VALUES, so no field is left as bare quotes. For example "a\nb" is appended as
// "a|b" in quotes.
void appendField(std::string& line, std::string text) {
    if (text.empty()) text = Command::NO_PARAM_VALUES;
    std::replace(text.begin(), text.end(), '\n', '|');
    line += '"';
    line += text;
    line += '"';
}

}  // namespace

CommandExportCommands::CommandExportCommands() : Command("ExportCommands", "App") {}

bool CommandExportCommands::isExecutable() const { return true; }

std::string CommandExportCommands::getDescription() const {
    return "Alle Commands in eine csv-Liste exportieren.";
}

std::string CommandExportCommands::exportPath() {
    // An undefined folder would expand to a path at the file-system root.
    if (DMFileName::GlobalFileEnvironment.getSymbol("BASEDIR").empty()) return std::string();
    return DMFileName(kListFile).compose();
}

std::string CommandExportCommands::exportLine(const Command& command) {
    std::string line;
    // The field order is the line's column order: base name, name, group, caption, description,
    // parameters, values.
    const std::string fields[] = {command.getBaseCommandName(), command.getName(),
                                  command.getPlugInName(),      command.getCaption(),
                                  command.getDescription(),     command.getParameters(),
                                  command.getParameterValues()};
    for (const std::string& field : fields) {
        // appendField always adds at least the two quotes, so only the first field goes without a
        // leading ";". The seven fields get six separators.
        if (!line.empty()) line += ';';
        appendField(line, field);
    }
    line += '\n';
    return line;
}

bool CommandExportCommands::exportTo(const std::string& path) {
    // The path is converted to the file-system encoding before the file is opened.
    SafeSave save(CrossPlatformApi::fileSystemEncoding(path));
    if (!save.isOpen()) return false;
    const CommandRegistry& registry = *CommandRegistry::theInstance();
    std::ostream& out = save.stream();
    for (const std::string& name : registry.getCommandList()) {
        // A name the registry lists but no longer resolves is skipped, not written as an empty
        // line.
        if (const Command* command = registry.getCommand(name)) out << exportLine(*command);
    }
    // The && keeps a stream that went bad from being committed.
    return out.good() && save.commit();
}

bool CommandExportCommands::execute() {
    const std::string path = exportPath();
    if (!path.empty() && exportTo(path)) {
        JVX_MessageBox::Ok("Die Liste der Commands wurde nach " + path + " exportiert.", QMessageBox::Information,
                           nullptr);
    } else {
        // When no path could be made, the message shows the path with its symbol unexpanded.
        const std::string shown = path.empty() ? std::string(kListFile) : path;
        JVX_MessageBox::Ok("Die Liste der Commands konnte nicht nach " + shown + " exportiert werden.",
                           QMessageBox::Warning, nullptr);
    }
    return false;
}
