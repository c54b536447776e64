#pragma once
// The second pass of a layout run: each chapter starts on a new page; its
// items are taken in the order of their positions; every page gets its page
// layout, its header and as many items as fit; what does not fit is split
// at the page's end or carried to the next page; control items break pages,
// change orientation and page layout, and keep content together.

#include "datamodel/layout/Pass1Context.h"

#include <list>
#include <string>

class PageLayoutImpl;

class Pass2Context : public Pass1Context {
public:
    // The page being filled while one chapter is processed. Chapter
    // positions move onto the page by the shift header height - page start.
    struct TargetPageMapping {
        static constexpr int kNoTop = INT_MIN;

        int pageStart = 0;
        int headerTop = 0;
        int headerHeight = 0;
        int freeHeight = 0;
        // The lowest placed edge, in chapter positions.
        int bottom = 0;
        int keepBottom = 0;
        bool keepMode = false;
        PageLayoutImpl* page = nullptr;
        // Split-off rests and carried items, to be filed back.
        std::list<SortableItemT<LayoutItem>> rest;
        int nextTop = kNoTop;
        // Items placed on the page so far.
        int placed = 0;
        // Pages broken in a row before anything was placed on them.
        int emptyPagesInARow = 0;
    };

    using Pass1Context::Pass1Context;
    ~Pass2Context() override;

    bool pass2_processChapter(Chapter* chapter) override;
    // True when the item or its first part was placed.
    bool pass2_writePrintableItem2TargetPage(TargetPageMapping& mapping, LayoutItem* item);
    void pass2_createAndPrepareNewTargetPage(TargetPageMapping& mapping);
    int pass2_processHeader(PageLayoutImpl* page, int& headerTop);
    bool pass2_writeHeader2TargetPage(PageLayoutImpl* page);
    bool pass2_itemFitsOnPage(const LayoutItem* item, int shift) const;
    // Deletes the item; true: start a new page before the next item.
    bool pass2_processLayoutControlItem(const LayoutItem* item, int shift, PageLayoutImpl* page);
    bool isInsideSplitArea(int splitPos, int shift) const;
    bool isLastSplitOnPage(int splitPos, int shift) const;

private:
    // Puts a printable item on the page, with the click area of a box.
    static void addToPage(PageLayoutImpl* page, LayoutItem* item);
    // An item that fits on no page: cut at the page's lower edge and placed.
    void placeCut(TargetPageMapping& mapping, LayoutItem* item, int shift);

    std::string m_pageLayoutName;
    std::string m_messagePrefix;
    PrintableDummyItem m_placeholder;
};

// The context a print manager creates for one run.
class MultiPassContext final : public Pass2Context {
public:
    using Pass2Context::Pass2Context;
};
