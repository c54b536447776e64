/*
 * Paints each kind of table cell and makes the editor for it. Text-like helpers draw the display
 * value, aligned as the cell says or as the kind defaults. The combo box copies a cached drop-down
 * strip beside its text, the check box draws a centred indicator in its own style, and the button
 * draws a raised panel with a picture or its text. Every editor is a line or number editor built
 * by makeEditor. install swaps in one helper per table kind and deletes any helper it replaces;
 * remove takes them out again.
 */
#include "app/DialogSystem/UI/TableCellHelpers.h"

#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/UI/UI_EditNumControl.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <cassert>

namespace {

// Read-only cells use the configured read-only colour; every other cell is black.
QColor textColor(ADL_Control* cell) { return cell->isReadonly() ? JVXColors::getReadonlyTextColor() : QColor(Qt::black); }

// Alignment bits of a cell: 1 right, 2 left, 3 centred, else the kind's.
int cellAlignment(ADL_Control* cell, int fallback) {
    // Every result adds vertical centring and single-line text; e.g. getHorAlign() 0 on a text
    // cell gives AlignLeft | TextWordWrap | AlignVCenter | TextSingleLine.
    constexpr int kOneLine = Qt::AlignVCenter | Qt::TextSingleLine;
    switch (cell->getHorAlign()) {
    case 1: return Qt::AlignRight | kOneLine;
    case 2: return Qt::AlignLeft | kOneLine;
    case 3: return Qt::AlignHCenter | kOneLine;
    default: return fallback | kOneLine;
    }
}

QPalette buttonPalette(const QPalette& palette) {
    // Works on a copy, so the caller's palette keeps its own window and button brushes.
    QPalette copy = palette;
    copy.setBrush(QPalette::Window, JVXColors::getButtonBackgroundColor());
    copy.setBrush(QPalette::Button, JVXColors::getButtonBackgroundColor());
    return copy;
}

// The part of a selection cell that shows its drop-down button.
QRect buttonStrip(int width, int height) { return QRect(QPoint(width - 18, 0), QPoint(width - 4, height - 1)); }

template <class Editor>
UI_Control* makeEditor(ADL_Control* cell, UI_Control* parent, const char* name) {
    // The name goes both to the editor's constructor and onto its widget as the object name.
    assert(cell);
    UI_Control* editor = new Editor(cell, parent, name);
    editor->getWidget()->setObjectName(QString::fromLatin1(name));
    return editor;
}

}  // namespace

// --- text cells ------------------------------------------------------------------------

int TableCellHelperTextCtrl::defaultAlignment() const { return Qt::AlignLeft | Qt::TextWordWrap; }

void TableCellHelperTextCtrl::paintCell(int width, int height, QPainter* painter, const QPalette&, ADL_Control* cell) {
    assert(cell);
    const QString text = Encoding::toQString(cell->getDisplayValue());
    // save and restore keep the pen change out of the caller's painter.
    painter->save();
    painter->setPen(textColor(cell));
    // The text sits inset 2 pixels left, 1 top and 3 right: a 100x20 cell draws into the rectangle
    // from (2,1) to (97,19).
    painter->drawText(QRect(QPoint(2, 1), QPoint(width - 3, height - 1)), cellAlignment(cell, defaultAlignment()), text);
    painter->restore();
}

UI_Control* TableCellHelperEditLineCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    return makeEditor<UI_EditLineControl>(cell, parent, "TableEditor_EditLine");
}

// Number cells fall back to the number editor's own alignment.
int TableCellHelperEditNumCtrl::defaultAlignment() const { return UI_EditNumControl::defaultAlignment(); }

UI_Control* TableCellHelperEditNumCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    return makeEditor<UI_EditNumControl>(cell, parent, "TableEditor_EditNum");
}

UI_Control* TableCellHelperEditDateCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    // Differs from the text cells' editor only in its object name.
    return makeEditor<UI_EditLineControl>(cell, parent, "TableEditor_EditDate");
}

UI_Control* TableCellHelperEditDateRangeCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    return makeEditor<UI_EditLineControl>(cell, parent, "TableEditor_EditDateRange");
}

// --- selection lists -------------------------------------------------------------------------

void TableCellHelperComboBoxCtrl::paintCell(int width, int height, QPainter* painter, const QPalette& palette,
                                            ADL_Control* cell) {
    assert(cell);
    const QString text = Encoding::toQString(cell->getDisplayValue());
    // Only the drop-down button part of the box shows, the same in every
    // cell of a size: it is drawn once and then copied.
    const QString key = QStringLiteral("jvx-table-combo-button-%1x%2-%3-%4")
                            .arg(width)
                            .arg(height)
                            .arg(palette.cacheKey())
                            .arg(reinterpret_cast<quintptr>(QApplication::style()));
    // The key holds size, palette and style pointer, so a change in any of them misses the cache
    // and draws anew; an evicted entry is simply drawn again.
    QPixmap button;
    if (!QPixmapCache::find(key, &button)) {
        button = QPixmap(width, height);
        // A transparent start leaves only the clipped part of the combo box visible.
        button.fill(Qt::transparent);
        QStyleOptionComboBox option;
        option.rect = QRect(QPoint(0, 0), QPoint(width - 1, height - 1));
        option.editable = true;
        option.state = QStyle::State_Selected | QStyle::State_On;
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        option.palette = buttonPalette(palette);
        QPainter buttonPainter(&button);
        // Clipped to the button strip: a 120x20 cell draws only x 102 to 116, y 0 to 19.
        buttonPainter.setClipRect(buttonStrip(width, height));
        QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &option, &buttonPainter);
        // The painter must finish before the pixmap is stored in the cache.
        buttonPainter.end();
        QPixmapCache::insert(key, button);
    }
    // The rest of the picture is transparent: copying the strip alone
    // leaves the same pixels.
    const QRect strip = buttonStrip(width, height).intersected(button.rect());
    if (!strip.isEmpty()) painter->drawPixmap(strip.topLeft(), button, strip);
    painter->save();
    painter->setPen(textColor(cell));
    // The text ends 22 pixels before the right edge, clear of the strip: in a 120-wide cell it
    // stops at x 98 and the strip starts at 102.
    painter->drawText(QRect(QPoint(1, 1), QPoint(width - 22, height)), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

UI_Control* TableCellHelperComboBoxCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    return makeEditor<UI_EditLineControl>(cell, parent, "TableEditor_ComboBox");
}

// --- check boxes ---------------------------------------------------------------------------------

TableCellHelperCheckBoxCtrl::TableCellHelperCheckBoxCtrl() : m_style(std::make_unique<TableCheckBoxStyle>()) {}

TableCellHelperCheckBoxCtrl::~TableCellHelperCheckBoxCtrl() = default;

void TableCellHelperCheckBoxCtrl::paintCell(int width, int height, QPainter* painter, const QPalette& palette,
                                            ADL_Control* cell) {
    assert(cell);
    // Only the exact display value "1" paints checked; anything else, the empty value included,
    // paints unchecked.
    const bool checked = cell->getDisplayValue() == "1";
    // Sized by this helper's own style, not the application's, and centred: an indicator 13 wide
    // in a 60x20 cell starts at (23,3) when its height is also 13.
    const int indicatorWidth = m_style->pixelMetric(QStyle::PM_IndicatorWidth);
    const int indicatorHeight = m_style->pixelMetric(QStyle::PM_IndicatorHeight);
    QPalette copy = palette;
    // Gives the style the table's base brush as the window colour.
    copy.setBrush(QPalette::Window, palette.brush(QPalette::Base));
    QStyleOptionButton option;
    option.rect = QRect((width - indicatorWidth) / 2, (height - indicatorHeight) / 2, indicatorWidth, indicatorHeight);
    option.state = checked ? QStyle::State_On : QStyle::State_Off;
    // Grey cells lack State_Enabled and so are drawn as disabled.
    if (!cell->isGrey()) option.state |= QStyle::State_Enabled;
    option.palette = copy;
    painter->setPen(textColor(cell));
    m_style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
}

UI_Control* TableCellHelperCheckBoxCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    UI_Control* editor = makeEditor<UI_EditLineControl>(cell, parent, "TableEditor_CheckBox");
    return editor;
}

// --- buttons -------------------------------------------------------------------------------------------

void TableCellHelperButtonCtrl::paintCell(int width, int height, QPainter* painter, const QPalette& palette,
                                          ADL_Control* cell) {
    assert(cell);
    QStyleOptionButton option;
    option.rect = QRect(QPoint(0, 0), QPoint(width - 1, height - 1));
    // A raised panel in the application style, with the button background from buttonPalette.
    option.state = QStyle::State_Raised;
    option.palette = buttonPalette(palette);
    QApplication::style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, painter);
    // A null bitmap name becomes empty and falls through to the text.
    std::string name = cell->getBitmapName() ? cell->getBitmapName() : "";
    if (!name.empty()) {
        // For an ADL_TableButtonControl the picture name gets "-table" appended, e.g. "save"
        // becomes "save-table".
        if (dynamic_cast<ADL_TableButtonControl*>(cell)) name += "-table";
        if (QPixmap* pixmap = PixmapManager::theInstance()->getPixmap(name))
            painter->drawPixmap(width / 2 - pixmap->width() / 2, height / 2 - pixmap->height() / 2, *pixmap);
        // The return comes even when the picture is missing, so a named but absent picture leaves
        // the panel blank rather than showing text.
        return;
    }
    painter->drawText(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)), Qt::AlignCenter,
                      Encoding::toQString(cell->getDisplayValue()));
}

UI_Control* TableCellHelperButtonCtrl::createEditor(UI_Control* parent, ADL_Control* cell) {
    return makeEditor<UI_EditLineControl>(cell, parent, "TableEditor_Button");
}

// --- installation ----------------------------------------------------------------------------------------

namespace TableCellHelpers {

void install() {
    // setCellHelper returns the helper it replaced, which is deleted here; deleting null does
    // nothing, so the first install needs no check.
    delete ADL_TableEditControl::setCellHelper(new TableCellHelperEditLineCtrl);
    delete ADL_TableEditNumControl::setCellHelper(new TableCellHelperEditNumCtrl);
    delete ADL_TableCheckBoxControl::setCellHelper(new TableCellHelperCheckBoxCtrl);
    delete ADL_TableButtonControl::setCellHelper(new TableCellHelperButtonCtrl);
    delete ADL_TableComboBoxControl::setCellHelper(new TableCellHelperComboBoxCtrl);
    delete ADL_TableEditDateControl::setCellHelper(new TableCellHelperEditDateCtrl);
    delete ADL_TableEditDateRangeControl::setCellHelper(new TableCellHelperEditDateRangeCtrl);
}

void remove() {
    ADL_TableEditControl::removeCellHelper();
    ADL_TableEditNumControl::removeCellHelper();
    ADL_TableCheckBoxControl::removeCellHelper();
    ADL_TableButtonControl::removeCellHelper();
    ADL_TableComboBoxControl::removeCellHelper();
    ADL_TableEditDateControl::removeCellHelper();
    ADL_TableEditDateRangeControl::removeCellHelper();
}

}  // namespace TableCellHelpers
