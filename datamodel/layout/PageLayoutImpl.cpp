/*
 * A page keeps its items as SortableItem entries that it owns, and addItem keeps only printable
 * ones. Once filling is done, sortAndScaleItems puts the items in drawing order. Readers then walk
 * them with beginIteration and getNextItem, hit-test them with isMouseSensiField, and step between
 * editable fields by tab id with getNextEditableItem.
 */
#include "datamodel/layout/PageLayoutImpl.h"

#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/PrintableFontItems.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

PageLayout::SpecialPageBehaviour::~SpecialPageBehaviour() = default;

PageLayout::~PageLayout() = default;

LayoutedPages::~LayoutedPages() = default;

PageLayoutImpl::PageLayoutImpl(PI::PageOrientation orientation) : m_orientation(orientation) {}

PageLayoutImpl::~PageLayoutImpl() = default;

PageLayoutImpl* PageLayoutImpl::createExplicitlyEmptyPage() {
    // The caller owns the returned page; LayoutManager::addEmptyPage passes it straight to
    // addPage.
    auto* page = new PageLayoutImpl(PI::PORTRAIT);
    page->m_explicitlyEmpty = true;
    return page;
}

const LayoutItem* PageLayoutImpl::getNextItem(ItemIterator& iterator) const {
    // An iterator at its end answers null without moving, so repeated calls keep answering null.
    if (iterator.position == iterator.end) return nullptr;
    const LayoutItem* item = iterator.position->item();
    ++iterator.position;
    return item;
}

void PageLayoutImpl::addItem(const LayoutItem* item) {
    if (!item) return;
    // The page takes ownership of an item handed in as const, hence the cast; a non-printable item
    // is deleted at once.
    auto* owned = const_cast<LayoutItem*>(item);
    if (!owned->asPrintable()) {
        delete owned;
        return;
    }
    m_items.emplace_back(owned);
}

bool PageLayoutImpl::isMouseSensiField(const PI_Point& point, const PrintItemHighLight*& hit) const {
    hit = nullptr;
    for (const SortableItem& entry : m_items) {
        const int type = entry.item()->getItemType();
        if (type != LayoutItem::ITEM_MOUSE_SENSI && type != LayoutItem::ITEM_EDITABLE) continue;
        // The type check comes first; the cast then guards against an item whose type code does
        // not match its class.
        const auto* area = dynamic_cast<const PrintItemHighLight*>(entry.item());
        if (!area) continue;
        const PI_Rect& r = area->getItemRect();
        // Taking min and max lets a rectangle with swapped edges still hit, and the edges count as
        // inside. The first match in list order wins, which after sorting is the earliest item in
        // drawing order.
        const bool inX = point.x >= std::min(r.left, r.right) && point.x <= std::max(r.left, r.right);
        const bool inY = point.y >= std::min(r.top, r.bottom) && point.y <= std::max(r.top, r.bottom);
        if (inX && inY) {
            hit = area;
            return true;
        }
    }
    return false;
}

const PrintItemEditable* PageLayoutImpl::getNextEditableItem(unsigned tabId, bool forward) const {
    const PrintItemEditable* smallest = nullptr;
    const PrintItemEditable* largest = nullptr;
    // Working in long long means tabId 0 going backward asks for -1 instead of wrapping as
    // unsigned; tabId 3 forward asks for 4.
    const long long wanted = forward ? static_cast<long long>(tabId) + 1 : static_cast<long long>(tabId) - 1;
    for (const SortableItem& entry : m_items) {
        if (entry.item()->getItemType() != LayoutItem::ITEM_EDITABLE) continue;
        const auto* field = dynamic_cast<const PrintItemEditable*>(entry.item());
        // Fields with tab id 0 take no part in keyboard order.
        if (!field || field->getTabID() == 0) continue;
        if (field->getTabID() == wanted) return field;
        if (!smallest || field->getTabID() < smallest->getTabID()) smallest = field;
        if (!largest || field->getTabID() > largest->getTabID()) largest = field;
    }
    // Without an exact neighbour the order wraps: forward gives the smallest id, backward the
    // largest. For example, with ids 2, 5 and 9, tabId 9 forward asks for 10, finds none and
    // returns the field with id 2.
    return forward ? smallest : largest;
}

void PageLayoutImpl::sortAndScaleItems(double factor) {
    // One walk over the items reads their keys and scales them (the order
    // does not depend on the scaled rectangles); the keys are sorted side by
    // side in one array, then the items are relinked in that order: the
    // same stable order as a list sort, without walking the list's nodes for
    // every comparison.
    using Entry = std::pair<SortableItem::Key, std::list<SortableItem>::iterator>;
    std::vector<Entry> order;
    order.reserve(m_items.size());
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        it->refreshSortKey();
        order.emplace_back(it->key(), it);
        if (PrintableItem* printable = it->item()->asPrintable()) printable->scaleItemRect(factor);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
    // Splicing each node to the end in key order leaves the list fully sorted. The iterators stay
    // valid because splice moves nodes without invalidating them.
    for (const Entry& entry : order) m_items.splice(m_items.end(), m_items, entry.second);
}

int PageLayoutImpl::convertMultilineBoxesInSingleLineBoxes(IRenderingDevice* device) {
    if (m_items.empty()) return 0;
    int treated = 0;
    // Items appended on the way are remainders; they are split right here.
    auto position = m_items.end();
    for (std::size_t left = m_items.size(); left > 0; --left) {
        --position;
        auto* text = dynamic_cast<PrintableTextItemImpl*>(position->item());
        // Items that are not text boxes, and text boxes already styled single-line, are left
        // alone.
        if (!text || text->getItemStyle().has(PrintItemStyle::SINGLE_LINE)) continue;
        ++treated;
        LayoutItem* rest = text->split(-1, device, true);
        // Each split answers the remainder or null; every remainder is appended and split again
        // until nothing is left.
        while (rest) {
            addItem(rest);
            rest = rest->split(-1, device, true);
        }
    }
    // A factor of 1.0 leaves rectangles unchanged; the call only sorts the new remainders into
    // drawing order.
    sortAndScaleItems(1.0);
    return treated;
}
