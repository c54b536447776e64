#pragma once
// The scroll area that holds an input dialog: it reports every scroll step
// after the contents moved, and parks its focus proxy while the frame that
// shows the dialog is hidden, so a hidden view passes no focus on.

#include <QPointer>
#include <QScrollArea>

class JVXScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit JVXScrollView(QWidget* parent = nullptr);

    // Remembers the focus proxy and sets none; show() restores it.
    void clearAndStoreFocusProxy();

public slots:
    void show();

signals:
    void contentsMoving(int dx, int dy);

protected:
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointer<QWidget> m_storedFocusProxy;
};
