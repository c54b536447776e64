#pragma once
// One arrangement of the main window's frames. A subclass describes its
// tree in buildLayout() by names: named splitters, named boxes and frames
// fetched by name from the frame registry. show() builds the tree in a
// container on the window's host widget, restores the pane sizes saved the
// last time (a splitter's name is its settings section, so layouts that
// name a splitter alike share its sizes) and applies the frames' wanted
// visibilities; hide() saves the sizes, parks the frames in the registry's
// store widget and destroys the tree. A missing parent or an unregistered
// frame leaves that part out. GUI thread only.

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

class JVXMainSplitter;

class LayoutStrategy {
public:
    LayoutStrategy(QWidget* host, bool tempLayout);
    // Forgets the tree without hiding it: the layout manager hides a
    // layout before it deletes it.
    virtual ~LayoutStrategy();
    LayoutStrategy(const LayoutStrategy&) = delete;
    LayoutStrategy& operator=(const LayoutStrategy&) = delete;

    virtual void show();
    virtual void hide();

    // Orientation 'H' or 'h' is horizontal, anything else vertical;
    // default sizes as "300,400,300". Null when the parent is not found.
    JVXMainSplitter* insertSplitter(const std::string& name, const std::string& parentName, char orientation,
                                    const std::string& defaultSizes, bool extra);
    JVXMainSplitter* insertSplitter(const std::string& name, QWidget* parent, Qt::Orientation orientation,
                                    const std::string& defaultSizes, bool extra);
    // A plain widget with a box layout (margin and spacing 0); null when
    // the parent is not found.
    QWidget* insertLayoutBox(const std::string& name, const std::string& parentName, char orientation);
    // The registered frame as the parent's next pane (or in its layout);
    // null when the parent or the frame is not found.
    QWidget* insertLayoutWidget(const std::string& frameName, const std::string& parentName);
    QWidget* insertLayoutWidget(const std::string& frameName, QWidget* parent);

    // A splitter, else a box; the empty name is the container.
    QWidget* findParent(const std::string& name) const;
    JVXMainSplitter* findSplitter(const std::string& name) const;
    QWidget* findBox(const std::string& name) const;
    QWidget* getWidget(const std::string& name) const;
    bool hasWindow(const std::string& name) const;
    bool isVisible() const { return m_visible; }
    bool isTempLayout() const { return m_tempLayout; }
    QWidget* getHost() const { return m_host; }
    QWidget* getContainer() const { return m_container; }

    void setVisible(bool visible);
    // Every placed frame visible with updates off, so every pane takes part
    // in the split.
    void showUsedWidgets();
    // Every placed frame as the registry wants it, updates on again.
    void showHideUsedWidgets();
    void restoreSplitterSizes();
    void saveSplitterSizes();
    void applyDefaultSizes();
    void unparentUsedWidgets();
    void removeUsedSplitter();
    void removeUsedBoxes();

protected:
    virtual void buildLayout(QWidget* container) = 0;

private:
    // The widget that the cover panel lies over while sizes move.
    QWidget* coverTarget() const;

    QPointer<QWidget> m_host;
    QPointer<QWidget> m_container;
    bool m_tempLayout;
    bool m_visible = false;
    std::map<std::string, QPointer<QWidget>> m_usedWidgets;
    std::map<std::string, QPointer<JVXMainSplitter>> m_splitters;
    std::map<std::string, QPointer<QWidget>> m_boxes;
};
