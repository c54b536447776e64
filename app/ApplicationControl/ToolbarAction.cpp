/*
 * Implements the toolbar action and the tool button: both forward a click as callCommand with
 * their id and take icons from the shared pixmapper by icon-set name and style bits.
 */
#include "app/ApplicationControl/ToolbarAction.h"

#include "app/ApplicationControl/ToolbarPixMapper.h"
#include "services/Encoding.h"

ToolbarAction::ToolbarAction(QWidget* parent, int id, const std::string& iconSetName)
    : QAction(parent), m_id(id), m_iconSetName(iconSetName) {
    if (m_id != 0) connect(this, &QAction::triggered, this, &ToolbarAction::ButtonClicked);
}

void ToolbarAction::updateIconSet(int style) {
    setIcon(ToolbarPixMapper::theInstance()->getIconSet(m_iconSetName, style));
    // Remembers which set and style are shown so that showIconSet can skip a lookup that would
    // repeat them.
    m_shownIconSet = m_iconSetName;
    m_shownStyle = style;
}

void ToolbarAction::showIconSet(const std::string& name, int style) {
    m_iconSetName = name;
    // The name is stored even when nothing is redrawn, so a later updateIconSet uses the new name.
    if (name != m_shownIconSet || style != m_shownStyle) updateIconSet(style);
}

void ToolbarAction::setToolTipText(const std::string& text) {
    // The QString is compared too, so a tool tip changed by another setToolTip call is replaced
    // even when the same text comes again.
    if (text == m_toolTipText && toolTip() == m_toolTip) return;
    m_toolTipText = text;
    m_toolTip = Encoding::toQString(text);
    setToolTip(m_toolTip);
}

void ToolbarAction::ButtonClicked() { emit callCommand(m_id); }

ToolbarButton::ToolbarButton(QWidget* parent, int id, const std::string& iconSetName)
    : QToolButton(parent), m_id(id), m_iconSetName(iconSetName) {
    if (m_id != 0) connect(this, &QToolButton::clicked, this, &ToolbarButton::ButtonClicked);
}

void ToolbarButton::updateIconSet(int style) { setIcon(ToolbarPixMapper::theInstance()->getIconSet(m_iconSetName, style)); }

void ToolbarButton::ButtonClicked() { emit callCommand(m_id); }
