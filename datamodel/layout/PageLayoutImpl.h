#pragma once
// One laid-out page: its printable items, which it owns, in drawing order
// once sorted, its orientation, and what the page filling noted about it.

#include "datamodel/layout/LayoutedPages.h"

#include <list>

class PageLayoutImpl : public PageLayout {
public:
    class SpecialPageBehaviourImpl : public SpecialPageBehaviour {
    public:
        bool containsEmbeddedForm() const override { return m_containsEmbeddedForm; }
        void setContainsEmbeddedForm(bool contains) { m_containsEmbeddedForm = contains; }

    private:
        bool m_containsEmbeddedForm = false;
    };

    explicit PageLayoutImpl(PI::PageOrientation orientation);
    ~PageLayoutImpl() override;
    PageLayoutImpl(const PageLayoutImpl&) = delete;
    PageLayoutImpl& operator=(const PageLayoutImpl&) = delete;

    // A portrait page that stays empty.
    static PageLayoutImpl* createExplicitlyEmptyPage();

    int getItemCount() const override { return static_cast<int>(m_items.size()); }
    ItemIterator beginIteration() const override { return ItemIterator{m_items.begin(), m_items.end()}; }
    const LayoutItem* getNextItem(ItemIterator& iterator) const override;
    bool isMouseSensiField(const PI_Point& point, const PrintItemHighLight*& hit) const override;
    PI::PageOrientation getOrientation() const override { return m_orientation; }
    const SpecialPageBehaviour* getSpecialPageBehaviour() const override { return &m_special; }
    bool isExplicitlyEmpty() const override { return m_explicitlyEmpty; }
    const NDX& getEditBoxSource() const override { return m_editBoxSource; }
    const PrintItemEditable* getNextEditableItem(unsigned tabId, bool forward) const override;

    // Takes a printable item (appended) and deletes anything else at once;
    // null is ignored.
    void addItem(const LayoutItem* item);
    void setOrientation(PI::PageOrientation orientation) { m_orientation = orientation; }
    void setContainsEmbeddedForm(bool contains) { m_special.setContainsEmbeddedForm(contains); }
    void setEditBoxSource(const NDX& source) { m_editBoxSource = source; }
    // Sorts into drawing order (stable) and scales every item's rectangle.
    void sortAndScaleItems(double factor);
    // Cuts every text box that may have several lines into one box per line
    // (each remainder split again), then sortAndScaleItems(1.0); the number
    // of boxes treated.
    virtual int convertMultilineBoxesInSingleLineBoxes(IRenderingDevice* device);

    const std::list<SortableItem>& items() const { return m_items; }

private:
    std::list<SortableItem> m_items;
    PI::PageOrientation m_orientation;
    SpecialPageBehaviourImpl m_special;
    bool m_explicitlyEmpty = false;
    NDX m_editBoxSource;
};
