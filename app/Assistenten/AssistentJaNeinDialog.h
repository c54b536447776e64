#pragma once
// The yes/no assistant: "&Ja" accepts, "&Nein" rejects; Escape and the
// window's close count as no. Its place is kept under "AssiJaNeinPos".

#include "app/Assistenten/AssistentenViewerDialog.h"

class QHBoxLayout;
class QPushButton;

class AssistentJaNeinDialog : public AssistentenViewerDialog {
    Q_OBJECT

public:
    AssistentJaNeinDialog(QWidget* parent, const std::string& topicName, const std::string& container);

    bool setupButtonWidget();
    QPushButton* yesButton() const { return m_yesButton; }
    QPushButton* noButton() const { return m_noButton; }

private:
    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_yesButton = nullptr;
    QPushButton* m_noButton = nullptr;
};
