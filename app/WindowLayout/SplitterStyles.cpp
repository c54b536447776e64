/*
 * Proxies a base style and, only while the settings name Plastique, replaces the splitter width
 * with the subclass's value, zeroes layout margins and spacing and routes splitter painting to
 * drawHandle. The check runs in every metric and paint call, so each call reads the setting anew.
 */
#include "app/WindowLayout/SplitterStyles.h"

#include "app/Core/MainWidget.h"
#include "app/QtExtensions/BaseStyle.h"
#include "base/WzqWinIni.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

constexpr const char* kPlastique = "QPlastiqueStyle";

}  // namespace

JVXPlastiqueSplitterStyle::JVXPlastiqueSplitterStyle(int splitterWidth)
    : QProxyStyle(BaseStyle::create("QMacStyle")), m_splitterWidth(splitterWidth) {}

bool JVXPlastiqueSplitterStyle::plastiqueConfigured() {
    // A missing key counts as Plastique, since the default and the compared name are the same
    // string.
    return cWzqWinIni::theInstance().GetString("Style", "BaseStyle", kPlastique) == kPlastique;
}

int JVXPlastiqueSplitterStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                           const QWidget* widget) const {
    if (plastiqueConfigured()) {
        switch (metric) {
        case PM_SplitterWidth:
            // The main style gives 10 and the help style 2; the dialog style passes -1 and falls
            // through to the base width.
            if (m_splitterWidth >= 0) return m_splitterWidth;
            break;
        case PM_LayoutLeftMargin:
        case PM_LayoutTopMargin:
        case PM_LayoutRightMargin:
        case PM_LayoutBottomMargin:
        case PM_LayoutHorizontalSpacing:
        case PM_LayoutVerticalSpacing:
            return 0;
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void JVXPlastiqueSplitterStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                            const QWidget* widget) const {
    // None of the base style's splitter drawing runs then; the base drawHandle paints nothing,
    // which leaves the main and help handles empty.
    if (element == CE_Splitter && plastiqueConfigured()) return drawHandle(option, painter);
    QProxyStyle::drawControl(element, option, painter, widget);
}

void JVXPlastiqueSplitterStyle::drawHandle(const QStyleOption*, QPainter*) const {}

void JVXDialogSplitterStyle::drawHandle(const QStyleOption* option, QPainter* painter) const {
    // Before the main window exists the application's palette stands in.
    const QWidget* mainWidget = MainWidget::get();
    const QPalette colours = mainWidget ? mainWidget->palette() : QApplication::palette();
    const QPalette::ColorRole role = mainWidget ? mainWidget->backgroundRole() : QPalette::Window;
    const QRect& handle = option->rect;
    painter->fillRect(handle, colours.color(role));
    const int halfWidth = handle.width() / 2;
    const int halfHeight = handle.height() / 2;
    const bool horizontalSplitter = option->state & State_Horizontal;
    // Example: a handle 300 wide and 10 high with State_Horizontal gives halfHeight 5, a dark line
    // in row 4 across the full width and a white one in row 5; without the flag and a handle 10
    // wide the lines are columns 4 and 5.
    const QRect dark = horizontalSplitter ? QRect(0, halfHeight - 1, handle.width(), 1)
                                          : QRect(halfWidth - 1, 0, 1, handle.height());
    const QRect light = horizontalSplitter ? dark.translated(0, 1) : dark.translated(1, 0);
    painter->fillRect(dark, Qt::darkGray);
    painter->fillRect(light, Qt::white);
}
