/*
 * Fills the base dialog's content frame with an AssistentViewer on the given container and shows
 * the opening topic in it. Both constructors build the viewer first and show the topic only when a
 * container was named; the name-based one also needs a non-empty topic name. The dialog observes
 * the viewer and unregisters in its destructor. The navigation slots forward to the viewer and do
 * nothing when it could not be made.
 */
#include "app/Assistenten/AssistentenViewerDialog.h"

#include "app/Core/HelpTopic.h"
#include "app/Core/MacSystemException.h"
#include "app/WindowLayout/FrameTitle.h"
#include "services/Encoding.h"

#include <QFrame>
#include <QVBoxLayout>

#include <exception>

AssistentenViewerDialog::AssistentenViewerDialog(QWidget* parent, const std::string& topicName,
                                                 const std::string& container, const std::string& positionKey,
                                                 bool withSpacer)
    : AssistentenDialog(parent, positionKey, withSpacer), m_topicName(topicName) {
    setupViewerWidget(container);
    // An empty topic or container leaves the viewer empty; setText or showTopic can fill it later.
    if (!topicName.empty() && !container.empty()) {
        HelpTopic topic;
        topic.setTopicName(Encoding::toQString(topicName));
        showTopic(topic);
    }
}

AssistentenViewerDialog::AssistentenViewerDialog(QWidget* parent, const HelpTopic& topic,
                                                 const std::string& container, const std::string& positionKey,
                                                 bool withSpacer)
    : AssistentenDialog(parent, positionKey, withSpacer), m_topicName(Encoding::fromQString(topic.getTopicName())) {
    setupViewerWidget(container);
    if (!container.empty()) showTopic(topic);
}

AssistentenViewerDialog::~AssistentenViewerDialog() {
    if (m_viewer) m_viewer->unregisterObserver(this);
}

bool AssistentenViewerDialog::setupViewerWidget(const std::string& container) {
    QFrame* content = getViewerWidget();
    if (!content) return false;
    try {
        m_viewer = new AssistentViewer(Encoding::toQString(container), content);
        m_viewer->setCaptionWidget(getFrameTitle());
        m_viewer->setFocusPolicy(Qt::NoFocus);
        m_viewer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setupFrameTitle(m_viewer);
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(m_viewer);
        // The content frame never shrinks below 320 by 250, and this also feeds the
        // minimumSizeHint that applyDefaultLayout resizes to.
        content->setMinimumSize(320, 250);
        m_viewer->registerObserver(this);
        return true;
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    // After a caught exception the partly set up viewer is deleted and the pointer nulled.
    // getViewer then returns null, and each forwarding method does nothing.
    delete m_viewer;
    m_viewer = nullptr;
    return false;
}

void AssistentenViewerDialog::showTopic(const HelpTopic& topic) {
    if (m_viewer) m_viewer->showTopic(topic, false, true);
}

void AssistentenViewerDialog::setText(const std::string& text) {
    if (m_viewer) m_viewer->setPlainText(Encoding::toQString(text));
}

bool AssistentenViewerDialog::notifyLoadPage(const QString&) { return false; }

void AssistentenViewerDialog::notifyPostShowPage(bool, bool) {}

void AssistentenViewerDialog::viewHome() {
    if (m_viewer) m_viewer->showFirstTopic();
}

void AssistentenViewerDialog::viewNextTopic() {
    if (m_viewer) m_viewer->showNextTopic();
}

void AssistentenViewerDialog::viewPreviousTopic() {
    if (m_viewer) m_viewer->showPreviousTopic();
}

void AssistentenViewerDialog::reloadPage() {
    if (m_viewer) m_viewer->reloadPage();
}
