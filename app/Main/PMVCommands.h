#pragma once
// The eight commands of the partner-platform link (plug-in "PMV"). The link
// is inactive here, so only "OpenPMV" is executable by the link's state,
// "ImportTransferData" when the start names an existing transfer file and
// "PMVBackToPlatform" always. The program's own command table registers
// none of them: an edition that talks to a platform adds them.

class CommandRegistry;

// Adds the eight commands to the registry, each in place of a command of
// its name.
void registerPMVCommands(CommandRegistry& registry);
