/*
 * Shows the navigation's topics in a read-only tree view over a NavigatorTreeModel. A click sends
 * the topic to the manager's Goto and then reselects whatever is active, so a refused step leaves
 * the selection unchanged. The model's modelReset re-expands the tree, and activeNodeChanged moves
 * the selection. A right click first goes to the topic and opens the mark menu only if that topic
 * became active.
 */
#include "app/WindowLayout/NavigatorStandIn.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Navigation/NavMan.h"

#include <QHeaderView>
#include <QMenu>

namespace {

// Pairs the menu text with the command name it runs; the name also becomes the action's object
// name.
struct MarkEntry {
    const char* text;
    const char* command;
};

constexpr MarkEntry kMarks[] = {
    {"Als fertig markieren", "NavMarkCurrentNodeReady"},
    {"Als unfertig markieren", "NavMarkCurrentNodeNotReady"},
    {"Markierung entfernen", "NavUnMarkCurrentNode"},
};

}  // namespace

NavigatorStandIn::NavigatorStandIn(cNavMan& manager, QWidget* parent)
    : QTreeView(parent), m_manager(manager), m_model(*manager.GetNavigation()) {
    setObjectName(QStringLiteral("NavigatorStandIn"));
    setModel(&m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformRowHeights(true);
    header()->setSectionResizeMode(NavigatorTreeModel::CaptionColumn, QHeaderView::Stretch);
    header()->setSectionResizeMode(NavigatorTreeModel::VisitStateColumn, QHeaderView::ResizeToContents);
    header()->setSectionResizeMode(NavigatorTreeModel::ReadyMarkColumn, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeView::clicked, this, &NavigatorStandIn::goTo);
    connect(this, &QWidget::customContextMenuRequested, this, &NavigatorStandIn::showMarkMenu);
    // A rebuild resets the model and collapses every row, so the tree is expanded again after each
    // reset.
    connect(&m_model, &QAbstractItemModel::modelReset, this, &QTreeView::expandAll);
    connect(&m_model, &NavigatorTreeModel::activeNodeChanged, this, &NavigatorStandIn::selectActive);
    expandAll();
    // Selects the active topic at once, since the model announces only later changes.
    selectActive(m_model.indexOf(m_model.activeNode()));
}

void NavigatorStandIn::goTo(const QModelIndex& index) {
    cTDLNode* node = m_model.nodeAt(index);
    // After shutdown the model is detached and clicks are ignored.
    if (!node || !m_model.isAttached()) return;
    // Goto is skipped for the topic that is already active.
    if (node != m_model.activeNode()) m_manager.Goto(cRef<cTDLNode>(node));
    // A refused step leaves the selection where the user is.
    selectActive(m_model.indexOf(m_model.activeNode()));
}

void NavigatorStandIn::selectActive(const QModelIndex& active) {
    // An active topic that is not shown, or no active topic, clears the selection.
    if (!active.isValid()) {
        clearSelection();
        return;
    }
    setCurrentIndex(active);
    scrollTo(active);
}

QMenu* NavigatorStandIn::createMarkMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const MarkEntry& entry : kMarks) {
        QAction* action = menu->addAction(QString::fromLatin1(entry.text));
        action->setObjectName(QString::fromLatin1(entry.command));
        action->setCheckable(true);
        Command* command = CommandRegistry::theInstance()->getCommand(entry.command);
        // Enabled only when the command is registered, executable, and a topic is active.
        action->setEnabled(command && command->isExecutable() && m_model.activeNode());
        // An unregistered command leaves the entry unchecked.
        action->setChecked(command && command->getState() == 0);
        const std::string name = entry.command;
        // The lambda copies the name and looks the command up again when triggered, so it never
        // keeps a Command pointer that could go stale.
        connect(action, &QAction::triggered, this, [name] {
            if (Command* current = CommandRegistry::theInstance()->getCommand(name)) current->execute();
        });
    }
    return menu;
}

void NavigatorStandIn::showMarkMenu(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    if (!index.isValid()) return;
    goTo(index);
    // If Goto refused the step, no menu opens, because the marks act on the active topic.
    if (m_model.nodeAt(index) != m_model.activeNode()) return;
    QMenu* menu = createMarkMenu(this);
    // The popup menu is deleted when it closes, since nothing else owns it.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(viewport()->mapToGlobal(position));
}
