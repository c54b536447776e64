/*
 * A tree item whose check box shows one of four states. Every constructor runs initialise, so each
 * new item starts unchecked and disabled until setState enables it. setState maps the state to the
 * enabled flag and a check state, records it and calls stateChanged. Its width is the text's width
 * plus the state pictures' indent and width.
 */
#include "app/QtExtensions/StateListViewItem.h"

#include "app/QtExtensions/ItemWidth.h"
#include "app/QtExtensions/StatePixmaps.h"

StateListViewItem::StateListViewItem(QTreeWidgetItem* parent, StatePixmaps* states)
    : QTreeWidgetItem(parent, Type), m_states(states) {
    initialise();
}

StateListViewItem::StateListViewItem(QTreeWidget* tree, StatePixmaps* states)
    : QTreeWidgetItem(tree, Type), m_states(states) {
    initialise();
}

StateListViewItem::StateListViewItem(QTreeWidgetItem* parent, QTreeWidgetItem* preceding, StatePixmaps* states)
    : QTreeWidgetItem(parent, preceding, Type), m_states(states) {
    initialise();
}

StateListViewItem::StateListViewItem(QTreeWidget* tree, QTreeWidgetItem* preceding, StatePixmaps* states)
    : QTreeWidgetItem(tree, preceding, Type), m_states(states) {
    initialise();
}

void StateListViewItem::initialise() {
    // Setting any check state makes the view draw a check box.
    setData(0, Qt::CheckStateRole, static_cast<int>(Qt::Unchecked));
    setFlags(flags() & ~Qt::ItemIsEnabled);
}

void StateListViewItem::setState(unsigned state) {
    // The same state again changes nothing and calls no stateChanged.
    if (state == m_state) return;
    // Through setData, so a derived item sees the check state change.
    const auto enableWithCheck = [this](Qt::CheckState check) {
        setFlags(flags() | Qt::ItemIsEnabled);
        setData(0, Qt::CheckStateRole, static_cast<int>(check));
    };
    switch (state) {
    case StateDisabled:
        // Only the enabled flag goes; the check state shown stays as it was.
        setFlags(flags() & ~Qt::ItemIsEnabled);
        break;
    case StateYes:
        enableWithCheck(Qt::Checked);
        break;
    case StateNo:
        enableWithCheck(Qt::Unchecked);
        break;
    case StateTristate:
        enableWithCheck(Qt::PartiallyChecked);
        break;
    default:
        // An unknown state leaves flags and check state alone, yet it is still recorded and
        // reported through stateChanged.
        break;
    }
    m_state = state;
    stateChanged();
}

int StateListViewItem::statePixmapWidth(const QTreeWidget*) const {
    // Without state pictures no width is added.
    return m_states ? m_states->rightIndent() + m_states->width() : 0;
}

int StateListViewItem::width(const QFontMetrics& metrics, const QTreeWidget* tree, int column) const {
    // The state pictures' width is added in every column, not only in the first.
    return QtExtensions::itemContentWidth(metrics, *this, column) + statePixmapWidth(tree);
}

void StateListViewItem::paintCell(QPainter*, const QPalette&, int, int, int) {}
