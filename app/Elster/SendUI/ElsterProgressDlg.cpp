/*
 * Keeps the latest report under a mutex, so handleProgress may run on the plug-in's thread while
 * updateProgress copies and shows the report on the GUI thread. A timed report starts a repeating
 * 200 ms timer, and onAutoProgress then moves the bar by elapsed time instead of by reports.
 */
#include "app/Elster/SendUI/ElsterProgressDlg.h"

#include "app/QtExtensions/PixmapManager.h"
#include "services/Encoding.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

ElsterProgressDlg* ElsterProgressDlg::theInstance() {
    static ElsterProgressDlg* instance = new ElsterProgressDlg;
    return instance;
}

ElsterProgressDlg::ElsterProgressDlg()
    : JVXDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_logo(new QLabel(this)),
      m_statusInfo(new QLabel(this)),
      m_progressBar(new QProgressBar(this)) {
    setObjectName("ElsterProgressDlg");
    setWindowModality(Qt::WindowModal);
    m_logo->setObjectName("m_logo");
    m_logo->setPixmap(*PixmapManager::theInstance()->getPixmap("elster"));
    m_logo->setMinimumWidth(100);
    m_statusInfo->setObjectName("m_statusInfo");
    m_statusInfo->setMinimumWidth(220);
    m_progressBar->setObjectName("m_progressBar");
    m_progressBar->setTextVisible(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_logo, 0, 0);
    grid->addWidget(m_statusInfo, 0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowMinimumHeight(0, 50);
    grid->addWidget(m_progressBar, 1, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_timer.setSingleShot(false);
    m_timer.setInterval(kTimerIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ElsterProgressDlg::onAutoProgress);
    setDescription("Fortschritt");
}

int ElsterProgressDlg::handleProgress(const ProgressReport& report) {
    ProgressReport stored = report;
    std::string& first = stored.texts[0];
    // Colons are removed from the shown text only: "Senden:" becomes "Senden". The other nine
    // texts stay as given.
    first.erase(std::remove(first.begin(), first.end(), ':'), first.end());
    std::lock_guard<std::mutex> lock(m_reportLock);
    // Each report replaces the previous one, so when reports arrive faster than the GUI thread
    // shows them, only the latest is seen.
    m_report = stored;
    return 0;
}

void ElsterProgressDlg::setDescription(const std::string& description) {
    setWindowTitle(Encoding::toQString("ELSTER - " + description));
}

void ElsterProgressDlg::updateProgress() {
    ProgressReport report;
    {
        std::lock_guard<std::mutex> lock(m_reportLock);
        // The report is copied out so the lock is not held while widgets change.
        report = m_report;
    }
    if (report.command == ProgressClose) {
        m_timer.stop();
        hide();
        return;
    }
    if (report.command == ProgressTimed) {
        m_timer.start();
        // Each timed report restarts the clock, so the automatic bar measures from that report.
        m_clock.restart();
        if (report.maximum == 0) report.maximum = kDefaultEstimateMs;
    }
    if (!isVisible()) show();
    m_statusInfo->setText(Encoding::toQString(report.texts[0]));
    m_progressBar->setMaximum(report.maximum);
    m_progressBar->setValue(report.value);
}

// Escape and the close button leave the window alone: only the plug-in's
// close report hides it.
void ElsterProgressDlg::reject() {}

void ElsterProgressDlg::onAutoProgress() {
    const qint64 elapsed = m_clock.elapsed();
    // Doubled until the time fits: a bar never takes a value beyond its
    // maximum, it would keep the old one.
    int maximum = std::max(1, m_progressBar->maximum());
    while (elapsed > maximum && maximum < (1 << 30)) maximum *= 2;
    // Example: maximum 4000 with 9500 ms elapsed doubles to 8000, still too small, then to 16000,
    // and the value becomes 9500. The cap at 2^30 keeps the doubling inside int.
    m_progressBar->setMaximum(maximum);
    m_progressBar->setValue(static_cast<int>(std::min<qint64>(elapsed, maximum)));
}
