#pragma once
// The status bar at the foot of the main window, from left to right: the
// news ticker (or, while a tax file loads, a bold loading message with the
// wait cursor), the computed refund or back payment, and a lock that shows
// whether the tax file is password-protected. It reports failed loads and
// saves in message boxes. Temporary messages and status tips never appear.

#include "app/Core/SystemEventObserver.h"

#include <QStatusBar>

#include <memory>

class ClickEmitter;
class QLabel;
class SteuererstattungsWidget;

class MainStatusBar : public QStatusBar, public SystemEventObserver {
    Q_OBJECT

public:
    enum Mode { Normal = 0, Busy = 1 };

    // The parent is the main window; its status tips are swallowed.
    explicit MainStatusBar(QWidget* parent);
    ~MainStatusBar() override;

    void setStatusBarMode(Mode mode);
    // Nothing while the password display is switched off.
    void setPasswordActive(bool active);
    // A sunken vertical line as permanent widget.
    void addSeparator();

    void notifyBeginLoadFile(TaxDocument* document) override;
    void notifyNewFileSuccess(TaxDocument* document) override;
    void notifyLoadFileSuccess(TaxDocument* document) override;
    void notifyLoadFileFail(TaxDocument* document) override;
    void notifySaveFileFail(TaxDocument* document) override;

    // What the bar is made of; null where a feature is switched off.
    QLabel* busyLabel() const { return m_busyLabel; }
    QLabel* passwordLabel() const { return m_passwordLabel; }
    QWidget* ticker() const { return m_ticker; }
    SteuererstattungsWidget* resultWidget() const { return m_result; }

public slots:
    // The loading message.
    void message(const QString& text);
    // Timed messages are not shown.
    void message(const QString& text, int timeoutMs);
    void clear() {}
    void onStatusbarPasswordClicked();
    void onStatusbarResultClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void initPalette();
    void reportFailure(const char* format, TaxDocument* document);

    QLabel* m_passwordLabel = nullptr;
    QWidget* m_ticker = nullptr;
    QWidget* m_busyWidget = nullptr;
    QLabel* m_busyLabel = nullptr;
    SteuererstattungsWidget* m_result = nullptr;
    std::unique_ptr<ClickEmitter> m_passwordClicks;
    bool m_waitCursorActive = false;
};
