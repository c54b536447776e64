#pragma once
// The script context of a print form's layout run. The first pass runs the
// form's script once and files the layout items it makes into chapters (a
// chapter is what lies between two NEWPAGE elements and starts on a page of
// its own); the second pass, started by the form's "End of document",
// distributes each chapter onto pages.

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/layout/LayoutControlItems.h"
#include "datamodel/layout/SortableItem.h"

#include <list>
#include <memory>

class MultiPassContextBase : public DMScriptContext {
public:
    // The items of one chapter, in filing order until the second pass sorts
    // them by position. Items still in a chapter belong to it.
    struct Chapter {
        Chapter() = default;
        ~Chapter();
        Chapter(const Chapter&) = delete;
        Chapter& operator=(const Chapter&) = delete;
        // Deletes the items and empties both lists.
        void clear();

        std::list<SortableItemT<LayoutItem>> items;
        // Printable items filed with cursor advance.
        int count = 0;
        // The split control items, also in `items`.
        std::list<SortableItemT<SplitLayoutControlItem>> splits;
        // The lowest bottom of the printable items filed with advance.
        int bottom = 0;
        // Some item prints on paper.
        bool printable = false;
    };

    enum Pass { PASS_SETUP = 0, PASS_FILING = 1, PASS_PAGES = 2 };

    MultiPassContextBase(std::istream& in, std::ostream& out, DMSchemaContext& schema,
                         DMScriptFileContext* fileContext, DMScriptElement* root);
    ~MultiPassContextBase() override;

    // A layout run is never stopped early by a script error: each element
    // reports its own and the run goes on.
    bool stop() const override { return false; }
    virtual bool pass2_processChapter(Chapter* chapter) = 0;

    // Sorts every chapter by position and fills its pages.
    bool runPass2();
    // Files an item into a sorted chapter behind every item that does not
    // sort after it.
    static void straigtInsert(std::list<SortableItemT<LayoutItem>>& list, SortableItemT<LayoutItem>& item);

    int pass() const { return m_pass; }
    DMScriptElement* rootElement() const { return m_root; }

protected:
    std::list<std::unique_ptr<Chapter>> m_chapters;
    Chapter* m_currentChapter = nullptr;
    Chapter m_headerChapter;
    bool m_headerMode = false;
    DMScriptElement* m_root;
    int m_pass = PASS_SETUP;
};
