/*
 * Owns laid-out pages as unique pointers, so erasing or clearing an entry deletes its page. Pages
 * enter through addPage, are read and removed by index with range checks, and clear also resets
 * both document flags.
 */
#include "datamodel/layout/LayoutManager.h"

#include "datamodel/layout/PageLayoutImpl.h"

LayoutManager::LayoutManager() = default;

LayoutManager::~LayoutManager() { clear(); }

PageLayout* LayoutManager::getPage(int index) {
    if (index < 0 || index >= getPageCount()) return nullptr;
    return m_pages[static_cast<std::size_t>(index)].get();
}

void LayoutManager::addPage(PageLayout* page) {
    // A null page is dropped, so the count grows only by real pages.
    if (page) m_pages.emplace_back(page);
}

void LayoutManager::addEmptyPage() { addPage(PageLayoutImpl::createExplicitlyEmptyPage()); }

void LayoutManager::removePage(int index) {
    if (index < 0 || index >= getPageCount()) return;
    m_pages.erase(m_pages.begin() + index);
}

void LayoutManager::clear() {
    m_pages.clear();
    m_form = false;
    m_hasImage = false;
}
