/*
 * Implements the assistant viewer as a QTextBrowser that handles link clicks itself. It keeps a
 * vector of topics and an index into it, -1 while empty. showTopic and the followLink slot add to
 * that history, while the first, previous and next methods only move the index. Every path ends in
 * showCurrent, which notifies observers before and after rendering. setPlainText marks the page so
 * that reloadPage and currentTopic ignore the history until the next topic is shown.
 */
#include "app/Assistenten/AssistentViewer.h"

#include "app/Core/SearchParameter.h"

#include <QUrl>

#include <algorithm>

AssistentViewer::AssistentViewer(const QString& container, QWidget* parent)
    : QTextBrowser(parent), m_container(container) {
    setObjectName(QStringLiteral("AssistentViewer"));
    // Off, so clicks reach followLink instead of QTextBrowser loading the link itself.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &AssistentViewer::followLink);
}

AssistentViewer::~AssistentViewer() = default;

void AssistentViewer::showTopic(const HelpTopic& topic, bool keepHistory, bool) {
    // A negative index means nothing was shown yet, so there is no history to keep.
    if (!keepHistory || m_index < 0) {
        m_history.clear();
    } else {
        // Example: with a history of 4 and index 1, entries 0 and 1 stay; the new topic becomes
        // entry 2 and the index becomes 2.
        m_history.resize(static_cast<std::size_t>(m_index) + 1);
    }
    m_history.push_back(topic);
    m_index = static_cast<int>(m_history.size()) - 1;
    showCurrent();
}

void AssistentViewer::showFirstTopic() {
    if (m_history.empty()) return;
    m_index = 0;
    showCurrent();
}

void AssistentViewer::showPreviousTopic() {
    if (!hasEarlierTopics()) return;
    --m_index;
    showCurrent();
}

void AssistentViewer::showNextTopic() {
    if (!hasLaterTopics()) return;
    ++m_index;
    showCurrent();
}

void AssistentViewer::reloadPage() {
    // After a plain text, reload does nothing, so the plain text stays on screen.
    if (m_index >= 0 && !m_showsPlainText) showCurrent();
}

void AssistentViewer::setPlainText(const QString& text) {
    m_showsPlainText = true;
    QTextBrowser::setPlainText(text);
}

void AssistentViewer::registerObserver(HelpViewerObserver* observer) {
    // Null and duplicates are ignored, so each observer hears each event once.
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void AssistentViewer::unregisterObserver(HelpViewerObserver* observer) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

HelpTopic AssistentViewer::currentTopic() const {
    if (m_index < 0 || m_showsPlainText) return HelpTopic();
    return m_history[static_cast<std::size_t>(m_index)];
}

void AssistentViewer::followLink(const QUrl& link) {
    const QString target = link.toString(QUrl::PrettyDecoded);
    if (!target.isEmpty()) showTopic(HelpTopic(target, QString()), true, false);
}

void AssistentViewer::showCurrent() {
    const HelpTopic& topic = m_history[static_cast<std::size_t>(m_index)];
    const QString name = topic.getTopicName();
    // The loop runs over a copy, so an observer may register or unregister during the call without
    // invalidating it.
    for (HelpViewerObserver* observer : std::vector<HelpViewerObserver*>(m_observers)) observer->notifyLoadPage(name);
    const QString title = topic.getTopicTitle().isEmpty() ? name : topic.getTopicTitle();
    m_showsPlainText = false;
    // The title is escaped so markup in it shows as text.
    setHtml(QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped()));
    (m_captionWidget ? m_captionWidget : static_cast<QWidget*>(this))->setWindowTitle(title);
    for (HelpViewerObserver* observer : std::vector<HelpViewerObserver*>(m_observers))
        observer->notifyPostShowPage(hasEarlierTopics(), hasLaterTopics());
}
