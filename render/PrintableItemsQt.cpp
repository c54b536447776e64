/*
 * Builds Qt fonts and text documents from the item descriptions, and resolves picture file names.
 * A text item lays out its text in a QTextDocument holding one block. The block takes its
 * alignment, font and optional colour from the item, and all its margins are zero so the text sits
 * at the document's edge.
 */
#include "render/PrintableItemsQt.h"

#include "datamodel/layout/HighLightItems.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace PeQt {

IPrintableItemQt::~IPrintableItemQt() = default;

QFont FontProperties::font() const {
    QFont font(m_name, -1, -1, false);
    // For a size of 100 tenths of a point: 100 × 3.5277... = 352.78, and times 72 / 96 that is
    // 264.58, truncated to 264 pixels.
    font.setPixelSize(static_cast<int>(m_size * 3.5277777777777777 * 72 / 96));
    if (!m_italic) font.setLetterSpacing(QFont::PercentageSpacing, 105);
    font.setWeight(m_weight);
    font.setStyle(m_italic ? QFont::StyleItalic : QFont::StyleNormal);
    font.setUnderline(m_underlined);
    return font;
}

QTextDocument* PrintableTextItemQt::textDocument(const QFont& font, bool noWrap, const QString& text, bool withColour,
                                                 QObject* parent) const {
    auto* document = new QTextDocument(parent);
    fillDocument(*document, font, noWrap, text, withColour);
    return document;
}

void PrintableTextItemQt::fillDocument(QTextDocument& document, const QFont& font, bool noWrap, const QString& text,
                                       bool withColour) const {
    // Clearing first means a reused document holds only this text afterwards.
    document.clear();
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(noWrap ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setDocumentMargin(0);
    // A text width of -1 leaves the document without a width limit, so the wrap mode only matters
    // once a caller sets a width.
    document.setTextWidth(-1);
    QTextCharFormat character;
    character.setFont(font == QFont() ? m_font.font() : font);
    if (withColour) character.setForeground(QBrush(getItemColor(), Qt::SolidPattern));
    QTextBlockFormat block;
    block.setAlignment(m_properties.getHorizontalAlignment() | m_properties.getVerticalAlignment());
    block.setTopMargin(0);
    block.setBottomMargin(0);
    block.setLeftMargin(0);
    block.setRightMargin(0);
    QTextCursor cursor(&document);
    cursor.setBlockFormat(block);
    cursor.setBlockCharFormat(character);
    // The format is also passed to insertText so that the inserted text itself carries the font
    // and colour.
    cursor.insertText(text.isEmpty() ? m_text : text, character);
}

PrintablePictureItemQt::PrintablePictureItemQt(const BaseItemData& data, bool vectorGraphic)
    : PrintableItemQt(data), m_fileName(data.text.toLower()), m_vectorGraphic(vectorGraphic) {
    // Raster picture names stay as given, in lower case.
    if (!vectorGraphic) return;
    const DMFileName name(Encoding::fromQString(m_fileName));
    if (name.m_extension == "amf" || name.m_extension == "emf" || name.m_extension == "wmf")
        m_fileName = Encoding::toQString(name.m_fileName) + ".svg";
}

PrintableTextEditItemQt::PrintableTextEditItemQt(const BaseItemData& data, const PrintItemEditable* item)
    : PrintableItemQt(data), m_item(item) {}

// Without a layout item, the field counts as a text edit.
int PrintableTextEditItemQt::getItemType() const { return m_item && m_item->isCheckBox() ? CHECK_BOX : TEXT_EDIT; }

}  // namespace PeQt
