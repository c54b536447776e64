/*
 * Registries of named main-window frames and of layout strategies, each with one function-local
 * instance. Names must be non-empty and unique, and the first registration of a name wins. The
 * delete methods destroy every registered object and empty the registry; deleteAll also destroys
 * the hidden store widget.
 */
#include "app/Main/standins/MainWindowParts.h"

WidgetManager* WidgetManager::theInstance() {
    static WidgetManager manager;
    return &manager;
}

// The hidden store widget is created on the first request and handed out again on later calls.
QWidget* WidgetManager::getStoreWidget() {
    if (!m_store) {
        m_store = new QWidget;
        m_store->setObjectName(QStringLiteral("WidgetManagerStore"));
        m_store->hide();
    }
    return m_store;
}

// A refused widget (null, empty name, or a name already taken) stays with the caller and keeps its
// visibility; an accepted one gets the visibility given here.
bool WidgetManager::addWidget(const std::string& name, QWidget* widget, bool visible) {
    if (!widget || name.empty() || getWidget(name)) return false;
    m_widgets[name] = widget;
    widget->setVisible(visible);
    return true;
}

QWidget* WidgetManager::getWidget(const std::string& name) const {
    const auto found = m_widgets.find(name);
    return found == m_widgets.end() ? nullptr : found->second.data();
}

void WidgetManager::deleteAll() {
    for (auto& entry : m_widgets) delete entry.second.data();
    m_widgets.clear();
    delete m_store.data();
}

LayoutStrategyManager* LayoutStrategyManager::theInstance() {
    static LayoutStrategyManager manager;
    return &manager;
}

// Unlike addWidget, a refused non-null strategy is deleted here. Adding "A" twice deletes the
// second strategy and returns false, and the first one stays registered.
bool LayoutStrategyManager::addLayoutStrategy(const std::string& name, LayoutStrategy* strategy) {
    if (!strategy) return false;
    if (name.empty() || getLayoutStrategy(name)) {
        delete strategy;
        return false;
    }
    m_strategies[name] = strategy;
    return true;
}

LayoutStrategy* LayoutStrategyManager::getLayoutStrategy(const std::string& name) const {
    const auto found = m_strategies.find(name);
    return found == m_strategies.end() ? nullptr : found->second.data();
}

void LayoutStrategyManager::deleteAllStrategies() {
    for (auto& entry : m_strategies) delete entry.second.data();
    m_strategies.clear();
}
