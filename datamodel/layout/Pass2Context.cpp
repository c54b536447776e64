/*
 * Fills pages from the chapters the first pass filed. pass2_processChapter takes each chapter's
 * items front first: control items go to pass2_processLayoutControlItem and printable items to
 * pass2_writePrintableItem2TargetPage, and the page breaks when a control item asks for it or an
 * item keeps coming back. A TargetPageMapping holds the state of the page being filled. Each page
 * is created on the first item after a break and gets its page layout, its header and a shift that
 * moves chapter positions below the header. An item that does not fit is split, carried whole
 * behind a zero-height placeholder, or cut; rests are filed back into the chapter by position.
 */
#include "datamodel/layout/Pass2Context.h"

#include "datamodel/interpreter/script/DMScriptElement.h"
#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/LayoutManager.h"
#include "datamodel/layout/PageLayoutImpl.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/layout/RunTimeDmiVars.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Rectangles may have top below bottom, so the lower edge is the larger y; for example top 500 and
// bottom 200 give 500.
int lowerEdge(const PI_Rect& r) { return std::max(r.top, r.bottom); }

}  // namespace

Pass2Context::~Pass2Context() = default;

bool Pass2Context::pass2_processChapter(Chapter* chapter) {
    // A chapter that is not printable produces no page; its items are dropped.
    if (!chapter->printable) {
        chapter->clear();
        return true;
    }
    TargetPageMapping mapping;
    PI_Rect lastRect{kLargest, kLargest, kLargest, kLargest};
    const LayoutItem* lastCarried = nullptr;
    int retries = 0;
    while (!chapter->items.empty()) {
        LayoutItem* item = chapter->items.front().item();
        chapter->items.pop_front();
        bool pageBreak = false;
        // A VSKIP that reaches the front is not a page control here; it takes the printable path
        // and is placed like a box.
        if (item->isLayoutControlItem() && item->getItemType() != LayoutItem::CONTROL_VSKIP) {
            pageBreak = pass2_processLayoutControlItem(item, mapping.headerHeight - mapping.pageStart, mapping.page);
        } else {
            // Taken before writing, because a placed item has been moved by the shift.
            const PI_Rect rect = item->getItemRect();
            const bool placed = pass2_writePrintableItem2TargetPage(mapping, item);
            if (placed)
                retries = 0;
            else
                pageBreak = item == lastCarried || retries > 100 || rect == lastRect;
            lastRect = rect;
            if (!mapping.rest.empty()) {
                // Rests and carried items go back in position order, so a carried item can come
                // round again before anything lower.
                for (SortableItemT<LayoutItem>& rest : mapping.rest) straigtInsert(chapter->items, rest);
                retries += 1;
                mapping.rest.clear();
            }
            // Only an item that was carried can come back.
            lastCarried = placed ? nullptr : item;
        }
        if (!pageBreak) continue;

        // Vertical space never opens a page: skips in front of the next
        // printable item go, and the new page starts below them.
        mapping.emptyPagesInARow = mapping.placed == 0 ? mapping.emptyPagesInARow + 1 : 0;
        // With no page, the next printable item creates one.
        mapping.page = nullptr;
        mapping.nextTop = TargetPageMapping::kNoTop;
        for (auto it = chapter->items.begin(); it != chapter->items.end();) {
            LayoutItem* next = it->item();
            if (!next->isLayoutControlItem()) {
                mapping.nextTop = next->getItemRect().top;
                break;
            }
            if (next->getItemType() == LayoutItem::CONTROL_VSKIP) {
                // The skip's height moves the next page's start down; the skip item is deleted
                // here and not placed.
                mapping.bottom += std::abs(next->getItemRect().bottom - next->getItemRect().top);
                delete next;
                it = chapter->items.erase(it);
                continue;
            }
            ++it;
        }
        retries = 0;
        // Only control items are left and nothing printable follows, so the chapter ends without
        // an empty page.
        if (mapping.nextTop == TargetPageMapping::kNoTop) {
            chapter->clear();
            break;
        }
    }
    return true;
}

void Pass2Context::pass2_createAndPrepareNewTargetPage(TargetPageMapping& mapping) {
    // A page layout name set by a PAGE_SETUP control item takes effect here, when the page is
    // created.
    setActivePass2PageSetup(m_pageLayoutName, &m_messagePrefix, true);
    auto* page = new PageLayoutImpl(m_orientation);
    page->setEditBoxSource(m_pageEditDataSource);
    m_layoutManager->addPage(page);
    m_noBounds = false;
    // An embedded form that arrived while no page was open applies to this page and lifts the
    // bounds check.
    if (m_pendingEmbeddedForm) {
        m_noBounds = true;
        page->setContainsEmbeddedForm(true);
    }
    m_pendingEmbeddedForm = false;

    // Read before bottom is reset: the lowest edge reached on the previous page, plus any skips,
    // becomes this page's start in chapter positions.
    mapping.pageStart = mapping.bottom;
    mapping.page = page;
    mapping.headerHeight = pass2_processHeader(page, mapping.headerTop);
    // On a continued page the start is taken up by the header's top. For example, bottom 12000,
    // headerTop 500 and headerHeight 1500 give pageStart 11500 and a shift of -10000, so chapter y
    // 12000 lands at page y 2000.
    if (mapping.pageStart != 0) mapping.pageStart -= mapping.headerTop;
    mapping.keepMode = false;
    mapping.keepBottom = 0;
    mapping.bottom = 0;
    mapping.placed = 0;
    // The room below the header; pass2_writePrintableItem2TargetPage compares item heights with
    // it.
    mapping.freeHeight = getMaxAllowedBottomPos() - mapping.headerTop - mapping.headerHeight;
}

int Pass2Context::pass2_processHeader(PageLayoutImpl* page, int& headerTop) {
    DMIVariable* variables = m_root ? m_root->getVar() : nullptr;
    // The header reads the page variable, so it is set to the page count first; without root
    // variables, or when the set fails, there is no header and its height is 0.
    if (!variables || !variables->modify(getRunTimeDmiVars().page, DataType(m_layoutManager->getPageCount())))
        return 0;
    const int height = pass1_processHeader(headerTop);
    pass2_writeHeader2TargetPage(page);
    return height;
}

bool Pass2Context::pass2_writeHeader2TargetPage(PageLayoutImpl* page) {
    for (SortableItemT<LayoutItem>& entry : m_headerChapter.items) {
        // Control items from the header run are only deleted; the header's page has no breaks or
        // skips.
        if (entry.item()->isLayoutControlItem())
            delete entry.item();
        else
            addToPage(page, entry.item());
    }
    m_headerChapter.items.clear();
    m_headerChapter.splits.clear();
    return true;
}

bool Pass2Context::pass2_itemFitsOnPage(const LayoutItem* item, int shift) const {
    if (isForm() || m_noBounds) return true;
    // Computed in long long, because rectangles start at INT_MAX and a shift added to them would
    // overflow int.
    return static_cast<long long>(shift) + lowerEdge(item->getItemRect()) <= getMaxAllowedBottomPos();
}

void Pass2Context::addToPage(PageLayoutImpl* page, LayoutItem* item) {
    if (item->getItemType() == LayoutItem::ITEM_TEXT) {
        auto* box = static_cast<PrintItemTextBox*>(item);
        // A text box's click area gets the box's placed vertical extent but keeps its own width;
        // it is added before the box.
        if (PrintItemMouseSensi* area = box->takeSensi()) {
            const PI_Rect& placed = box->getItemRect();
            const PI_Rect& wide = area->getItemRect();
            area->setItemRect(wide.left, placed.top, wide.right, placed.bottom);
            page->addItem(area);
        }
    }
    page->addItem(item);
}

void Pass2Context::placeCut(TargetPageMapping& mapping, LayoutItem* item, int shift) {
    PrintableItem* printable = item->asPrintable();
    if (printable) {
        PI_Rect rect = item->getItemRect();
        // The page's lower limit in chapter positions. For example, max bottom 27000 and shift
        // 1500 give 25500, so a box from 1000 to 40000 is clipped to 1000..25500 and ends at 27000
        // on the page.
        const int lower = getMaxAllowedBottomPos() - shift;
        if (rect.bottom >= rect.top)
            rect.bottom = std::max(rect.top, std::min(rect.bottom, lower));
        else
            rect.top = std::max(rect.bottom, std::min(rect.top, lower));
        printable->setItemRect(rect);
        setScriptErrorMsg(w1252("Ein Druckelement ist höher als eine Seite und wurde abgeschnitten."));
    }
    // Tracked in chapter positions, before the move.
    if (!mapping.keepMode) mapping.bottom = std::max(mapping.bottom, lowerEdge(item->getItemRect()));
    item->moveItem(shift);
    addToPage(mapping.page, item);
    ++mapping.placed;
}

bool Pass2Context::pass2_writePrintableItem2TargetPage(TargetPageMapping& mapping, LayoutItem* item) {
    if (!mapping.page) {
        pass2_createAndPrepareNewTargetPage(mapping);
        // A continued chapter does not start above the top margin.
        if (mapping.pageStart != 0 && mapping.nextTop != TargetPageMapping::kNoTop &&
            static_cast<long long>(mapping.nextTop) - mapping.pageStart - m_marginTop < 0)
            mapping.pageStart = mapping.nextTop - m_marginTop;
    }
    const int shift = mapping.headerHeight - mapping.pageStart;
    const PI_Rect& rect = item->getItemRect();
    if (pass2_itemFitsOnPage(item, shift)) {
        if (!mapping.keepMode) mapping.bottom = std::max({mapping.bottom, rect.top, rect.bottom});
        item->moveItem(shift);
        addToPage(mapping.page, item);
        ++mapping.placed;
        return true;
    }

    const int available = getMaxAllowedBottomPos() - rect.top - shift;
    // A normal split first; rest is the part for the next page, and item keeps the part that fits.
    LayoutItem* rest = item->split(available, m_device, false);
    // An item that would leave most of the page empty is split by force.
    if (!rest && available > mapping.freeHeight * 9 / 10) rest = item->split(available, m_device, true);
    // What fits on no page is cut there rather than carried on without end;
    // so is an item that still finds nothing placed before it after pages
    // were broken for it.
    if (!rest && mapping.placed == 0 &&
        (std::abs(rect.bottom - rect.top) > mapping.freeHeight || mapping.emptyPagesInARow >= 2)) {
        placeCut(mapping, item, shift);
        return true;
    }

    const LayoutItem* part = item;
    if (rest) {
        // Split: the first part is placed below and the rest is carried.
        mapping.rest.emplace_back(rest);
    } else {
        mapping.rest.emplace_back(item);
        const int top = std::min(rect.top, rect.bottom);
        // Not split: the whole item is carried, and a zero-height placeholder at its top, with the
        // item's break behaviour, decides where the next page starts.
        m_placeholder.setItemRect(rect.left, top, rect.right, top);
        m_placeholder.setBreakBehaviour(item->getBreakBehaviour());
        part = &m_placeholder;
    }
    const PI_Rect& partRect = part->getItemRect();
    const int lower = lowerEdge(partRect);
    // Once on, keep mode stays on until the next page. The next page then starts at the highest
    // lower edge among the broken items, so columns broken side by side continue together.
    if (part->getBreakBehaviour() == PI::BREAK_KEEP_COLUMNS || mapping.keepMode) {
        mapping.keepMode = true;
        mapping.keepBottom = mapping.keepBottom == 0 ? lower : std::min(mapping.keepBottom, lower);
        mapping.bottom = mapping.keepBottom;
    } else {
        mapping.keepMode = false;
        mapping.bottom = std::max(mapping.bottom, lower);
    }
    if (!mapping.keepMode) mapping.bottom = std::max({mapping.bottom, partRect.top, partRect.bottom});
    // The item itself was carried, so nothing was placed.
    if (!rest) return false;
    item->moveItem(shift);
    addToPage(mapping.page, item);
    ++mapping.placed;
    return true;
}

bool Pass2Context::pass2_processLayoutControlItem(const LayoutItem* item, int shift, PageLayoutImpl* page) {
    // The item is deleted on every return.
    const std::unique_ptr<const LayoutItem> owned(item);
    switch (item->getItemType()) {
        case LayoutItem::CONTROL_SPLIT: {
            const auto* split = static_cast<const SplitLayoutControlItem*>(item);
            // The split leaves the list first, so isLastSplitOnPage sees only the splits after it.
            auto& splits = (m_headerMode ? m_headerChapter : *m_currentChapter).splits;
            splits.remove_if([split](const SortableItemT<SplitLayoutControlItem>& entry) {
                return entry.item() == split;
            });
            const int position = split->getSplitPos();
            // Breaks only when the split lies in the split area, no later split still fits on this
            // page, and the chapter reaches below the page.
            return isInsideSplitArea(position, shift) && isLastSplitOnPage(position, shift) &&
                   static_cast<long long>(shift) + m_currentChapter->bottom > getMaxAllowedBottomPos();
        }
        case LayoutItem::CONTROL_NEED: {
            const auto* need = static_cast<const NeedLayoutControlItem*>(item);
            // For example, a need at y 20000 for 3000 with shift -1000 asks for 22000; the page
            // breaks when this exceeds the allowed bottom.
            return static_cast<long long>(need->getNeedAmount()) + need->getNeedYPos() + shift >
                   getMaxAllowedBottomPos();
        }
        case LayoutItem::CONTROL_EMBEDDED_FORM:
            m_noBounds = true;
            if (page)
                page->setContainsEmbeddedForm(true);
            else
                m_pendingEmbeddedForm = true;
            return false;
        case LayoutItem::CONTROL_ORIENTATION:
            m_orientation = static_cast<const OrientationLayoutControlItem*>(item)->getOrientation();
            // Pages created later take m_orientation as well.
            if (page) page->setOrientation(m_orientation);
            return false;
        case LayoutItem::CONTROL_PAGE_SETUP:
            m_pageLayoutName = static_cast<const PageSetupLayoutControlItem*>(item)->getPageSetupName();
            return false;
        default:
            return false;
    }
}

bool Pass2Context::isInsideSplitArea(int splitPos, int shift) const {
    // The split area is the lowest m_splitPercentage percent of the print height. For example, 30
    // percent of 27000 starts it at 18900, so a split at shifted 20000 lies inside. The product is
    // in long long because the print height may be INT_MAX.
    return static_cast<long long>(100 - m_splitPercentage) * m_printHeight / 100 <
           static_cast<long long>(splitPos) + shift;
}

bool Pass2Context::isLastSplitOnPage(int, int shift) const {
    const auto& splits = (m_headerMode ? m_headerChapter : *m_currentChapter).splits;
    if (splits.empty()) return true;
    // The first split still in the list; when it falls at or below the page's end once shifted, no
    // later split can break this page.
    return static_cast<long long>(splits.front().item()->getSplitPos()) + shift >= getMaxAllowedBottomPos();
}
