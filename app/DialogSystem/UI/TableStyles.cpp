/*
 * Provides two proxy styles over the base style named by the ini setting "Style"/"BaseStyle"
 * (fallback "QPlastiqueStyle"), each built by BaseStyle::create from that name at construction.
 * Most overrides ask tableBaseStyleIsPlastique on every call, so their Plastique-only additions
 * follow the setting as it stands when drawing. TableCheckBoxStyle centres the check box indicator
 * in its widget. FlatHeaderTableStyle returns the grid colour for any base style and, under
 * Plastique, draws header icons and a selection arrow on top of what the base style draws.
 */
#include "app/DialogSystem/UI/TableStyles.h"

#include "app/QtExtensions/BaseStyle.h"
#include "app/QtExtensions/PixmapManager.h"
#include "base/WzqWinIni.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QWidget>

// Reads the setting anew on each call; the third argument is the fallback name passed to
// GetString.
std::string tableBaseStyleName() { return cWzqWinIni::theInstance().GetString("Style", "BaseStyle", "QPlastiqueStyle"); }

// Exact, case-sensitive comparison: any other spelling takes the base style's own behaviour.
bool tableBaseStyleIsPlastique() { return tableBaseStyleName() == "QPlastiqueStyle"; }

// --- check boxes in cells ------------------------------------------------------------

TableCheckBoxStyle::TableCheckBoxStyle() : QProxyStyle(BaseStyle::create(tableBaseStyleName())) {}

// Only the check box indicator of a known widget under Plastique is moved; every other element, or
// a call without a widget, falls through to the base style.
QRect TableCheckBoxStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const {
    if (!tableBaseStyleIsPlastique() || element != SE_CheckBoxIndicator || !widget)
        return QProxyStyle::subElementRect(element, option, widget);
    const int width = pixelMetric(PM_IndicatorWidth, option, widget);
    const int height = pixelMetric(PM_IndicatorHeight, option, widget);
    // Centred in the whole widget, not in option->rect: a 40x20 widget and a 13x13 indicator give
    // a box at (13, 3), and integer division drops the odd pixel.
    return QRect((widget->width() - width) / 2, (widget->height() - height) / 2, width, height);
}

// --- tables and headers ---------------------------------------------------------------------

FlatHeaderTableStyle::FlatHeaderTableStyle() : QProxyStyle(BaseStyle::create(tableBaseStyleName())) {}

// Function-local static: created on the first call, never deleted, and returned unchanged
// afterwards, so its base style is fixed by the setting at that first call.
FlatHeaderTableStyle* FlatHeaderTableStyle::shared() {
    static auto* style = new FlatHeaderTableStyle;
    return style;
}

int FlatHeaderTableStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                    QStyleHintReturn* returnData) const {
    // The grid colour is answered for every base style, not only Plastique.
    if (hint == SH_Table_GridLineColor) return static_cast<int>(kGridColor);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void FlatHeaderTableStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const {
    // Under Plastique, a header with an icon gets the icon at 22x22 on the left edge; the base
    // style then draws the label after it.
    if (tableBaseStyleIsPlastique() && element == CE_HeaderLabel) {
        const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
        if (header && !header->icon.isNull()) {
            const QPixmap pixmap = header->icon.pixmap(
                QSize(22, 22), (option->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
            const QRect& r = option->rect;
            // Vertically centred on the rect: with top 0, bottom 23 and a 22-pixel pixmap, y = 11
            // - 10 = 1.
            painter->drawPixmap(r.left(), (r.top() + r.bottom()) / 2 - (pixmap.height() - 1) / 2, pixmap);
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FlatHeaderTableStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                         const QWidget* widget) const {
    // The base arrow is drawn first, so the picture lies over it.
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Only a down arrow whose option carries State_DownArrow gets the extra picture, and only
    // under Plastique.
    if (!tableBaseStyleIsPlastique() || element != PE_IndicatorArrowDown || !(option->state & State_DownArrow)) return;
    // A missing or null picture skips the overlay; the picture sits at x 3 in painter coordinates,
    // not relative to the rect's left, and is centred on the rect's height.
    if (QPixmap* arrow = PixmapManager::theInstance()->getPixmap("tabellenselektion"); arrow && !arrow->isNull())
        painter->drawPixmap(3, option->rect.top() + (option->rect.height() - arrow->height()) / 2, *arrow);
}
