#pragma once
// The two styles of input tables, proxies over the configured base style
// ("Style"/"BaseStyle", default "QPlastiqueStyle"): TableCheckBoxStyle
// centres the indicator of check boxes in table cells, FlatHeaderTableStyle
// gives tables and their headers the grid colour and, under Plastique, the
// header icons and the selection arrow.

#include <QProxyStyle>

#include <string>

// The configured base style's name, and whether it is exactly Plastique.
std::string tableBaseStyleName();
bool tableBaseStyleIsPlastique();

class TableCheckBoxStyle : public QProxyStyle {
public:
    TableCheckBoxStyle();
    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override;
};

class FlatHeaderTableStyle : public QProxyStyle {
public:
    FlatHeaderTableStyle();
    // The one instance every table shares; it lives until the program ends.
    static FlatHeaderTableStyle* shared();

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

    static constexpr unsigned kGridColor = 0xffa0a0a4u;
};
