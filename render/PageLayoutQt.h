#pragma once
// Laid-out pages as Qt descriptions: each page of the print layout becomes
// a PageLayoutQt of Qt printable items, made by the conversion rules of
// Mappings. Items that point into the layout's pages (click targets,
// editable fields) are valid only while those pages live.

#include "datamodel/layout/PrintInterfaceTypes.h"
#include "datamodel/model/NDX.h"
#include "render/PrintableItemsQt.h"

#include <QList>
#include <QString>

class LayoutedPages;
class PageLayout;
class PrintItemEditable;
class PrintItemLine;
class PrintItemMouseSensi;
class PrintableFontItem;
class PrintableItem;

namespace PeQt {

class PageLayoutQt {
public:
    enum Orientation : int { LANDSCAPE = 0, PORTRAIT = 1 };

    // Reads the page: its orientation, flags and items; text of a form laid
    // out for printing is black.
    PageLayoutQt(PageLayout* page, bool form, bool printing);
    virtual ~PageLayoutQt();
    PageLayoutQt(const PageLayoutQt&) = delete;
    PageLayoutQt& operator=(const PageLayoutQt&) = delete;

    virtual int getItemCount() const { return m_items.size(); }
    virtual Orientation getOrientation() const { return m_orientation; }
    virtual bool isExplicitlyEmpty() const { return m_explicitlyEmpty; }
    virtual const NDX& getEditBoxSource() const { return m_editBoxSource; }
    const QList<IPrintableItemQt*>& getItemList() const { return m_items; }
    bool containsEmbeddedForm() const { return m_containsEmbeddedForm; }
    bool isForm() const { return m_form; }
    bool isPrinting() const { return m_printing; }

    void clear();

private:
    void createItemList(PageLayout* page);

    Orientation m_orientation = PORTRAIT;
    bool m_explicitlyEmpty = false;
    bool m_form;
    bool m_printing;
    NDX m_editBoxSource;
    bool m_containsEmbeddedForm = false;
    QList<IPrintableItemQt*> m_items;
};

class LayoutedPagesQt {
public:
    LayoutedPagesQt() = default;
    virtual ~LayoutedPagesQt();
    LayoutedPagesQt(const LayoutedPagesQt&) = delete;
    LayoutedPagesQt& operator=(const LayoutedPagesQt&) = delete;

    // Null empties the list; otherwise appends one Qt page per page.
    void setLayoutedPages(LayoutedPages* pages, bool printing);
    virtual int getPageCount() const { return m_pages.size(); }
    // Throws PaginatorException outside 0 ... count - 1.
    virtual PageLayoutQt* getPage(int index) const;
    virtual bool isForm() const { return m_form; }
    void clear();

private:
    QList<PageLayoutQt*> m_pages;
    bool m_form = false;
};

// The rules that turn layout items into Qt descriptions.
class Mappings {
public:
    static PageLayoutQt::Orientation mapOrientation(PI::PageOrientation orientation);
    static Qt::AlignmentFlag mapHorzAlignMent(PI::E_AlignStyle alignment);
    static Qt::AlignmentFlag mapVertAlignMent(PI::E_AlignStyle alignment);
    // A text whose first byte is 0xBF is UTF-8 from its second byte (true);
    // any other goes through the Windows-1252 conversion.
    static bool copyItemTextRemoveUTF8Marker(const PrintableItem* item, QString& out);
    static void setupBaseItemData(BaseItemData& data, const PrintableItem* item, bool black);
    static QFont::Weight mapWeight(int weightCode);
    // New items; the caller owns them.
    static PrintableTextItemQt* createQtTextItem(const PrintableFontItem* item, bool black);
    static PrintableLineItemQt* createQtLineItem(const PrintItemLine* item);
    static PrintablePictureItemQt* createQtPictureItem(const PrintableItem* item);
    static PrintableHoverItemQt* createQtHoverItem(const PrintItemMouseSensi* item);
    static PrintableTextEditItemQt* createQtTextEditItem(const PrintItemEditable* item);
};

}  // namespace PeQt
