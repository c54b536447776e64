// The application's protection of the user's case when the program fails:
// recovery of autosave files at start, and the handlers around the event
// loop with the emergency save offer.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/MacSystemException.h"
#include "app/Core/MessageBox.h"
#include "app/Main/AutoSave.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/TaxDocument.h"
#include "app/Main/WzqStartParams.h"
#include "app/dialogs/StartWindow.h"
#include "base/WzqException.h"
#include "base/WzqWinIni.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

// Shown when exactly one lost autosave file was archived, with the option to load it.
const std::string cAutoSaveOpen =
    w1252("Es wurde eine Wiederherstellungsdatei gefunden.\n"
          "Vermutlich wurde das Programm zuvor nicht ordnungsgemäss beendet.\n\n"
          "Möchten Sie diese Wiederherstellungsdatei jetzt laden?\n\n");
const std::string cAutoSaveArchive =
    w1252("Es wurden Wiederherstellungsdateien gefunden.\n"
          "Vermutlich wurde das Programm zuvor nicht ordnungsgemäss beendet.\n"
          "Die Wiederherstellungsdateien wurden gesichert:\n\n");
const std::string cAutoSaveArchiveFailed = "<Fehler beim archivieren der Autosave-Datei(en)>\n";
const std::string cAutoSaveCreated =
    w1252("\n\nEs wurde eine Wiederherstellungsdatei gesichert.\n"
          "Beachten Sie aber, daß diese Datei nicht dem aktuellen Stand entspricht.\n");
const std::string cszTrySave =
    w1252("\n\nSie können Ihren [[FileNames.FileName]] vorher noch speichern.\n"
          "Bitte benutzen Sie dafür unbedingt einen ANDEREN DATEINAMEN.\n"
          "Diesen [[FileNames.FileName]] können Sie nach einem Neustart versuchen zu laden.");
const std::string cszTerminateApp = "[[ProgNominativGross]] muss beendet werden.\n";
const std::string cszUnknownError = "Ein unerwarteter Fehler ist aufgetreten.\n[[ProgNominativGross]] muss beendet werden.";
// Call-stack lines a crash message lists.
constexpr std::size_t kStackLinesShown = 7;

// Replaces the double-bracketed tags, such as "[[ProgNominativGross]]", through the
// application-name tag replacer.
std::string replaceTags(const std::string& text) { return AppNameTagReplacer::theInstance()->processString(text); }

// The box of a fatal error: titled with the program's name, one button.
void showFatalWarning(const std::string& text) {
    MessageBoxRequest request;
    request.text = text;
    request.caption = replaceTags("[[ProgramName]]");
    request.critical = true;
    request.buttons = {"OK"};
    UserInteraction::responder().answer(request);
}

// Builds the unknown-error text, the exception's message, and at most kStackLinesShown stack
// lines, each indented by four spaces; for example, a ten-line stack shows its first seven lines.
std::string describeCrash(const MacSystemException& exception) {
    std::string message = replaceTags(cszUnknownError) + "\n" + exception.getMessage() + "\n";
    const std::vector<std::string>& stack = exception.getCallStack();
    const std::size_t shown = std::min(stack.size(), kStackLinesShown);
    for (std::size_t line = 0; line < shown; ++line) message += "    " + stack[line] + "\n";
    return message;
}

}  // namespace

// The list is replaced in place by the names of the archived copies, so a caller that then loads
// files.front() opens the copy. An empty list is never archived and yields an empty text; if
// archiving keeps nothing, the list ends up empty and the failure line is returned.
std::string JVX_Application::archiveAutosaveFiles(std::list<std::string>& files) {
    if (files.empty()) return std::string();
    files = AutoSave::archive(files);
    if (files.empty()) return cAutoSaveArchiveFailed;
    std::string text;
    for (const std::string& file : files) text += file + "\n";
    return text;
}

// Returns the archived file to load, or an empty string. Archiving always comes before the
// question, and also in the PMV mode, which asks nothing. If archiving fails, the list is empty,
// so even a single lost file ends in the information box with the failure line.
std::string JVX_Application::processAutosaveFiles() {
    std::list<std::string> files = AutoSave::getLostFiles();
    if (files.empty()) return std::string();
    const std::string archived = archiveAutosaveFiles(files);
    if (WzqStartParams::theInstance()->getPMVEnabled()) return std::string();
    StartWindow::destroyStartWindow();
    if (files.size() == 1)
        return JVX_MessageBox::YesNo(cAutoSaveOpen, QMessageBox::Information, nullptr) == QMessageBox::Yes
                   ? files.front()
                   : std::string();
    JVX_MessageBox::Ok(cAutoSaveArchive + archived, QMessageBox::Information, nullptr);
    return std::string();
}

// The ini value "DEBUG/Exceptionhandling" defaults to 3; with 0 or 4 the loop runs bare and its
// exceptions leave this method unhandled, while any other value goes through the crash handlers.
int JVX_Application::runEventLoop(const std::function<int()>& loop) {
    const int handling = cWzqWinIni::theInstance().getGlobalIniInt("DEBUG", "Exceptionhandling", 3);
    if (handling == 0 || handling == 4) return loop();
    return runInsideCrashHandlers(loop);
}

// Catch clauses are tried in order, so a fatal exception gets only the termination box, without a
// save offer, before the general xWzqException clause could match it. The other known kinds offer
// the emergency save and end the process; an unknown one offers it and is rethrown.
int JVX_Application::runInsideCrashHandlers(const std::function<int()>& loop) {
    try {
        return loop();
    } catch (xWzqFatalExc& exception) {
        // The termination notice is pushed onto the exception before what() is read for the box.
        exception.Push(cRef<cUserMessage>(new cStringMessage(replaceTags(cszTerminateApp))));
        showFatalWarning(exception.what());
        exitAppPMVSafe(0);
    } catch (xWzqException& exception) {
        emergencyTrySaveTaxFile(exception.what());
        exitAppPMVSafe(0);
    } catch (MacSystemException& exception) {
        const std::string message = describeCrash(exception);
        emergencyTrySaveTaxFile(message);
        // The crash text with its stack lines also goes to the debug output.
        CrossPlatformApi::outputDebugString(message.c_str());
        exitAppPMVSafe(0);
    } catch (std::exception& exception) {
        const std::string message = replaceTags(cszUnknownError) + "\n" + exception.what();
        emergencyTrySaveTaxFile(message);
        CrossPlatformApi::outputDebugString(message.c_str());
        exitAppPMVSafe(0);
    } catch (...) {
        emergencyTrySaveTaxFile(replaceTags(cszUnknownError));
        throw;
    }
}

// Idle processing is switched off first, so no idle command runs behind the boxes or the save
// dialog; the switch also counts in m_idleSwitches, so a command-queue run that is in progress
// leaves it off afterwards.
void JVX_Application::emergencyTrySaveTaxFile(std::string message) {
    setIdleEnabled(false);
    StartWindow::destroyStartWindow();
    if (TaxDocument* document = getCurrentTaxDoc()) {
        // A document without an autosave name skips archiving, and the message stays without the
        // copy note.
        const FilePath autosaveFile = document->getAutoSaveName();
        const std::list<std::string> archived =
            autosaveFile.empty() ? std::list<std::string>() : AutoSave::archive({autosaveFile.asString()});
        // Only a copy that was really kept is announced.
        if (!archived.empty()) {
            message += cAutoSaveCreated;
            for (const std::string& file : archived) message += file + "\n";
        }
    }
    Command* saveAs = CommandRegistry::theInstance()->getCommand("FileSaveAs");
    // A command that cannot run offers nothing.
    if (!saveAs || !saveAs->isExecutable()) {
        JVX_MessageBox::Ok(message, QMessageBox::Warning, nullptr);
        return;
    }
    // Only here is the user asked to save under another name before the save dialog opens.
    JVX_MessageBox::Ok(message + cszTrySave, QMessageBox::Warning, nullptr);
    try {
        saveAs->execute();
    } catch (...) {
        // The program ends either way; a second failure changes nothing.
    }
}

// _exit skips atexit handlers, static destructors and the stdio flush, so the process ends without
// running the application's teardown.
void JVX_Application::exitAppPMVSafe(int status) {
    // Nothing is run on the way out, so what was written must be out now.
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(status);
}
