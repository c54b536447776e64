/*
 * Turns each plug-in progress call into a ProgressReport stored in the window, then emits
 * triggerUpdate. The queued connection made in the constructor runs updateProgress later on the
 * GUI thread. One receiver is installed through an atomic pointer.
 */
#include "app/Elster/SendUI/ElsterProgressReceiver.h"

#include "app/Elster/SendUI/ElsterProgressDlg.h"

#include <QCoreApplication>

#include <atomic>

namespace {
std::atomic<ElsterProgressReceiver*> receiver{nullptr};
}

ElsterProgressReceiver::ElsterProgressReceiver() {
    // It lives on the GUI thread, whichever thread made it, so its signal
    // is always delivered there.
    moveToThread(QCoreApplication::instance()->thread());
    connect(this, &ElsterProgressReceiver::triggerUpdate, ElsterProgressDlg::theInstance(),
            &ElsterProgressDlg::updateProgress, Qt::QueuedConnection);
}

ElsterProgressReceiver* ElsterProgressReceiver::instance(bool create) {
    ElsterProgressReceiver* existing = receiver.load();
    if (existing || !create) return existing;
    auto* made = new ElsterProgressReceiver;
    ElsterProgressReceiver* expected = nullptr;
    // When two threads create a receiver at once, the loser schedules its object for deletion and
    // returns the winner, which compare_exchange_strong has put in expected.
    if (!receiver.compare_exchange_strong(expected, made)) {
        made->deleteLater();
        return expected;
    }
    return made;
}

void ElsterProgressReceiver::callback(eProgressCommand command, const char* text1, const char* text2,
                                      const char* text3, const char* text4, const char* text5, const char* text6,
                                      const char* text7, const char* text8, const char* text9, const char* text10,
                                      short value, short maximum) {
    const bool opens = command == ProgressOpen || command == ProgressTimed;
    if (!opens && command != ProgressClose && command != ProgressUpdate) return;
    ElsterProgressReceiver* target = instance(opens);
    if (!target) return;
    ProgressReport report;
    report.command = command;
    const char* texts[10] = {text1, text2, text3, text4, text5, text6, text7, text8, text9, text10};
    // Null texts become empty strings, so every report holds ten strings.
    for (int i = 0; i < 10; ++i) report.texts[static_cast<std::size_t>(i)] = texts[i] ? texts[i] : "";
    report.value = value;
    report.maximum = maximum;
    // The report is stored before the signal, so the queued update finds this report or a later
    // one.
    ElsterProgressDlg::theInstance()->handleProgress(report);
    emit target->triggerUpdate();
}
