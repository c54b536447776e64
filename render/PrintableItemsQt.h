#pragma once
// Qt descriptions of the printable items of a laid-out page: rectangles in
// units of 10 micrometres as QRect, colours as QColor, texts as QString and
// fonts as Qt font properties. The page scene builds its graphics items
// from them, and the rendering device measures text with them.

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QRect>
#include <QString>

class PrintItemEditable;
class PrintItemMouseSensi;
class QObject;
class QTextDocument;

namespace PeQt {

struct BaseItemData {
    QRect rect;
    QString text;
    QColor color;
};

class IPrintableItemQt {
public:
    enum ItemType { TEXT = 0, LINE = 1, PICTURE = 2, HOVER = 3, TEXT_EDIT = 4, CHECK_BOX = 5 };

    virtual ~IPrintableItemQt();
    virtual const QRect& getItemRect() const = 0;
    virtual int getItemType() const = 0;
    virtual const QColor& getItemColor() const = 0;
};

class PrintableItemQt : public IPrintableItemQt {
public:
    explicit PrintableItemQt(const BaseItemData& data) : m_rect(data.rect), m_color(data.color) {}
    const QRect& getItemRect() const override { return m_rect; }
    const QColor& getItemColor() const override { return m_color; }

private:
    QRect m_rect;
    QColor m_color;
};

class FontProperties {
public:
    // The size in tenths of a point, as the layout item has it.
    FontProperties(const QString& name, int size, QFont::Weight weight, bool italic, bool underlined)
        : m_name(name), m_size(size), m_weight(weight), m_italic(italic), m_underlined(underlined) {}

    const QString& getFontName() const { return m_name; }
    int getPointSize() const { return m_size; }
    QFont::Weight getWeight() const { return m_weight; }
    bool isItalic() const { return m_italic; }
    bool isUnderlined() const { return m_underlined; }
    // One pixel is 10 micrometres: the pixel size is the size in tenths of
    // a point times 3.5277... scaled by 72 / 96; upright text is spaced
    // 105 per cent.
    QFont font() const;
    QFontMetricsF fontMetrics() const { return QFontMetricsF(font()); }

private:
    QString m_name;
    int m_size;
    QFont::Weight m_weight;
    bool m_italic;
    bool m_underlined;
};

class TextItemProperties {
public:
    TextItemProperties(Qt::AlignmentFlag horizontal, Qt::AlignmentFlag vertical, int rotation, bool sensiHyperlink,
                       const QColor& background, int horizontalPadding, bool singleLine, bool clipped)
        : m_horizontal(horizontal),
          m_vertical(vertical),
          m_rotation(rotation),
          m_sensiHyperlink(sensiHyperlink),
          m_background(background),
          m_horizontalPadding(horizontalPadding),
          m_singleLine(singleLine),
          m_clipped(clipped) {}

    Qt::AlignmentFlag getHorizontalAlignment() const { return m_horizontal; }
    Qt::AlignmentFlag getVerticalAlignment() const { return m_vertical; }
    int getRotation() const { return m_rotation; }
    // The text belongs to a click target.
    bool isSensiHyperlink() const { return m_sensiHyperlink; }
    const QColor& getItemBackgroundColor() const { return m_background; }
    bool hasItemBackgroundColor() const { return m_background.alpha() > 0; }
    int getHorizontalPadding() const { return m_horizontalPadding; }
    bool isSingleLine() const { return m_singleLine; }
    bool isClipped() const { return m_clipped; }

private:
    Qt::AlignmentFlag m_horizontal;
    Qt::AlignmentFlag m_vertical;
    int m_rotation;
    bool m_sensiHyperlink;
    QColor m_background;
    int m_horizontalPadding;
    bool m_singleLine;
    bool m_clipped;
};

class PrintableTextItemQt : public PrintableItemQt {
public:
    PrintableTextItemQt(const BaseItemData& data, const FontProperties& font, const TextItemProperties& properties)
        : PrintableItemQt(data), m_text(data.text), m_font(font), m_properties(properties) {}

    int getItemType() const override { return TEXT; }
    virtual const QString& getItemText() const { return m_text; }
    void setItemText(const QString& text) { m_text = text; }
    const FontProperties& getFontProperties() const { return m_font; }
    const TextItemProperties& getTextItemProperties() const { return m_properties; }
    // A new document (the caller owns it) holding the text, or the item's
    // text when it is empty, in the given font (the item's for a default
    // QFont), aligned as the item, without margins.
    QTextDocument* textDocument(const QFont& font, bool noWrap, const QString& text, bool withColour,
                                QObject* parent) const;
    // Fills an existing document the same way (its content replaced).
    void fillDocument(QTextDocument& document, const QFont& font, bool noWrap, const QString& text,
                      bool withColour) const;

private:
    QString m_text;
    FontProperties m_font;
    TextItemProperties m_properties;
};

class PrintableLineItemQt : public PrintableItemQt {
public:
    PrintableLineItemQt(const BaseItemData& data, int linesCount, int lineHeight, int topPadding, int bottomPadding)
        : PrintableItemQt(data),
          m_linesCount(linesCount),
          m_lineHeight(lineHeight),
          m_topPadding(topPadding),
          m_bottomPadding(bottomPadding) {}

    int getItemType() const override { return LINE; }
    int getLinesCount() const { return m_linesCount; }
    int getLineHeight() const { return m_lineHeight; }
    int getTopPadding() const { return m_topPadding; }
    int getBottomPadding() const { return m_bottomPadding; }

private:
    int m_linesCount;
    int m_lineHeight;
    int m_topPadding;
    int m_bottomPadding;
};

class PrintablePictureItemQt : public PrintableItemQt {
public:
    // The file name is the text in lower case; a vector graphic named as a
    // metafile ("amf", "emf", "wmf") is its SVG twin beside the forms.
    PrintablePictureItemQt(const BaseItemData& data, bool vectorGraphic);

    int getItemType() const override { return PICTURE; }
    QString getFileName() const { return m_fileName; }
    bool isVectorGraphic() const { return m_vectorGraphic; }

private:
    QString m_fileName;
    bool m_vectorGraphic;
};

// A click target; points into the print layout's page.
class PrintableHoverItemQt : public PrintableItemQt {
public:
    PrintableHoverItemQt(const BaseItemData& data, const PrintItemMouseSensi* target)
        : PrintableItemQt(data), m_target(target) {}

    int getItemType() const override { return HOVER; }
    const PrintItemMouseSensi* getNavigationTarget() const { return m_target; }

private:
    const PrintItemMouseSensi* m_target;
};

// An editable field; points into the print layout's page.
class PrintableTextEditItemQt : public PrintableItemQt {
public:
    PrintableTextEditItemQt(const BaseItemData& data, const PrintItemEditable* item);

    int getItemType() const override;
    const PrintItemEditable* getItem() const { return m_item; }

private:
    const PrintItemEditable* m_item;
};

}  // namespace PeQt
