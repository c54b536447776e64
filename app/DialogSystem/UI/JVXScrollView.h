#pragma once
// The scroll area that holds an input dialog: it reports every scroll step
// after the contents moved, and parks its focus proxy while the frame that
// shows the dialog is hidden, so a hidden view passes no focus on. It can
// keep a fixed page step for its vertical bar (a scroll area sets it to
// the viewport height whenever it lays itself out).

#include <QPointer>
#include <QScrollArea>

class JVXScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit JVXScrollView(QWidget* parent = nullptr);

    // Remembers the focus proxy and sets none; show() restores it.
    void clearAndStoreFocusProxy();
    // The page step of the vertical bar from now on; 0: the scroll area's.
    void setVerticalPageStep(int step);
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void show();

signals:
    void contentsMoving(int dx, int dy);

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyPageStep();

    QPointer<QWidget> m_storedFocusProxy;
    int m_verticalPageStep = 0;
};
