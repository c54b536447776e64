// The other running instance of the document tests, on the installation in
// the program folder given first (its global ini, mode "normal", the
// schema the mode names). It reports on standard output, one line a thing,
// and waits for a line on standard input (or its end) before it ends:
//
//   hold <case>        holds the case's marker: "ready"
//   autosave <case>    opens the case ("-": a new one), changes it and
//                      writes its autosave copy ("SaveOn" must be 1):
//                      "ready <autosave file>"
//   guard <kind> [saveas]
//                      throws out of the event loop, inside the program's
//                      handlers: kind "fatal" (xWzqFatalExc), "message"
//                      (xWzqMessageExc), "crash" (MacSystemException; each
//                      call-stack line first as "stack|<line>"), "std"
//                      (std::runtime_error). The current case has an
//                      autosave copy. With "saveas" a command "FileSaveAs"
//                      says "ran FileSaveAs" and throws. Every message box
//                      is a line "box|<title>|<text>" with "\" and line
//                      breaks escaped; the process ends as the handlers end it.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocument.h"
#include "base/ApplicationInfo.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/DataManager.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/UserInteraction.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// Written at once: the handlers end the process without flushing.
void say(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) ::_exit(3);
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

void waitForTheTest() {
    std::string line;
    std::getline(std::cin, line);
}

class ReportingResponder : public MessageResponder {
public:
    int answer(const MessageBoxRequest& request) override {
        say("box|" + escaped(request.caption) + "|" + escaped(request.text));
        return 0;
    }
};

class ThrowingSaveAs : public Command {
public:
    ThrowingSaveAs() : Command("FileSaveAs", "Test") {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        say("ran FileSaveAs");
        throw std::runtime_error("Speichern fehlgeschlagen");
    }
};

bool bind(const std::string& programFolder) {
    cApplicationInfo::theInstance().setAppDir(programFolder);
    DMFileName::getGlobalFileEnvironment().setBaseDir(programFolder);
    cWzqWinIni& settings = cWzqWinIni::theInstance();
    if (!settings.setGlobalIniName(cszWzqWinIniName)) return false;
    settings.setModus("normal");
    cDataManagement::theInstance()->InitForMode();
    return true;
}

// Changes the case so its autosave copy is written.
bool change() { return cDataManagement::theInstance()->Set(NDX("/.Person.Name"), std::string("Peer")); }

int hold(const std::string& file) {
    TaxDocument document(cDataManagement::theInstance()->GetDataManager(), file);
    say("ready");
    waitForTheTest();
    return 0;
}

int autosave(const std::string& file) {
    TaxDocument document(cDataManagement::theInstance()->GetDataManager(), file == "-" ? "" : file);
    if (file == "-")
        document.newDocument();
    else if (document.open(false) != TaxDocument::Success)
        return 4;
    const FilePath copy = document.getAutoSaveName();
    if (copy.empty() || !change() || !document.getDataManager().autoSave(DMFileName(copy.asString()))) return 5;
    say("ready " + copy.asString());
    waitForTheTest();
    return 0;
}

// At least `depth` frames below the caller (the program is built without
// sibling calls and inlining of this).
[[noreturn]] __attribute__((noinline)) void crashAt(int depth) {
    if (depth > 0) crashAt(depth - 1);
    MacSystemException crash("Speicherzugriffsfehler");
    for (const std::string& line : crash.getCallStack()) say("stack|" + line);
    throw crash;
}

int guard(JVX_Application& application, const std::string& kind, bool saveAs) {
    static ReportingResponder responder;
    UserInteraction::setResponder(&responder);
    TaxDocument* document = application.getCurrentTaxDoc();
    document->newDocument();
    const FilePath copy = document->getAutoSaveName();
    if (copy.empty() || !change() || !document->getDataManager().autoSave(DMFileName(copy.asString()))) return 5;
    if (saveAs) CommandRegistry::theInstance()->addCommand(new ThrowingSaveAs);
    return application.runEventLoop([&kind]() -> int {
        if (kind == "fatal") throw xWzqFatalExc(cRef<cUserMessage>(new cStringMessage("Konfiguration fehlt")));
        if (kind == "message") throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage("Datei defekt")));
        if (kind == "crash") crashAt(12);
        if (kind == "std") throw std::runtime_error("Bereichsfehler");
        return 0;
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "Aufruf: taxdoc_peer <Programmordner> hold|autosave|guard <Argument> [saveas]\n";
        return 2;
    }
    QApplicationAccess::createTheQApp(argc, argv);
    const std::string command = argv[2];
    const std::string argument = argv[3];
    if (!bind(argv[1])) return 2;
    if (command == "hold") return hold(argument);
    if (command == "autosave") return autosave(argument);
    if (command == "guard")
        return guard(*QApplicationAccess::theQApp(), argument, argc > 4 && std::string(argv[4]) == "saveas");
    return 2;
}
