#include "app/Elster/SendUI/ElsterProgressDlg.h"
#include "app/Elster/SendUI/ElsterProgressReceiver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

#include <thread>

namespace {

void report(eProgressCommand command, const char* text, short value = 0, short maximum = 0) {
    ElsterProgressReceiver::callback(command, text, "zwei", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, value, maximum);
}

// Lets the queued updates arrive.
void settle(int milliseconds = 50) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The window and its receiver live for the whole program, as in the
// running program; the test goes through their states in order.
TEST(ElsterProgress, ReportsFromAWorkerReachTheWindowOnTheGuiThread) {
    ElsterProgressDlg* window = ElsterProgressDlg::theInstance();
    EXPECT_EQ(window->windowTitle().toStdString(), "ELSTER - Fortschritt");
    window->setDescription("Versand");
    EXPECT_EQ(window->windowTitle().toStdString(), "ELSTER - Versand");

    // An update before any open is dropped.
    std::thread([] { report(ProgressUpdate, "zu früh", 1, 2); }).join();
    settle();
    EXPECT_FALSE(window->isVisible());

    std::thread([] { report(ProgressOpen, "Schritt: eins:", 3, 10); }).join();
    settle();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->statusLabel()->text().toStdString(), "Schritt eins");
    EXPECT_EQ(window->progressBar()->maximum(), 10);
    EXPECT_EQ(window->progressBar()->value(), 3);

    // Escape leaves it up.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(window, &escape);
    window->reject();
    EXPECT_TRUE(window->isVisible());

    report(static_cast<eProgressCommand>(3), "unbekannt");
    settle();
    EXPECT_EQ(window->statusLabel()->text().toStdString(), "Schritt eins");

    // A timed report without an estimate runs over 4 s, then 8 s.
    report(ProgressTimed, "Warten", 0, 0);
    settle();
    EXPECT_TRUE(window->timerRunning());
    EXPECT_EQ(window->progressBar()->maximum(), ElsterProgressDlg::kDefaultEstimateMs);
    window->progressBar()->setMaximum(100);
    settle(500);
    EXPECT_GE(window->progressBar()->maximum(), 200) << "doubled when the time was over";
    EXPECT_GT(window->progressBar()->value(), 100);
    EXPECT_LE(window->progressBar()->value(), window->progressBar()->maximum());

    report(ProgressClose, nullptr);
    settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->timerRunning());
}

}  // namespace
