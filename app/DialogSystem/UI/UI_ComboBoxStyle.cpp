/*
 * Lays out a combo box's parts at fixed offsets on top of a base style, and keeps one instance
 * shared by all lists and owned by the application object.
 */
#include "app/DialogSystem/UI/UI_ComboBoxStyle.h"

#include "app/QtExtensions/BaseStyle.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionComplex>

// The base style is built by name; every call not overridden here goes to it.
UI_ComboBoxStyle::UI_ComboBoxStyle() : QProxyStyle(BaseStyle::create("QMacStyle")) {}

QRect UI_ComboBoxStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                       const QWidget* widget) const {
    if (control != CC_ComboBox || !option) return QProxyStyle::subControlRect(control, option, part, widget);
    const int w = option->rect.width();
    const int h = option->rect.height();
    switch (part) {
    case SC_ComboBoxFrame:
    case SC_ComboBoxListBoxPopup: return option->rect;
    // Example for a 120x22 box: edit field (2,2)-(102,19), arrow (103,1)-(118,20).
    case SC_ComboBoxEditField: return QRect(QPoint(2, 2), QPoint(w - 18, h - 3));
    case SC_ComboBoxArrow: return QRect(QPoint(w - 17, 1), QPoint(w - 2, h - 2));
    default: return QRect();
    }
}

UI_ComboBoxStyle* UI_ComboBoxStyle::shared() {
    // QPointer turns null once the application deletes the style, so a later call builds a new
    // one; without qApp the result is null.
    static QPointer<UI_ComboBoxStyle> style;
    if (!style && qApp) {
        style = new UI_ComboBoxStyle;
        style->setParent(qApp);
    }
    return style;
}
