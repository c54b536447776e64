/*
 * Keeps one page-name index per container key, created on first request and owned by the manager,
 * which lives until program exit.
 */
#include "app/Core/ContainerManager.h"

ContainerIndex::~ContainerIndex() = default;

QString ContainerIndex::getPageName(std::uint16_t pageId) const {
    const auto found = m_pageNames.find(pageId);
    return found == m_pageNames.end() ? QString() : found->second;
}

void ContainerIndex::setPageName(std::uint16_t pageId, const QString& topicName) { m_pageNames[pageId] = topicName; }

ContainerManager* ContainerManager::theInstance() {
    static ContainerManager manager;
    return &manager;
}

ContainerManager::~ContainerManager() = default;

ContainerIndex* ContainerManager::getContainer(const QString& name) {
    // "Help" and "help" share one index. operator[] inserts an empty pointer first, which is then
    // filled.
    std::unique_ptr<ContainerIndex>& container = m_containers[getKey(name)];
    if (!container) container = std::make_unique<ContainerIndex>();
    return container.get();
}
