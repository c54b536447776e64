#pragma once
// The style of the dialogs' selection lists on the application's base
// style: the edit field and the arrow lie at fixed places inside the box,
// so the text lines up with the text fields beside it; everything else is
// the base style's.

#include <QProxyStyle>

class UI_ComboBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    UI_ComboBoxStyle();

    // Frame and popup: the box; edit field (2, 2)-(w-18, h-3); arrow
    // (w-17, 1)-(w-2, h-2); any other part of a combo box: none.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override;

    // The one instance the selection lists share, made on first use; it
    // lives as long as the application object.
    static UI_ComboBoxStyle* shared();
};
