#pragma once
// The splitter handles of a few windows when the configured base style is
// Plastique ("Style"/"BaseStyle", default "QPlastiqueStyle", read on every
// call so a change of the setting shows at the next paint): the help
// frame's narrow handle, the electronic filing dialog's wide empty handle
// and the input dialog frame's engraved grip. Layout margins and spacing
// are 0 under these styles. With any other base style every call goes to
// the Mac base style. Styles are owned by whoever sets them.

#include <QProxyStyle>

class JVXPlastiqueSplitterStyle : public QProxyStyle {
public:
    // Whether the configured base style is the one these styles change.
    static bool plastiqueConfigured();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

protected:
    // -1: the base style's width.
    explicit JVXPlastiqueSplitterStyle(int splitterWidth);
    // The handle under the Plastique setting; nothing by default.
    virtual void drawHandle(const QStyleOption* option, QPainter* painter) const;

private:
    int m_splitterWidth;
};

// Handle 10 pixels, painted empty.
class JVXMainSplitterStyle : public JVXPlastiqueSplitterStyle {
public:
    JVXMainSplitterStyle() : JVXPlastiqueSplitterStyle(10) {}
};

// Handle 2 pixels, painted empty.
class JVXHelpSplitterStyle : public JVXPlastiqueSplitterStyle {
public:
    JVXHelpSplitterStyle() : JVXPlastiqueSplitterStyle(2) {}
};

// The base style's handle width; the handle filled with the main window's
// background and a dark grey and a white line across its middle.
class JVXDialogSplitterStyle : public JVXPlastiqueSplitterStyle {
public:
    JVXDialogSplitterStyle() : JVXPlastiqueSplitterStyle(-1) {}

protected:
    void drawHandle(const QStyleOption* option, QPainter* painter) const override;
};
