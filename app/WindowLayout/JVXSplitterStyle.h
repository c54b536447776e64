#pragma once
// The look of the main splitters' handles: the window colour of the
// application's default palette with a grey line (139, 139, 139) along the
// handle's upper edge. Everything else is the Mac base style's. The print
// preview's splitters use it as well.

#include <QProxyStyle>

class JVXSplitterStyle : public QProxyStyle {
public:
    JVXSplitterStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
