#pragma once
// The information assistant: a help topic with its arguments, or the
// caller's heading and text of a plausibility message, and "&Schließen".
// Its place is kept under "AssiInfoPos".

#include "app/Assistenten/AssistentenViewerDialog.h"

class QHBoxLayout;
class QPushButton;

class AssistentInfoDialog : public AssistentenViewerDialog {
    Q_OBJECT

public:
    AssistentInfoDialog(QWidget* parent, const HelpTopic& topic, const std::string& container);

    bool setupButtonWidget();
    QPushButton* closeButton() const { return m_closeButton; }

private:
    QHBoxLayout* m_buttonLayout = nullptr;
    QPushButton* m_closeButton = nullptr;
};
