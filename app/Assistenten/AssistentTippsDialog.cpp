/*
 * Builds the tips assistant around a TippsTricksContainer that the dialog owns. The constructor
 * sets up the title and close button, creates the container, enables the history buttons from it
 * and shows its current topic. The three history slots replace the viewer's own history. First
 * shows the container's news topic, and previous and next show the topic the container returns for
 * that direction. Every page load and show re-reads the container to enable the buttons, ignoring
 * the viewer's flags.
 */
#include "app/Assistenten/AssistentTippsDialog.h"

#include "app/Core/HelpTopic.h"
#include "app/WindowLayout/FrameTitle.h"
#include "services/Encoding.h"

#include <QPushButton>

AssistentTippsDialog::AssistentTippsDialog(QWidget* parent, const std::string& topicName,
                                           const std::string& container)
    : AssistentenViewerDialog(parent, topicName, container, "AssiTippsPos", true) {
    setupTipsFrameTitle();
    setupButtonWidget();
    // Until this line m_tips is null, and enableTipButtons and the view slots test for that.
    // hasHome, hasPreviousTopic, hasNextTopic and tips() do not, so they need a finished
    // construction.
    m_tips = std::make_unique<TippsTricksContainer>();
    enableTipButtons();
    viewTopic(m_tips->getCurrentTopic());
}

// The tip current now is the one the next start follows.
AssistentTippsDialog::~AssistentTippsDialog() = default;

bool AssistentTippsDialog::setupTipsFrameTitle() {
    FrameTitle* title = getFrameTitle();
    if (!title) return false;
    return AssistentButtons::build([&] {
        // The fixed title is set here, inside the guarded build, before the history buttons are
        // added.
        title->setTitle("Tipps und Tricks");
        m_history = AssistentButtons::addHistory(title, this, QStringLiteral("Erster Tipp"),
                                                 QStringLiteral("Vorheriger Tipp"), QStringLiteral("Nächster Tipp"));
    });
}

bool AssistentTippsDialog::setupButtonWidget() {
    if (!getButtonWidget()) return false;
    return AssistentButtons::build([&] {
        m_buttonLayout = AssistentButtons::row(getButtonWidget());
        m_closeButton = AssistentButtons::addClose(m_buttonLayout);
        connect(m_closeButton, &QPushButton::clicked, this, &AssistentTippsDialog::reject);
    });
}

void AssistentTippsDialog::enableTipButtons() {
    if (m_tips) m_history.setEnabled(hasHome(), hasPreviousTopic(), hasNextTopic());
}

void AssistentTippsDialog::viewTopic(const std::string& topicName) {
    HelpTopic topic;
    topic.setTopicName(Encoding::toQString(topicName));
    // A name that gives no valid topic falls back to viewHome, which shows the news topic.
    if (topic.isValid())
        showTopic(topic);
    else
        viewHome();
}

void AssistentTippsDialog::viewHome() {
    if (m_tips) showTopic(HelpTopic(Encoding::toQString(m_tips->getNewsTopic()), QString()));
}

void AssistentTippsDialog::viewNextTopic() {
    // getNextTopic is asked only while hasNextTopic holds; otherwise the click does nothing.
    if (m_tips && m_tips->hasNextTopic()) viewTopic(m_tips->getNextTopic());
}

void AssistentTippsDialog::viewPreviousTopic() {
    if (m_tips && m_tips->hasPreviousTopic()) viewTopic(m_tips->getPreviousTopic());
}

bool AssistentTippsDialog::notifyLoadPage(const QString&) {
    enableTipButtons();
    return false;
}

// The viewer's earlier/later flags are ignored; the container alone decides which tip buttons are
// on.
void AssistentTippsDialog::notifyPostShowPage(bool, bool) { enableTipButtons(); }
