#pragma once
// Commands the tax content defines: each child of
// "/.System.Program.CommandRegistry" becomes a clone of a registered
// command under the child's name, made with the value of the child's
// "Param". Its "BaseCommand" names the command to clone. Entries are made in
// child order, so an entry may clone the clone of an earlier one; a name
// already registered keeps its command.

#include <string>

class CommandRegistry;
class Node;

// The registry node of the content.
extern const char* const kContentCommandRegistryPath;

// Entries without a base command or a valid parameter are skipped quietly;
// a base command that is not registered, a nameless entry and a refused
// clone are each reported in a warning box, and the next entry follows.
// Nothing happens without a registry node.
void registerContentCommands(CommandRegistry& registry, Node* registryNode);
