/*
 * Sets up a QSplitter with its own handle style and a size keeper bound to it, then passes the
 * default, apply, read and write calls on to that keeper. Reading and writing both use the object
 * name as the settings section.
 */
#include "app/WindowLayout/JVXMainSplitter.h"

#include "app/QtExtensions/SplitterSizes.h"
#include "app/WindowLayout/JVXSplitterStyle.h"

JVXMainSplitter::JVXMainSplitter(Qt::Orientation orientation, QWidget* parent, const std::string& name)
    : QSplitter(orientation, parent),
      m_sizes(std::make_unique<SplitterSizes>(this)),
      m_style(std::make_unique<JVXSplitterStyle>()) {
    setStyle(m_style.get());
    // Panes follow the handle live while it is dragged, and no pane can be squeezed to zero.
    setOpaqueResize(true);
    setHandleWidth(1);
    setChildrenCollapsible(false);
    setObjectName(QString::fromStdString(name));
}

JVXMainSplitter::JVXMainSplitter(QWidget* parent, const std::string& name)
    : JVXMainSplitter(Qt::Horizontal, parent, name) {}

JVXMainSplitter::~JVXMainSplitter() {
    // The handles still paint with the style while the splitter goes.
    m_sizes.reset();
    setStyle(nullptr);
}

void JVXMainSplitter::setDefaultValues(const std::string& commaList) { m_sizes->setDefaultValues(commaList); }

void JVXMainSplitter::setDefaultValues(int count, const int* sizes) { m_sizes->setDefaultValues(count, sizes); }

void JVXMainSplitter::applyDefaultSizes() { m_sizes->applyDefaultValues(); }

bool JVXMainSplitter::readSplitterSizes() { return m_sizes->readFromIni(name()); }

void JVXMainSplitter::writeSplitterSizes() { m_sizes->writeToIni(name()); }

// The name is read from the object name on each call, so renaming the object also moves the
// settings section.
std::string JVXMainSplitter::name() const { return objectName().toStdString(); }
