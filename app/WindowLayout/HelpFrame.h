#pragma once
// The main-window frame beside the dialogs that shows help on the current
// input ("HelpFrame"). For now it holds one tab: the checker, which lists
// the messages of the open dialog; the dialog engine finds the checker
// through the frame's name. The help pages join as tabs of their own.
// GUI thread only.

#include <QWidget>

class QTabWidget;
class ValidationPreview;

class HelpFrame : public QWidget {
    Q_OBJECT

public:
    explicit HelpFrame(QWidget* parent);

    ValidationPreview* getValidationPreview() const { return m_checker; }
    QTabWidget* getTabWidget() const { return m_tabs; }

private:
    QTabWidget* m_tabs;
    ValidationPreview* m_checker;
};
