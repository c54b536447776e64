#pragma once
// Turns the mouse events of any object into signals: pressed, released,
// clicked (press and release on the same object) and doubleClicked. It
// reacts to events of exactly the given button value, or to every button
// when none is given; it never consumes an event.

#include <QObject>

class ClickEmitter : public QObject {
    Q_OBJECT

public:
    // Installs itself on the target, which must not be null. Parentless:
    // the owner deletes it.
    ClickEmitter(QObject* pTarget, Qt::MouseButtons buttons);
    ~ClickEmitter() override = default;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }

signals:
    void pressed();
    void released();
    void clicked();
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Qt::MouseButtons m_buttons;
    // Compared, never used: the object of the last press.
    const QObject* m_pressedObject = nullptr;
    bool m_enabled = true;
};
