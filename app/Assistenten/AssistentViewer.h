#pragma once
// The help viewer inside the assistant windows, bound to one help
// container. It shows help topics as the start of a new history or after
// the topic shown (a followed link), moves back and forth in that history,
// shows plain texts instead of a page, writes each page's title into its
// caption widget and tells its observers when a page starts loading and
// after it was shown.
//
// Until the help viewers can build pages from the help containers, a page
// is the topic's title (its name when it has none); a link on a page shows
// the topic it names in the same viewer. GUI thread only.

#include "app/Core/HelpTopic.h"
#include "base/RefCounted.h"

#include <QString>
#include <QTextBrowser>

#include <vector>

class QUrl;
class SearchParameter;

class HelpViewerObserver {
public:
    virtual ~HelpViewerObserver() = default;
    // A page starts loading; the viewer ignores the answer.
    virtual bool notifyLoadPage(const QString& page) = 0;
    // A page was shown; whether the history holds topics before and after.
    virtual void notifyPostShowPage(bool hasEarlier, bool hasLater) = 0;
};

class AssistentViewer : public QTextBrowser {
    Q_OBJECT

public:
    AssistentViewer(const QString& container, QWidget* parent);
    ~AssistentViewer() override;

    const QString& getContainerName() const { return m_container; }

    // Without `keepHistory` the history starts anew with the topic; with it
    // the topic follows the one shown and later ones are dropped.
    void showTopic(const HelpTopic& topic, bool keepHistory, bool activateTab);
    void showFirstTopic();
    void showPreviousTopic();
    void showNextTopic();
    void reloadPage();
    // Replaces the page; the history stays.
    void setPlainText(const QString& text);
    // The widget whose window title receives each page's title; null for
    // the viewer itself.
    void setCaptionWidget(QWidget* widget) { m_captionWidget = widget; }
    // The terms are remembered for the next page.
    void highlightSearchParam(cRef<SearchParameter> search) { m_search = search; }
    cRef<SearchParameter> getSearchParam() const { return m_search; }

    // Observers are not owned; each is told once per event.
    void registerObserver(HelpViewerObserver* observer);
    void unregisterObserver(HelpViewerObserver* observer);

    // The topic shown; an empty one before the first or after a plain text.
    HelpTopic currentTopic() const;
    bool hasEarlierTopics() const { return m_index > 0; }
    bool hasLaterTopics() const { return m_index + 1 < static_cast<int>(m_history.size()); }

private slots:
    void followLink(const QUrl& link);

private:
    void showCurrent();

    QString m_container;
    QWidget* m_captionWidget = nullptr;
    std::vector<HelpTopic> m_history;
    int m_index = -1;
    bool m_showsPlainText = false;
    cRef<SearchParameter> m_search;
    std::vector<HelpViewerObserver*> m_observers;
};
