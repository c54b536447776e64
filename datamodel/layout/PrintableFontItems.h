#pragma once
// Items that carry a font: the font description the layout pass keeps on
// its font stack, and the text boxes and pictures that print elements make
// from it. Font sizes are tenths of a point.

#include "datamodel/layout/LayoutItem.h"

#include <cstdint>
#include <memory>
#include <string>

class PrintItemMouseSensi;

class PrintableFontItem : public PrintableItem {
public:
    static constexpr std::int32_t kNoBackground = -1;

    const PrintableFontItem* asFontItem() const override { return this; }
    virtual short getFontSize() const = 0;
    virtual const char* getFontFace() const = 0;
    virtual PI::E_AlignStyle getAlignment() const = 0;
    virtual unsigned short getRotation() const = 0;
    virtual bool isConnectedToSensi() const { return false; }
    // The horizontal inset of the text, or the decimal-comma offset of a
    // decimally aligned box.
    virtual short getAlignAmount() const { return 0; }
    virtual short getDecimalWidth() const { return 0; }

    std::int32_t getFontId() const { return m_fontId; }
    void setFontId(std::int32_t id) { m_fontId = id; }
    // Red in the low byte, then green, then blue; -1 for none.
    std::int32_t getBackgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::int32_t color) { m_backgroundColor = color; }
    // A background colour that counts for the drawing order.
    bool hasBackground() const {
        return m_backgroundColor != kNoBackground && !m_style.has(PrintItemStyle::NO_BACKGROUND);
    }

protected:
    PrintableFontItem() = default;
    PrintableFontItem(const PrintableFontItem&) = default;
    PrintableFontItem& operator=(const PrintableFontItem&) = default;

    std::int32_t m_fontId = 0;
    std::int32_t m_backgroundColor = kNoBackground;
};

// A font description: face, size, alignment and rotation, with style and
// colour of the base. Its item text is the face.
class PrintableFontItemImpl : public PrintableFontItem {
public:
    PrintableFontItemImpl() = default;
    PrintableFontItemImpl(const PrintableFontItemImpl&) = default;
    PrintableFontItemImpl& operator=(const PrintableFontItemImpl&) = default;

    int getItemType() const override { return ITEM_NOT_PRINTABLE; }
    const char* getItemText() const override { return m_face.c_str(); }
    short getFontSize() const override { return m_size; }
    const char* getFontFace() const override { return m_face.c_str(); }
    PI::E_AlignStyle getAlignment() const override { return m_alignment; }
    unsigned short getRotation() const override { return m_rotation; }
    short getAlignAmount() const override { return m_alignAmount; }
    short getDecimalWidth() const override { return m_decimalWidth; }
    // The base, then the align amount.
    void scaleItemRect(double f) override;

    void setFontFace(const std::string& face) { m_face = face; }
    void setFontSize(short size) { m_size = size; }
    void setAlignment(PI::E_AlignStyle alignment) { m_alignment = alignment; }
    void setAlignAmount(short amount) { m_alignAmount = amount; }
    void setDecimalWidth(short width) { m_decimalWidth = width; }
    void setRotation(unsigned short degrees) { m_rotation = degrees; }
    // Face, size, style, colour, alignment and the rest of the description
    // of another font; the rectangle stays.
    void copyFont(const PrintableFontItemImpl& other);

protected:
    std::string m_face;
    short m_size = 0;
    PI::E_AlignStyle m_alignment = PI::ALIGN_LEFT;
    short m_alignAmount = 0;
    short m_decimalWidth = 0;
    unsigned short m_rotation = 0;
};

class PrintableTextItemImpl : public PrintableFontItemImpl {
public:
    const char* getItemText() const override { return m_text.c_str(); }
    const std::string& text() const { return m_text; }
    void setItemText(const std::string& text) { m_text = text; }
    // length -1 takes the whole C string.
    void setItemText(const char* text, int length = -1);

protected:
    std::string m_text;
};

// A text box: the text items of the page. Boxes with a break behaviour
// other than 0 may be split across pages. A box that jumps somewhere when
// clicked carries its click area until it is put on a page, so that the
// area goes with the box, and each part of a split box gets its own.
class PrintItemTextBox : public PrintableTextItemImpl {
public:
    explicit PrintItemTextBox(int breakBehaviour = PI::BREAK_NEVER);
    ~PrintItemTextBox() override;

    int getItemType() const override { return ITEM_TEXT; }
    bool isPrintableOnPaper() const override { return true; }
    bool isConnectedToSensi() const override { return m_sensiLink != 0; }
    // 0 for a single-line box, else the break behaviour.
    int getBreakBehaviour() const override;
    // Keeps what the device lets stay in `height` (a negative height counts
    // lines) and answers the rest as a new box below it; null when the box
    // may not or cannot be split. force sets the break behaviour to 1.
    LayoutItem* split(int height, const IRenderingDevice* device, bool force) override;
    // A copy, with a copy of the click area the box still carries.
    virtual PrintItemTextBox* clone() const { return new PrintItemTextBox(*this); }

    // Takes the click area and links both to each other.
    void attachSensi(PrintItemMouseSensi* area);
    // The click area, handed over to the caller; the box stays linked.
    PrintItemMouseSensi* takeSensi();
    const PrintItemMouseSensi* sensi() const { return m_sensi.get(); }

protected:
    PrintItemTextBox(const PrintItemTextBox& other);

    std::int32_t m_sensiLink = 0;
    std::int32_t m_breakBehaviour;
    std::unique_ptr<PrintItemMouseSensi> m_sensi;
};

// A picture; its text is the picture's file name, a style flag marks a
// vector graphic.
class PrintItemPicture : public PrintableTextItemImpl {
public:
    int getItemType() const override { return ITEM_PICTURE; }
    bool isPrintableOnPaper() const override { return true; }
    bool isVectorGraphic() const { return m_style.flags != 0; }
};
