#pragma once
// Shows the full text of an item whose text is cut off at the right edge of
// its view: when the view asks for a tool tip over such an item, a tip
// window with the text is laid exactly over the item's text, in the item's
// font (or bold for a bold item). A click on the tip window makes the item
// current and acts like Return on the view.
//
// Installed as event filter on the view's viewport while enabled; the owner
// deletes it. Positions are the viewport's. GUI thread only.

#include "app/QtExtensions/ToolTipLabel.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPoint>
#include <QRect>

template <class T>
class TruncatedItemToolTip : public QObject {
public:
    explicit TruncatedItemToolTip(T* view) : m_view(view) {}
    ~TruncatedItemToolTip() override {
        if (m_enabled) m_view->viewport()->removeEventFilter(this);
    }

    virtual void setEnabled(bool enabled) {
        if (enabled == m_enabled) return;
        if (enabled)
            m_view->viewport()->installEventFilter(this);
        else
            m_view->viewport()->removeEventFilter(this);
        m_enabled = enabled;
    }
    bool isEnabled() const { return m_enabled; }

    // The full text when the item at the position is cut off, else none.
    virtual QString getToolTipText(const QPoint& position) = 0;
    // The item's text area at the position, in screen coordinates.
    virtual QRect itemGlobalRect(const QPoint& position) = 0;
    // A click on the tip window.
    virtual void itemEvent(QEvent* event) = 0;
    virtual bool isBoldFont(const QPoint& position) = 0;
    virtual bool useItemFont() const { return false; }
    virtual QFont getFont(const QPoint&) { return QFont(); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (ToolTipLabel::instance) {
            if (event->type() == QEvent::MouseButtonPress) {
                m_mousePressed = true;
            } else if (event->type() == QEvent::MouseButtonRelease && m_mousePressed) {
                m_mousePressed = false;
                itemEvent(event);
            }
            return false;
        }
        if (event->type() != QEvent::ToolTip) return false;

        const QPoint position = static_cast<QHelpEvent*>(event)->pos();
        const QString text = getToolTipText(position);
        // No text: the view may show the item's own tool tip.
        if (text.isEmpty()) return false;
        m_lastPosition = position;
        const QRect rect = itemGlobalRect(position);

        auto* tip = new ToolTipLabel(text, nullptr);
        if (useItemFont()) {
            tip->setFont(getFont(position));
        } else if (isBoldFont(position)) {
            QFont bold = tip->font();
            bold.setWeight(QFont::Bold);
            tip->setFont(bold);
        }
        tip->move(rect.left(), rect.top() - (tip->sizeHint().height() - rect.height()) / 2);
        tip->show();
        tip->installEventFilter(this);
        return true;
    }

protected:
    T* view() const { return m_view; }
    QPoint lastToolTipPosition() const { return m_lastPosition; }

    // What itemEvent does for either view: the item under a click (given
    // in screen coordinates) becomes current and the view gets Return.
    template <class Item>
    void activateItemAt(const QPoint& globalPosition) {
        Item* item = m_view->itemAt(m_view->viewport()->mapFromGlobal(globalPosition));
        m_view->setCurrentItem(item);
        QCoreApplication::postEvent(
            m_view, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), false, 1));
    }

private:
    T* m_view;
    QPoint m_lastPosition;
    bool m_mousePressed = false;
    bool m_enabled = false;
};
