#pragma once
// The one progress window of electronic filing. The filing plug-in reports
// from its worker thread (see ElsterProgressReceiver); the window shows the
// latest report on the GUI thread: a status line and a bar driven by the
// report's value and maximum, or, for a timed report, a bar that runs over
// the estimated duration in milliseconds (4000 when none was given) and
// doubles its maximum whenever the time is over. Only a close report hides
// it; Escape does not.

#include "app/QtExtensions/JVXDialog.h"
#include "app/Elster/SendUI/ProgressReport.h"

#include <QElapsedTimer>
#include <QTimer>

#include <mutex>
#include <string>

class QLabel;
class QProgressBar;

class ElsterProgressDlg : public JVXDialog {
    Q_OBJECT
public:
    static constexpr int kDefaultEstimateMs = 4000;
    static constexpr int kTimerIntervalMs = 200;

    // Created on first call, on the GUI thread.
    static ElsterProgressDlg* theInstance();

    // Any thread: stores the report (colons removed from the first text).
    int handleProgress(const ProgressReport& report);
    // "ELSTER - " + the text.
    void setDescription(const std::string& description);

    QLabel* statusLabel() const { return m_statusInfo; }
    QProgressBar* progressBar() const { return m_progressBar; }
    bool timerRunning() const { return m_timer.isActive(); }

public slots:
    // GUI thread: shows the stored report.
    void updateProgress();
    void reject() override;
    void onAutoProgress();

private:
    ElsterProgressDlg();

    QLabel* m_logo;
    QLabel* m_statusInfo;
    QProgressBar* m_progressBar;
    QTimer m_timer;
    QElapsedTimer m_clock;
    std::mutex m_reportLock;
    ProgressReport m_report;
};
