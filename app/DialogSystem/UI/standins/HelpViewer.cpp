/*
 * Shows one help container's text read-only in a QTextBrowser: showTopic only clears the page,
 * setText passes straight to QTextBrowser, and highlightSearchParam does nothing.
 */
#include "app/DialogSystem/UI/standins/HelpViewer.h"

#include "app/Core/HelpTopic.h"
#include "app/Core/SearchParameter.h"

HelpViewer::HelpViewer(const QString& containerName, QWidget* parent)
    : QTextBrowser(parent), m_containerName(containerName) {
    setReadOnly(true);
}

void HelpViewer::showTopic(const HelpTopic&, bool, bool) { clear(); }

void HelpViewer::setText(const QString& text) { QTextBrowser::setText(text); }

void HelpViewer::highlightSearchParam(cRef<SearchParameter>) {}
