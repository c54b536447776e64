/*
 * Blocks the ways text leaves a password field: copy and cut keys are swallowed, the context menu
 * never opens, and drag is off. The echo mode and input-method hints hide the text as it is typed.
 */
#include "app/QtExtensions/SecureLineEdit.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>

SecureLineEdit::SecureLineEdit(QWidget* parent) : QLineEdit(parent) {
    setEchoMode(QLineEdit::Password);
    setDragEnabled(false);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                        Qt::ImhNoAutoUppercase);
}

void SecureLineEdit::keyPressEvent(QKeyEvent* event) {
    // Accepting without the base call means no copy is made and the key goes no further.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Accepted without the base class, so no menu is shown.
void SecureLineEdit::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }
