#pragma once
// The program's own tool-tip window, used for item texts that do not fit
// their column. At most one exists: a new one deletes the one before. It
// hides after ten seconds, or when the user clicks, types (modifier keys
// alone do not count), or moves focus or the pointer elsewhere, and deletes
// itself a quarter of a second after hiding.

#include <QBasicTimer>
#include <QLabel>

class ToolTipLabel : public QLabel {
    Q_OBJECT

public:
    // The tip window that exists, or null.
    static ToolTipLabel* instance;

    // The caller sets the font, moves and shows it.
    ToolTipLabel(const QString& text, QWidget* parent);
    ~ToolTipLabel() override;

    // Hides the window and deletes it a little later.
    void hideTip();

    // How long a tip stays up and how long a hidden one lives on, for tip
    // windows made from now on. Tests shorten them.
    static void setLifetimes(int visibleMs, int afterHideMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QBasicTimer m_expireTimer;
    QBasicTimer m_deleteTimer;
};
