#pragma once
// A dialog that never shows a window title and has no maximise button.
// While resizable it paints a status line at its bottom (the text of its
// message slot) and the user resizes it by its bottom-right corner (the
// grip) or its edges; the top and left edges stop at the minimum size.
// The short help, the news browser and the assistants derive from it.

#include "app/QtExtensions/JVXDialog.h"

#include <QPoint>
#include <QRect>
#include <QString>

class TitlelessDialog : public JVXDialog {
    Q_OBJECT

public:
    explicit TitlelessDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~TitlelessDialog() override = default;

    bool isResizeable() const { return m_resizeable; }
    // Not resizable fixes the present size.
    void setResizeable(bool resizeable);
    const QString& statusMessage() const { return m_message; }

    QSize sizeHint() const override;
    // Centred-ish on the default screen at 372 x 277; subclasses place
    // themselves.
    virtual void applyDefaultLayout();

protected slots:
    virtual void message(const QString& text);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum DragMode { NoDrag = -1, TopEdge = 0, RightEdge = 1, BottomEdge = 2, LeftEdge = 3, Grip = 4 };

    // The status line's height less one: the default font's height.
    static int statusFontHeight();
    QRect gripRect() const;

    QPoint m_pressPosition;
    QRect m_pressGeometry;
    bool m_dragging = false;
    QString m_message;
    bool m_resizeable = true;
    int m_dragMode = NoDrag;
};
