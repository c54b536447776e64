#pragma once
// An assistant whose content is a help viewer on one help container: it
// shows the topic it was opened with (when both topic and container are
// given) as the start of a new history, lets the viewer's links open in
// itself and write each page's title into the frame title, and offers the
// viewer's history as slots. The help, information, yes/no, checker and
// tips assistants derive from it.

#include "app/Assistenten/AssistentViewer.h"
#include "app/Assistenten/AssistentenDialog.h"

#include <string>

class HelpTopic;

class AssistentenViewerDialog : public AssistentenDialog, public HelpViewerObserver {
    Q_OBJECT

public:
    AssistentenViewerDialog(QWidget* parent, const std::string& topicName, const std::string& container,
                            const std::string& positionKey, bool withSpacer);
    // The topic is shown as given, group and arguments included.
    AssistentenViewerDialog(QWidget* parent, const HelpTopic& topic, const std::string& container,
                            const std::string& positionKey, bool withSpacer);
    ~AssistentenViewerDialog() override;

    // The start of a new history.
    void showTopic(const HelpTopic& topic);
    // Replaces the page by the plain text.
    void setText(const std::string& text);
    // Null when the viewer could not be made.
    AssistentViewer* getViewer() const { return m_viewer; }
    const std::string& getTopicName() const { return m_topicName; }

    virtual bool setupViewerWidget(const std::string& container);
    // Derived assistants enable their history buttons here; nothing here.
    bool notifyLoadPage(const QString& page) override;
    void notifyPostShowPage(bool hasEarlier, bool hasLater) override;

public slots:
    virtual void viewHome();
    virtual void viewNextTopic();
    virtual void viewPreviousTopic();
    virtual void reloadPage();

private:
    AssistentViewer* m_viewer = nullptr;
    std::string m_topicName;
};
