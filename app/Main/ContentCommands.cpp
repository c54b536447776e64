/*
 * Reads command definitions from the children of a data-model node and registers each as a clone
 * of an already registered base command, bound to the child's parameter. A child is skipped when
 * its name is already registered or when it lacks a base name or a valid parameter. A missing
 * base, a missing name or a failed clone shows a warning box, and the loop moves on to the next
 * child.
 */
#include "app/Main/ContentCommands.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/MessageBox.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMException.h"
#include "services/Encoding.h"

const char* const kContentCommandRegistryPath = "/.System.Program.CommandRegistry";

namespace {

const char* const kWarningPrefix = "#ERROR in JVX_Application::initCommands(): ";

struct Entry {
    std::string name;
    std::string baseName;
    DataType parameter;
};

// What the child says; a value of the wrong kind counts as missing.
Entry readEntry(Node& child) {
    Entry entry;
    // A child without a name gets empty text, which is reported as a missing name once its base is
    // found.
    entry.name = child.getName() ? child.getName() : "";
    try {
        Node* base = child.getNode(NDX("BaseCommand"));
        const DataType baseValue = base ? base->get() : DataType();
        if (baseValue.valid()) entry.baseName = baseValue.getString();
        if (Node* parameter = child.getNode(NDX("Param"))) entry.parameter = parameter->get();
    } catch (const DMException&) {
        // The entry goes on with what could be read.
    }
    return entry;
}

// A command that refuses the parameter by throwing made no clone either.
Command* cloneOrNull(Command& base, Entry& entry) {
    try {
        return base.clone(entry.name, &entry.parameter);
    } catch (const DMException&) {
        return nullptr;
    }
}

void warn(const std::string& text) { JVX_MessageBox::Ok(kWarningPrefix + text, QMessageBox::Warning, nullptr); }

}  // namespace

void registerContentCommands(CommandRegistry& registry, Node* registryNode) {
    if (!registryNode) return;
    const std::uint16_t count = registryNode->count();
    // Children are numbered from 1 up to and including count.
    for (std::uint16_t position = 1; position <= count; ++position) {
        Node* child = registryNode->getNodeNum(position);
        if (!child) continue;
        Entry entry = readEntry(*child);
        // A name already registered, whether built in or from an earlier child, keeps its command,
        // and this entry is dropped without a warning.
        if (registry.getCommand(entry.name)) continue;
        if (entry.baseName.empty() || !entry.parameter.valid()) continue;

        Command* base = registry.getCommand(entry.baseName);
        if (!base) {
            warn("BaseCommand '" + entry.baseName + "' nicht vorhanden!");
        } else if (entry.name.empty()) {
            // The warning names the registry node, not the child that lacks a name.
            warn(w1252("Kein 'CommandName' für Knoten '") + registryNode->getVQName().asString() + "'");
        } else if (Command* clone = cloneOrNull(*base, entry)) {
            registry.addCommand(clone);
        } else {
            warn("Fehler beim Clonen!\nCommand " + entry.name + " konnte nicht angelegt werden");
        }
    }
}
