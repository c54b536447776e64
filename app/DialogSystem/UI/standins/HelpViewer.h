#pragma once
// The text-browser help viewer of one help container, as the dialogs use
// it: it shows a topic of its container, or a given text, read-only, and
// marks a search in its page. Until the help engine can render topics, a
// topic shows an empty page and the marks are left to the help viewers.

#include "base/RefCounted.h"

#include <QString>
#include <QTextBrowser>

class HelpTopic;
class SearchParameter;

class HelpViewer : public QTextBrowser {
    Q_OBJECT
public:
    HelpViewer(const QString& containerName, QWidget* parent);

    const QString& getContainerName() const { return m_containerName; }
    virtual void showTopic(const HelpTopic& topic, bool reload, bool activateTab);
    // Shows the text in place of a topic.
    virtual void setText(const QString& text);
    virtual void highlightSearchParam(cRef<SearchParameter> search);

private:
    QString m_containerName;
};
