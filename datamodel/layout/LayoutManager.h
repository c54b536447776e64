#pragma once
// The pages of one print manager, kept across layout runs so that several
// print files become one document, until a caller clears them.

#include "datamodel/layout/LayoutedPages.h"

#include <memory>
#include <vector>

class LayoutManager : public LayoutedPages {
public:
    LayoutManager();
    ~LayoutManager() override;
    LayoutManager(const LayoutManager&) = delete;
    LayoutManager& operator=(const LayoutManager&) = delete;

    int getPageCount() const override { return static_cast<int>(m_pages.size()); }
    PageLayout* getPage(int index) override;
    bool isForm() const override { return m_form; }
    bool hasImage() const override { return m_hasImage; }

    // Takes the page.
    void addPage(PageLayout* page);
    void addEmptyPage();
    // Nothing for an index outside the pages.
    void removePage(int index);
    void setForm(bool form) { m_form = form; }
    void setHasImage() { m_hasImage = true; }
    // Deletes every page and resets both flags.
    void clear();

private:
    std::vector<std::unique_ptr<PageLayout>> m_pages;
    bool m_form = false;
    bool m_hasImage = false;
};
