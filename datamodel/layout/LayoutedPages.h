#pragma once
// The result of a print layout as a renderer reads it: a list of pages,
// each a list of printable items in drawing order, with rectangles scaled
// to units of 10 micrometres.

#include "datamodel/layout/SortableItem.h"
#include "datamodel/model/NDX.h"

#include <list>

class PrintItemEditable;
class PrintItemHighLight;

class PageLayout {
public:
    // Walks the items of one page (beginIteration, then getNextItem until
    // it answers null).
    struct ItemIterator {
        std::list<SortableItem>::const_iterator position;
        std::list<SortableItem>::const_iterator end;
    };

    class SpecialPageBehaviour {
    public:
        virtual ~SpecialPageBehaviour();
        virtual bool containsEmbeddedForm() const = 0;
    };

    virtual ~PageLayout();
    virtual int getItemCount() const = 0;
    virtual ItemIterator beginIteration() const = 0;
    virtual const LayoutItem* getNextItem(ItemIterator& iterator) const = 0;
    // The first click target or editable field whose rectangle holds the
    // point, edges included.
    virtual bool isMouseSensiField(const PI_Point& point, const PrintItemHighLight*& hit) const = 0;
    virtual PI::PageOrientation getOrientation() const = 0;
    virtual const SpecialPageBehaviour* getSpecialPageBehaviour() const = 0;
    // Made empty on purpose (an empty form file) and kept so.
    virtual bool isExplicitlyEmpty() const = 0;
    // The data-model table the page's editable fields write to.
    virtual const NDX& getEditBoxSource() const = 0;
    // The editable field after (forward) or before tabId in keyboard order,
    // wrapping around; null without any.
    virtual const PrintItemEditable* getNextEditableItem(unsigned tabId, bool forward) const = 0;
};

class LayoutedPages {
public:
    virtual ~LayoutedPages();
    virtual int getPageCount() const = 0;
    // Null outside 0 ... count - 1.
    virtual PageLayout* getPage(int index) = 0;
    // The document is an official form.
    virtual bool isForm() const = 0;
    virtual bool hasImage() const = 0;
};
