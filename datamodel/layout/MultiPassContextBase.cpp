/*
 * Chapters hold raw item pointers in their entries and free them in clear, which the destructor
 * calls. runPass2 switches to the page pass, then sorts each chapter's items and splits and hands
 * the chapter to the subclass's pass2_processChapter.
 */
#include "datamodel/layout/MultiPassContextBase.h"

MultiPassContextBase::Chapter::~Chapter() { clear(); }

void MultiPassContextBase::Chapter::clear() {
    // The splits list points at items that are also in items, so only items are deleted; deleting
    // through both lists would free them twice.
    for (SortableItemT<LayoutItem>& entry : items) delete entry.item();
    items.clear();
    splits.clear();
}

MultiPassContextBase::MultiPassContextBase(std::istream& in, std::ostream& out, DMSchemaContext& schema,
                                           DMScriptFileContext* fileContext, DMScriptElement* root)
    : DMScriptContext(in, out, schema, fileContext, nullptr), m_root(root) {}

MultiPassContextBase::~MultiPassContextBase() = default;

bool MultiPassContextBase::runPass2() {
    m_pass = PASS_PAGES;
    for (const std::unique_ptr<Chapter>& chapter : m_chapters) {
        // The current chapter is set before the subclass runs, so the subclass can reach it
        // through the member.
        m_currentChapter = chapter.get();
        chapter->items.sort();
        chapter->splits.sort();
        pass2_processChapter(chapter.get());
    }
    return true;
}

void MultiPassContextBase::straigtInsert(std::list<SortableItemT<LayoutItem>>& list,
                                         SortableItemT<LayoutItem>& item) {
    auto position = list.begin();
    while (position != list.end() && !(item < *position)) ++position;
    list.insert(position, item);
}
