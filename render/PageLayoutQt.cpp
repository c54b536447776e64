/*
 * Turns a laid-out print layout into Qt item descriptions. LayoutedPagesQt::setLayoutedPages
 * builds one PageLayoutQt per page. Each page reads its orientation, empty flag, edit-box source
 * and embedded-form flag, then walks its items and passes each to a Mappings factory chosen by
 * item type. Mappings converts layout text to QString, rectangles to QRect, packed colours to
 * QColor, and alignment and style flags to Qt values. Pages own their items and the page list owns
 * its pages; both free them in clear and on destruction.
 */
#include "render/PageLayoutQt.h"

#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/LayoutedPages.h"
#include "datamodel/layout/PrintItemLine.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "render/PaginatorException.h"
#include "services/Encoding.h"

#include <cstdlib>
#include <cstring>

namespace PeQt {

PageLayoutQt::PageLayoutQt(PageLayout* page, bool form, bool printing) : m_form(form), m_printing(printing) {
    // A null page keeps the defaults: portrait, not explicitly empty, no items.
    if (!page) return;
    m_editBoxSource = page->getEditBoxSource();
    const PageLayout::SpecialPageBehaviour* special = page->getSpecialPageBehaviour();
    m_containsEmbeddedForm = special && special->containsEmbeddedForm();
    createItemList(page);
}

PageLayoutQt::~PageLayoutQt() { clear(); }

void PageLayoutQt::clear() {
    // The items are owned here, so pointers taken from getItemList dangle once clear has run.
    qDeleteAll(m_items);
    m_items.clear();
}

void PageLayoutQt::createItemList(PageLayout* page) {
    m_orientation = Mappings::mapOrientation(page->getOrientation());
    m_explicitlyEmpty = page->isExplicitlyEmpty();
    PageLayout::ItemIterator it = page->beginIteration();
    while (const LayoutItem* item = page->getNextItem(it)) {
        switch (item->getItemType()) {
            case LayoutItem::ITEM_TEXT:
                // Text is forced to black only when a form is laid out for printing; otherwise it
                // keeps its own colour.
                m_items.append(Mappings::createQtTextItem(item->asFontItem(), m_form && m_printing));
                break;
            case LayoutItem::ITEM_LINE:
                m_items.append(Mappings::createQtLineItem(static_cast<const PrintItemLine*>(item)));
                break;
            case LayoutItem::ITEM_PICTURE:
                m_items.append(Mappings::createQtPictureItem(item->asPrintable()));
                break;
            case LayoutItem::ITEM_MOUSE_SENSI:
                m_items.append(Mappings::createQtHoverItem(static_cast<const PrintItemMouseSensi*>(item)));
                break;
            case LayoutItem::ITEM_EDITABLE:
                m_items.append(Mappings::createQtTextEditItem(static_cast<const PrintItemEditable*>(item)));
                break;
            // Item types without a Qt counterpart are skipped, so getItemCount can be lower than
            // the layout's item count.
            default:
                break;
        }
    }
}

LayoutedPagesQt::~LayoutedPagesQt() { clear(); }

void LayoutedPagesQt::setLayoutedPages(LayoutedPages* pages, bool printing) {
    if (!pages) {
        m_form = false;
        clear();
        return;
    }
    m_form = pages->isForm();
    // Pages already in the list are kept and the new ones are appended after them; every new page
    // gets the list's form flag.
    for (int i = 0; i < pages->getPageCount(); ++i) m_pages.append(new PageLayoutQt(pages->getPage(i), m_form, printing));
}

PageLayoutQt* LayoutedPagesQt::getPage(int index) const {
    if (index < 0 || index >= m_pages.size()) throw PaginatorException("LayoutedPagesQt::getPage. Index out of range.");
    return m_pages[index];
}

void LayoutedPagesQt::clear() {
    qDeleteAll(m_pages);
    m_pages.clear();
}

PageLayoutQt::Orientation Mappings::mapOrientation(PI::PageOrientation orientation) {
    return orientation == PI::LANDSCAPE ? PageLayoutQt::LANDSCAPE : PageLayoutQt::PORTRAIT;
}

Qt::AlignmentFlag Mappings::mapHorzAlignMent(PI::E_AlignStyle alignment) {
    // Only the horizontal bits are compared. Decimal alignment is drawn right-aligned, and
    // anything that is not centre, right or decimal gives left.
    switch (alignment & PI::ALIGN_HMASK) {
        case PI::ALIGN_HCENTER:
            return Qt::AlignCenter;
        case PI::ALIGN_RIGHT:
        case PI::ALIGN_DECIMAL:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

Qt::AlignmentFlag Mappings::mapVertAlignMent(PI::E_AlignStyle alignment) {
    switch (alignment & PI::ALIGN_VMASK) {
        case PI::ALIGN_BOTTOM:
            return Qt::AlignBottom;
        case PI::ALIGN_VCENTER:
            return Qt::AlignVCenter;
        default:
            return Qt::AlignTop;
    }
}

bool Mappings::copyItemTextRemoveUTF8Marker(const PrintableItem* item, QString& out) {
    const char* text = item ? item->getItemText() : nullptr;
    // A null item or a null text clears the output and reports false.
    if (!text) {
        out.clear();
        return false;
    }
    // The marker byte is skipped, so a text that is only the marker yields an empty string but
    // still reports true.
    if (static_cast<unsigned char>(text[0]) == 0xBF) {
        out = QString::fromUtf8(text + 1);
        return true;
    }
    out = Encoding::toQString(std::string_view(text, std::strlen(text)));
    return false;
}

void Mappings::setupBaseItemData(BaseItemData& data, const PrintableItem* item, bool black) {
    copyItemTextRemoveUTF8Marker(item, data.text);
    if (!item) return;
    const PI_Rect& r = item->getItemRect();
    // QRect built from two corners counts both corners as inside: left 0 and right 99 give a width
    // of 100.
    data.rect = QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
    const std::uint32_t color = item->getItemColor();
    // The colour is packed with red in the low byte: 0x00336699 gives red 0x99, green 0x66 and
    // blue 0x33. The top byte is ignored.
    data.color = black ? QColor(0, 0, 0) : QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont::Weight Mappings::mapWeight(int weightCode) {
    // Codes 1 and 3 give light, 7 gives bold, and 8 and 9 give black; every other code, including
    // 0, gives normal.
    switch (weightCode) {
        case 1:
        case 3:
            return QFont::Light;
        case 7:
            return QFont::Bold;
        case 8:
        case 9:
            return QFont::Black;
        default:
            return QFont::Normal;
    }
}

PrintableTextItemQt* Mappings::createQtTextItem(const PrintableFontItem* item, bool black) {
    BaseItemData data;
    setupBaseItemData(data, item, black);
    const PrintItemStyle& style = item->getItemStyle();
    const FontProperties font(Encoding::toQString(item->getFontFace()), item->getFontSize(), mapWeight(style.weight),
                              style.has(PrintItemStyle::ITALIC), style.has(PrintItemStyle::UNDERLINE));
    // The background uses the same byte order as the item colour. The no-background value gives
    // alpha 0, which TextItemProperties reports as having no background.
    const std::int32_t background = item->getBackgroundColor();
    const QColor backgroundColor(background & 0xFF, (background >> 8) & 0xFF, (background >> 16) & 0xFF,
                                 background == PrintableFontItem::kNoBackground ? 0 : 255);
    // Both alignments are taken from the same value and split by the masks. The padding is the
    // absolute align amount, so -30 and 30 both give 30.
    const TextItemProperties properties(mapHorzAlignMent(item->getAlignment()), mapVertAlignMent(item->getAlignment()),
                                        item->getRotation(), item->isConnectedToSensi(), backgroundColor,
                                        std::abs(item->getAlignAmount()), style.has(PrintItemStyle::SINGLE_LINE),
                                        style.has(PrintItemStyle::CLIPPED));
    return new PrintableTextItemQt(data, font, properties);
}

PrintableLineItemQt* Mappings::createQtLineItem(const PrintItemLine* item) {
    BaseItemData data;
    setupBaseItemData(data, item, false);
    return new PrintableLineItemQt(data, item->getLinesCount(), item->getLineHeight(), item->getYPadTop(),
                                   item->getYPadBottom());
}

PrintablePictureItemQt* Mappings::createQtPictureItem(const PrintableItem* item) {
    BaseItemData data;
    setupBaseItemData(data, item, false);
    // Any set style flag marks the picture as a vector graphic.
    return new PrintablePictureItemQt(data, item->getItemStyle().flags != 0);
}

PrintableHoverItemQt* Mappings::createQtHoverItem(const PrintItemMouseSensi* item) {
    BaseItemData data;
    setupBaseItemData(data, item, false);
    return new PrintableHoverItemQt(data, item);
}

PrintableTextEditItemQt* Mappings::createQtTextEditItem(const PrintItemEditable* item) {
    BaseItemData data;
    setupBaseItemData(data, item, false);
    return new PrintableTextEditItemQt(data, item);
}

}  // namespace PeQt
