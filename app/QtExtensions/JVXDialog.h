#pragma once
// The base of the program's dialogs. A modal one reports itself shown and
// hidden on the application event bus; every visible one darkens itself
// with a translucent black panel while another reported modal dialog is up,
// so the user sees which window waits. It keeps the first dialog that
// blocked it and clears only when that one is hidden, so nested modal
// dialogs release their windows in the order they close. Escape rejects also
// when it arrives as a key release.

#include "app/Core/SystemEventObserver.h"

#include <QDialog>

class JVXDialog : public QDialog, public SystemEventObserver {
    Q_OBJECT

public:
    explicit JVXDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // A modal dialog destroyed while shown still reports itself hidden.
    ~JVXDialog() override;

    void notifyModalDialogShown(const void* dialog) override;
    void notifyModalDialogHidden(const void* dialog) override;

    // Darkens a visible, not yet blocked dialog and remembers the blocker.
    void blockDialog(const void* blocker);
    // Clears the darkening when `blocker` is the one remembered.
    void unblockDialog(const void* blocker);
    bool isBlocked() const;
    const void* getBlockingPointer() const { return m_blocking; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isModalDialog() const { return windowModality() != Qt::NonModal; }

    // Made on the first blocking; a child, so the dialog deletes it.
    QWidget* m_overlay = nullptr;
    const void* m_blocking = nullptr;
};
