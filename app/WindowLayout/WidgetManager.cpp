/*
 * Keeps a name-keyed map of main-window frames, each with a wanted-visibility flag, and a lazily
 * made hidden store widget where unused frames are parked. The flags are only recorded here and
 * written to or read from a settings section; showing frames is left to callers. Registered frames
 * are deleted through deleteWidget or deleteAll, and deleteAll also deletes the store.
 */
#include "app/WindowLayout/WidgetManager.h"

#include "app/Core/Configuration.h"
#include "app/Core/MainWidget.h"

WidgetManager* WidgetManager::theInstance() {
    static WidgetManager registry;
    return &registry;
}

WidgetManager::~WidgetManager() = default;

bool WidgetManager::addWidget(const std::string& name, QWidget* frame, bool visible) {
    // A name counts as taken only while its entry yields a frame, so an entry whose frame reads as
    // null is overwritten.
    if (!frame || name.empty() || getWidget(name)) return false;
    m_widgets[name] = WidgetInfo{frame, visible};
    return true;
}

QWidget* WidgetManager::getWidget(const std::string& name) const { return getWidgetInfo(name).frame.data(); }

const WidgetInfo& WidgetManager::getWidgetInfo(const std::string& name) const {
    // Unknown names get one shared default entry, so getWidget returns null for them.
    static const WidgetInfo none;
    const auto found = m_widgets.find(name);
    return found == m_widgets.end() ? none : found->second;
}

bool WidgetManager::setWidgetVisible(const std::string& name, bool visible) {
    const auto found = m_widgets.find(name);
    if (found == m_widgets.end()) return false;
    found->second.visible = visible;
    return true;
}

bool WidgetManager::isWidgetVisible(const std::string& name) const { return getWidgetInfo(name).visible; }

QWidget* WidgetManager::getStoreWidget() {
    if (!m_store) {
        // Made once, hidden and as a child of the main widget, so frames parked in it do not show.
        m_store = new QWidget(MainWidget::get());
        m_store->setObjectName(QStringLiteral("StoreWidget"));
        m_store->setVisible(false);
    }
    return m_store;
}

void WidgetManager::unuseWidget(QWidget* frame) {
    if (!frame) return;
    frame->hide();
    frame->setParent(getStoreWidget());
    // Unlike SplitterControlWidget::reparent, the frame's size is not set again here.
    frame->move(0, 0);
}

void WidgetManager::unuseWidget(const std::string& name) { unuseWidget(getWidget(name)); }

bool WidgetManager::deleteWidget(const std::string& name) {
    const auto found = m_widgets.find(name);
    if (found == m_widgets.end()) return false;
    QWidget* frame = found->second.frame.data();
    // Erased before the delete, so the frame's destructor no longer finds itself in the map.
    m_widgets.erase(found);
    delete frame;
    return true;
}

std::vector<std::string> WidgetManager::getWidgetList() const {
    std::vector<std::string> names;
    names.reserve(m_widgets.size());
    for (const auto& entry : m_widgets) names.push_back(entry.first);
    return names;
}

void WidgetManager::writeWidgetStates(const std::string& section) const {
    cConfiguration& settings = *cConfiguration::theInstance();
    for (const auto& entry : m_widgets)
        settings.Write(section.c_str(), entry.first.c_str(), entry.second.visible ? 1 : 0);
}

void WidgetManager::readWidgetStates(const std::string& section) {
    cConfiguration& settings = *cConfiguration::theInstance();
    for (auto& entry : m_widgets) {
        const int stored = settings.GetInt(section.c_str(), entry.first.c_str(), -1);
        // -1 stands for an absent key, which keeps the current flag; any other nonzero value means
        // visible.
        if (stored != -1) entry.second.visible = stored != 0;
    }
}

void WidgetManager::deleteAll() {
    // Taken out of the map first: a frame's destructor may look frames up.
    std::map<std::string, WidgetInfo> frames;
    frames.swap(m_widgets);
    for (auto& entry : frames) delete entry.second.frame.data();
    // The store goes last, after every registered frame, including those parked in it.
    delete m_store.data();
}
