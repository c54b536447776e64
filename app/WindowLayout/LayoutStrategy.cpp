/*
 * Builds, shows and tears down the widget tree of one layout. buildLayout() calls the insert
 * methods, which create splitters and boxes or borrow frames from the registry and record each one
 * by name in one of three maps of guarded pointers. A parent is found by looking its name up in
 * those maps. show() and hide() run fixed sequences over the maps. Saving and restoring sizes are
 * wrapped in a visibility pass: frames are shown with updates off, sizes are read or written, and
 * then the registry's visibilities and updates are put back.
 */
#include "app/WindowLayout/LayoutStrategy.h"

#include "app/QtExtensions/BlockUpdatesWidget.h"
#include "app/WindowLayout/JVXMainSplitter.h"
#include "app/WindowLayout/WidgetManager.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QLayout>
#include <QSplitter>

#include <memory>

namespace {

// How long saving sizes lets pending events settle the panes.
constexpr int kSettleMs = 3000;

Qt::Orientation orientationOf(char letter) { return letter == 'H' || letter == 'h' ? Qt::Horizontal : Qt::Vertical; }

// Passing owner to the layout constructor installs the layout on owner, so callers may ignore the
// return value.
QBoxLayout* newBoxLayout(Qt::Orientation orientation, QWidget* owner) {
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(owner))
                                                       : static_cast<QBoxLayout*>(new QVBoxLayout(owner));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

template <class Map>
auto lookUp(const Map& map, const std::string& name) -> decltype(map.begin()->second.data()) {
    const auto found = map.find(name);
    return found == map.end() ? nullptr : found->second.data();
}

// Splitters and layouts show a new child only when the event loop comes
// round; shown here, the tree is complete before sizes are restored.
void addToParent(QWidget* parent, QWidget* child) {
    // A splitter takes the child as its next pane. Otherwise the parent's layout gets it, and a
    // parent without a layout only owns it.
    if (auto* splitter = qobject_cast<QSplitter*>(parent))
        splitter->addWidget(child);
    else if (QLayout* layout = parent->layout())
        layout->addWidget(child);
    child->show();
}

}  // namespace

LayoutStrategy::LayoutStrategy(QWidget* host, bool tempLayout) : m_host(host), m_tempLayout(tempLayout) {}

LayoutStrategy::~LayoutStrategy() {
    // Clearing the maps drops only the guarded pointers; the widgets stay with their Qt parents.
    m_usedWidgets.clear();
    m_splitters.clear();
    m_boxes.clear();
}

JVXMainSplitter* LayoutStrategy::insertSplitter(const std::string& name, const std::string& parentName,
                                                char orientation, const std::string& defaultSizes, bool extra) {
    QWidget* parent = findParent(parentName);
    return parent ? insertSplitter(name, parent, orientationOf(orientation), defaultSizes, extra) : nullptr;
}

JVXMainSplitter* LayoutStrategy::insertSplitter(const std::string& name, QWidget* parent, Qt::Orientation orientation,
                                                const std::string& defaultSizes, bool extra) {
    // With extra, a new horizontal QSplitter made on parent becomes the named splitter's parent.
    // It goes into no map, so findParent cannot name it.
    if (extra) {
        auto* outer = new QSplitter(Qt::Horizontal, parent);
        QSizePolicy policy = outer->sizePolicy();
        policy.setHorizontalStretch(1);
        policy.setVerticalStretch(1);
        outer->setSizePolicy(policy);
        parent = outer;
    }
    auto* splitter = new JVXMainSplitter(orientation, parent, name);
    // Stretch 1 both ways lets the splitter share spare space with its siblings in a box layout.
    QSizePolicy policy = splitter->sizePolicy();
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    splitter->setSizePolicy(policy);
    splitter->setDefaultValues(defaultSizes);
    addToParent(parent, splitter);
    // A second insert under the same name replaces the entry, so lookups reach only the newest
    // splitter.
    m_splitters[name] = splitter;
    return splitter;
}

QWidget* LayoutStrategy::insertLayoutBox(const std::string& name, const std::string& parentName, char orientation) {
    QWidget* parent = findParent(parentName);
    if (!parent) return nullptr;
    auto* box = new QWidget(parent);
    newBoxLayout(orientationOf(orientation), box);
    // The box becomes a pane only inside a splitter; under any other parent it is just a child
    // widget.
    if (auto* splitter = qobject_cast<QSplitter*>(parent)) splitter->addWidget(box);
    box->show();
    m_boxes[name] = box;
    return box;
}

QWidget* LayoutStrategy::insertLayoutWidget(const std::string& frameName, const std::string& parentName) {
    QWidget* parent = findParent(parentName);
    return parent ? insertLayoutWidget(frameName, parent) : nullptr;
}

QWidget* LayoutStrategy::insertLayoutWidget(const std::string& frameName, QWidget* parent) {
    // The frame is borrowed from the registry, not created. An unregistered name returns null and
    // leaves parent untouched.
    QWidget* frame = WidgetManager::theInstance()->getWidget(frameName);
    if (!frame) return nullptr;
    if (auto* splitter = qobject_cast<QSplitter*>(parent)) {
        splitter->addWidget(frame);
    } else {
        // setParent hides the frame and detaches it from its old geometry, so the size taken
        // beforehand is put back at the parent's origin.
        const QSize kept = frame->size();
        frame->setParent(parent);
        frame->setGeometry(0, 0, kept.width(), kept.height());
        if (QLayout* layout = parent->layout()) {
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(frame);
        }
    }
    // Recording the frame lets hide() hand it back to the registry and lets hasWindow() report it.
    m_usedWidgets[frameName] = frame;
    return frame;
}

QWidget* LayoutStrategy::findParent(const std::string& name) const {
    // The container exists only between show() and hide(); outside that span the QPointer gives
    // null.
    if (name.empty()) return m_container.data();
    if (JVXMainSplitter* splitter = findSplitter(name)) return splitter;
    return findBox(name);
}

JVXMainSplitter* LayoutStrategy::findSplitter(const std::string& name) const { return lookUp(m_splitters, name); }

QWidget* LayoutStrategy::findBox(const std::string& name) const { return lookUp(m_boxes, name); }

QWidget* LayoutStrategy::getWidget(const std::string& name) const { return lookUp(m_usedWidgets, name); }

bool LayoutStrategy::hasWindow(const std::string& name) const { return getWidget(name) != nullptr; }

void LayoutStrategy::show() {
    // A fresh container is made on each show(); it goes into the host's layout when the host has
    // one.
    m_container = new QWidget(m_host);
    if (m_host && m_host->layout()) m_host->layout()->addWidget(m_container);
    m_container->show();
    newBoxLayout(Qt::Horizontal, m_container);
    // The tree must be complete before sizes are read, and visibilities come last, once the sizes
    // have been set with every pane present.
    buildLayout(m_container);
    restoreSplitterSizes();
    setVisible(true);
}

void LayoutStrategy::hide() {
    // Sizes are saved while the frames are still placed. Returning the frames to the registry
    // before the container is deleted keeps them out of that deletion, which takes the splitters
    // and boxes with it.
    saveSplitterSizes();
    unparentUsedWidgets();
    removeUsedSplitter();
    removeUsedBoxes();
    setVisible(false);
    delete m_container.data();
}

void LayoutStrategy::setVisible(bool visible) {
    m_visible = visible;
    // Only showing reapplies the registry's wishes to the frames; hiding touches just the host.
    if (visible) showHideUsedWidgets();
    if (m_host) m_host->setVisible(visible);
}

void LayoutStrategy::showUsedWidgets() {
    for (const auto& used : m_usedWidgets) {
        if (!used.second) continue;
        // Updates go off first, so a frame made visible only to take part in the split does not
        // paint.
        used.second->setUpdatesEnabled(false);
        used.second->setVisible(true);
    }
}

void LayoutStrategy::showHideUsedWidgets() {
    const WidgetManager& frames = *WidgetManager::theInstance();
    for (const auto& used : m_usedWidgets) {
        if (!used.second) continue;
        used.second->setVisible(frames.isWidgetVisible(used.first));
        used.second->setUpdatesEnabled(true);
    }
}

QWidget* LayoutStrategy::coverTarget() const {
    if (!m_host) return nullptr;
    // Null once the host is gone; otherwise the host's parent, or the host itself when it has
    // none.
    return m_host->parentWidget() ? m_host->parentWidget() : m_host.data();
}

void LayoutStrategy::restoreSplitterSizes() {
    std::unique_ptr<BlockUpdatesWidget> cover;
    // The cover object lives until return, so it spans the reads and the visibility pass after
    // them.
    if (QWidget* target = coverTarget()) cover = std::make_unique<BlockUpdatesWidget>(target);
    showUsedWidgets();
    for (const auto& splitter : m_splitters)
        if (splitter.second) splitter.second->readSplitterSizes();
    showHideUsedWidgets();
}

void LayoutStrategy::saveSplitterSizes() {
    // With no splitters there is nothing to write, so the event pass is skipped as well.
    if (m_splitters.empty()) return;
    std::unique_ptr<BlockUpdatesWidget> cover;
    if (QWidget* target = coverTarget()) cover = std::make_unique<BlockUpdatesWidget>(target);
    showUsedWidgets();
    // Pending events other than user input run for at most kSettleMs, so the panes reach their
    // final sizes before those sizes are written.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, kSettleMs);
    for (const auto& splitter : m_splitters)
        if (splitter.second) splitter.second->writeSplitterSizes();
    showHideUsedWidgets();
}

void LayoutStrategy::applyDefaultSizes() {
    for (const auto& splitter : m_splitters)
        if (splitter.second) splitter.second->applyDefaultSizes();
}

void LayoutStrategy::unparentUsedWidgets() {
    WidgetManager& frames = *WidgetManager::theInstance();
    for (const auto& used : m_usedWidgets) frames.unuseWidget(used.second.data());
    m_usedWidgets.clear();
}

void LayoutStrategy::removeUsedSplitter() { m_splitters.clear(); }

void LayoutStrategy::removeUsedBoxes() { m_boxes.clear(); }
