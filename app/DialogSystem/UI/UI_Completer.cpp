/*
 * Completes a line field from the engine's auto-completion list, ignoring case, through a
 * string-list model that the completer owns. Its event filter acts on key presses: with the popup
 * open, Tab and Backtab close it, put the typed prefix back and pass a synthetic Return to the
 * field so the focus moves on; Delete removes the highlighted entry from the engine's list and
 * reloads the model.
 */
#include "app/DialogSystem/UI/UI_Completer.h"

#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "services/Encoding.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QStringListModel>

UI_Completer::UI_Completer(UI_EditLineControl* field)
    : QCompleter(field), m_pField(field), m_pModel(new QStringListModel(this)) {
    setModel(m_pModel);
    setCaseSensitivity(Qt::CaseInsensitive);
    // Loaded at once, so the first popup already holds the entries.
    refresh();
}

void UI_Completer::refresh() {
    QStringList texts;
    // Without an engine the list becomes empty.
    if (DialogSystem* engine = m_pField->getDialogSystem())
        for (const std::string& text : engine->getAutoCompletionList()) texts << Encoding::toQString(text);
    m_pModel->setStringList(texts);
}

bool UI_Completer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QCompleter::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool shown = popup() && popup()->isVisible();
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && shown) {
        // Closes the popup without taking its entry; then Enter moves on
        // like Tab, keeping the typed text.
        popup()->hide();
        // A highlighted entry shows in the field already; the typed text
        // is what stays.
        if (m_pField->text() != completionPrefix()) m_pField->setText(completionPrefix());
        // Shift is kept, so Backtab becomes Shift+Return, which processNextCtrlKeyEvent turns back
        // into Backtab.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, key->modifiers() & Qt::ShiftModifier);
        m_pField->processNextCtrlKeyEvent(&enter);
        // Consumed, so the Tab is not handled a second time by the popup or the field.
        return true;
    }
    if (key->key() == Qt::Key_Delete && shown) {
        const QString entry = popup()->currentIndex().data(Qt::DisplayRole).toString();
        // With no current row the entry is empty and nothing is removed.
        if (!entry.isEmpty()) {
            if (DialogSystem* engine = m_pField->getDialogSystem())
                engine->removeAutoCompletionText(Encoding::fromQString(entry));
            refresh();
            if (m_pField->text() == entry) m_pField->clear();
            // Once the last entry is gone, the empty popup is closed.
            if (m_pModel->rowCount() == 0) popup()->hide();
        }
    }
    // Delete then also reaches the default handling.
    return QCompleter::eventFilter(watched, event);
}
