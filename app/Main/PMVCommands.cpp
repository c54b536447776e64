/*
 * Builds the partner-link commands from a table of functions and adds them to a registry. Each
 * PMVCommand holds a Behaviour whose functions say whether it may run, give its state and do its
 * work. Its execute turns any exception into failure. The work goes through the PMVTaxClient
 * singleton and the start parameters' transfer file. Two commands also run other registered
 * commands by name: "ForceCompleteRefresh" after an import, and "FileNew" before going back to the
 * platform.
 */
#include "app/Main/PMVCommands.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/PMVTaxClient.h"
#include "app/Main/WzqStartParams.h"
#include "services/Encoding.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>

namespace {

// The plug-in name each command hands to its Command base.
const char* const kPlugIn = "PMV";

PMVTaxClient& link() { return *PMVTaxClient::theInstance(); }

// Runs the registered command; false when there is none or it failed.
bool runRegistered(const char* name) {
    // A name that is not registered counts as failure, the same as a command that fails.
    Command* command = CommandRegistry::theInstance()->getCommand(name);
    return command && command->execute();
}

void refreshWhenRegistered() {
    if (Command* refresh = CommandRegistry::theInstance()->getCommand("ForceCompleteRefresh")) refresh->execute();
}

std::string transferFile() { return WzqStartParams::theInstance()->getTransferFile(); }

bool transferFileExists() {
    // An empty name means the start named no transfer file; a folder with that name does not count
    // as the file.
    const std::string file = transferFile();
    return !file.empty() && QFileInfo(Encoding::toQString(file)).isFile();
}

// Takes the transfer file's personal data into the case; the file goes
// whatever happens, so its data is not taken over twice.
bool importTransferFile() {
    const std::string file = transferFile();
    const QString path = Encoding::toQString(file);
    bool imported = false;
    try {
        QFile transfer(path);
        // A file that cannot be opened reads as empty, so nothing is imported.
        const QByteArray text = transfer.open(QIODevice::ReadOnly) ? transfer.readAll() : QByteArray();
        if (!text.isEmpty()) {
            imported = link().importPersonalData(std::string(text.constData(), static_cast<std::size_t>(text.size())));
            // The refresh follows every attempted import, whether it succeeded or not.
            refreshWhenRegistered();
        }
    } catch (...) {
        imported = false;
    }
    // This sits outside the try, so the file is removed even after an exception or an empty read.
    QFile::remove(path);
    return imported;
}

// A command whose answers and work are given as functions.
class PMVCommand : public Command {
public:
    struct Behaviour {
        const char* name;
        const char* description;  // UTF-8, as it reads
        std::function<bool()> executable;
        // Null keeps the base's state.
        std::function<int()> state;
        std::function<bool()> run;
    };

    explicit PMVCommand(Behaviour behaviour)
        : Command(behaviour.name, kPlugIn), m_behaviour(std::move(behaviour)) {}

    bool isExecutable() const override { return m_behaviour.executable(); }
    int getState() const override { return m_behaviour.state ? m_behaviour.state() : Command::getState(); }
    // The description is kept as UTF-8 and converted with w1252 each time it is asked for.
    std::string getDescription() const override { return w1252(m_behaviour.description); }
    bool execute() override {
        try {
            // Any exception thrown by the work reports failure instead of leaving the command.
            return m_behaviour.run();
        } catch (...) {
            return false;
        }
    }

private:
    Behaviour m_behaviour;
};

// State 1, reported by the commands whose state does not follow the link.
int normalState() { return 1; }
bool enabled() { return link().isPMVEnabled(); }

// The platform's own file exchange: with the link inactive there is no
// platform that names the files, so nothing is exchanged.
bool noPlatformFiles() { return false; }

}  // namespace

void registerPMVCommands(CommandRegistry& registry) {
    const PMVCommand::Behaviour commands[] = {
        {"ImportTransferData", "Import von aus einer Transferdatei", transferFileExists, normalState,
         importTransferFile},
        {"PMVImportData", "PMV Import von Personendaten", enabled, normalState,
         [] {
             // The link's own import, called without a text; the refresh runs whether the import
             // succeeded or not.
             const bool imported = link().importPersonalData();
             refreshWhenRegistered();
             return imported;
         }},
        {"OpenPMV", "Öffnen und Initialisieren der PMV Schnittstelle", [] { return !enabled(); },
         [] { return enabled() ? 0 : 1; },
         [] {
             // Opening is offered only while the link is not enabled, when the state is 1 (it is 0
             // once enabled). Only a failed open reports an error through the link.
             if (link().open()) return true;
             link().PMVError(w1252("PMV-Schnittstelle konnte nicht initialisiert werden."));
             return false;
         }},
        {"PMVBackToPlatform", "Schließt den Steuerfall und kehrt zurück zur Platform (PMV)", [] { return true; },
         nullptr,
         [] {
             // The case is closed through FileNew first; when that fails or is not registered, the
             // link is not told anything.
             if (!runRegistered("FileNew")) return false;
             link().taxDataClosed(std::string());
             return true;
         }},
        {"PMVExportFile", "Steuerfall exportieren (PMV)", enabled, normalState, noPlatformFiles},
        {"PMVImportFile", "Steuerfall importieren (PMV)", enabled, normalState, noPlatformFiles},
        {"PMVRelaunchApp", "Neustart der Applikation (PMV)", enabled, normalState,
         [] {
             // Reports success as soon as the link's relaunch call returns.
             link().relaunchApp();
             return true;
         }},
        {"PMVUpdatePersonalData", "Update der Personendaten (PMV)", enabled, normalState, [] { return true; }},
    };
    // Each behaviour is copied into a new command; the local array ends with this function.
    for (const PMVCommand::Behaviour& behaviour : commands) registry.addCommand(new PMVCommand(behaviour));
}
