/*
 * Asks the update question as a message box built from the HTML notice and turns the answer into
 * the dialog's result. On the first call, exec starts a local event loop, stores it in the shared
 * s_pendingLoop and queues the dialog's "exec" slot. That slot comes back into exec, sees the
 * stored loop and takes askInsideLoop. askInsideLoop shows the box, sets the dialog's result and
 * exits the loop with it. The outer exec then returns that result, schedules the loop for deletion
 * and clears the pointer for the next question.
 */
#include "app/QtExtensions/UpdatePrompt.h"

#include "app/Core/SystemEvents.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QDialog>
#include <QEventLoop>
#include <QMetaObject>
#include <QRegularExpression>

namespace {

// The loop of the pending question; shared by every update question.
QEventLoop* s_pendingLoop = nullptr;

enum Button { Continue = 0, Cancel = 1 };

// Shows the alert inside the pending loop and ends that loop.
int askInsideLoop(QDialog& dialog, const std::string& noticeHtml) {
    const UpdatePrompt::Notice notice = UpdatePrompt::noticeFrom(noticeHtml);
    MessageBoxRequest request;
    request.caption = notice.title;
    request.text = notice.message;
    request.buttons = {"Weiter", "Abbrechen"};
    // Escape answers with index 1, the same as "Abbrechen".
    request.escapeButton = Cancel;

    SystemEvents::theInstance()->onModalDialogShown(&dialog);
    const int answer = UserInteraction::responder().answer(request);
    SystemEvents::theInstance()->onModalDialogHidden(&dialog);

    if (answer == Continue) dialog.setResult(1);
    if (answer == Cancel) dialog.setResult(0);
    // This exit makes loop->exec in the outer call return; without it the outer exec would never
    // return.
    s_pendingLoop->exit(dialog.result());
    // Through the queued invocation this value is discarded; the outer exec reads dialog.result()
    // instead.
    return dialog.result();
}

}  // namespace

UpdatePrompt::Notice UpdatePrompt::noticeFrom(const std::string& html) {
    // Example: "<h><center>Update</center><p>Neu</p>Rest" gives the title "Update" and the message
    // "Neu\nRest". The greedy ".*" before "<p>" makes the last tag-free paragraph the one
    // captured. Being static, the pattern is compiled once.
    static const QRegularExpression markup(QStringLiteral("center>([^<]*)</center.*<p>([^<]*)</p>(.*)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = markup.match(Encoding::toQString(html));
    Notice notice;
    notice.title = Encoding::fromQString(match.captured(1));
    notice.message = Encoding::fromQString(match.captured(2) + QLatin1Char('\n') + match.captured(3));
    return notice;
}

int UpdatePrompt::exec(QDialog& dialog, const std::string& noticeHtml) {
    if (s_pendingLoop) return askInsideLoop(dialog, noticeHtml);

    QEventLoop* loop = new QEventLoop;
    s_pendingLoop = loop;
    // Queued, so the slot runs only once loop->exec is spinning and s_pendingLoop already points
    // at the loop.
    QMetaObject::invokeMethod(&dialog, "exec", Qt::QueuedConnection);
    loop->exec();
    loop->deleteLater();
    // Cleared only after the loop has returned, so the next question starts a fresh loop.
    s_pendingLoop = nullptr;
    return dialog.result();
}
