#pragma once
// A horizontal line across the item's rectangle, single or double, with
// space above and below it inside the rectangle. It keeps the font of its
// line so that a renderer can place it like text.

#include "datamodel/layout/PrintableFontItems.h"

#include <string>

class PrintItemLine : public PrintableItem {
public:
    int getItemType() const override { return ITEM_LINE; }
    bool isPrintableOnPaper() const override { return true; }
    virtual int getLinesCount() const = 0;
    // The thickness of one line.
    virtual int getLineHeight() const = 0;
    virtual int getYPadTop() const = 0;
    virtual int getYPadBottom() const = 0;
    virtual const PrintableFontItemImpl* getFontItem() const = 0;
};

class PrintItemLineImpl : public PrintItemLine {
public:
    PrintItemLineImpl(int linesCount, int lineHeight, int padTop, int padBottom)
        : m_linesCount(linesCount), m_lineHeight(lineHeight), m_padTop(padTop), m_padBottom(padBottom) {}

    int getLinesCount() const override { return m_linesCount; }
    int getLineHeight() const override { return m_lineHeight; }
    int getYPadTop() const override { return m_padTop; }
    int getYPadBottom() const override { return m_padBottom; }
    const PrintableFontItemImpl* getFontItem() const override { return &m_font; }
    PrintableFontItemImpl& fontItem() { return m_font; }
    // "----- LINE -----", "===== LINE =====", ...
    const char* getItemText() const override;
    // The base, the thickness and both paddings, then the font.
    void scaleItemRect(double f) override;

private:
    int m_linesCount;
    int m_lineHeight;
    int m_padTop;
    int m_padBottom;
    PrintableFontItemImpl m_font;
    mutable std::string m_text;
};
