/*
 * Builds the frame as a margin-free vertical box filled by one tab widget; the checker is its only
 * tab and is current from the start.
 */
#include "app/WindowLayout/HelpFrame.h"

#include "app/DialogSystem/UI/CheckerTexts.h"
#include "app/DialogSystem/UI/ValidationPreview.h"

#include <QTabWidget>
#include <QVBoxLayout>

HelpFrame::HelpFrame(QWidget* parent) : QWidget(parent), m_tabs(new QTabWidget(this)) {
    setObjectName(QStringLiteral("HelpFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    m_checker = new ValidationPreview(this, "Dialog Validierungen");
    // With Qt::NoFocus the checker never takes keyboard focus, whether by click or by tab.
    m_checker->setFocusPolicy(Qt::NoFocus);
    m_checker->setTabWidget(m_tabs);
    m_tabs->addTab(m_checker, CheckerTexts::tabCaption());
    m_tabs->setCurrentWidget(m_checker);
}
