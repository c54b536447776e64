#pragma once
// Stand-ins for what the main window assembles from the layout subsystem
// until it exists. The frame registry and the layout registry keep what
// they are given (so the window's frames can be found by name); views and
// layouts show nothing.

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

// The registry of the main window's named frames.
class WidgetManager {
public:
    static WidgetManager* theInstance();

    // The hidden widget that parents the frames no layout shows; made on
    // first use.
    QWidget* getStoreWidget();
    // False for a null widget, an empty name or a name in use.
    bool addWidget(const std::string& name, QWidget* widget, bool visible);
    QWidget* getWidget(const std::string& name) const;
    // Deletes the frames and the store widget.
    void deleteAll();

private:
    QPointer<QWidget> m_store;
    std::map<std::string, QPointer<QWidget>> m_widgets;
};

// One arrangement of the frames in the window's central widget.
class LayoutStrategy : public QObject {
    Q_OBJECT

public:
    explicit LayoutStrategy(QWidget* container) : QObject(container) {}
};

class LayoutStrategyManager {
public:
    static LayoutStrategyManager* theInstance();

    // Takes ownership; false (and the strategy deleted) for a name in use.
    bool addLayoutStrategy(const std::string& name, LayoutStrategy* strategy);
    LayoutStrategy* getLayoutStrategy(const std::string& name) const;
    void closeCurrentLayoutStrategy() {}
    void deleteAllStrategies();

private:
    std::map<std::string, QPointer<LayoutStrategy>> m_strategies;
};

// The view settings of the layouts.
class ViewManager {
public:
    static void initLayout() {}
    static void saveSettings() {}
};

// The status bar's news ticker (online services); shows nothing.
class NewsTicker : public QWidget {
    Q_OBJECT

public:
    NewsTicker(QWidget* parent, const char* name) : QWidget(parent) { setObjectName(QString::fromLatin1(name)); }
};
