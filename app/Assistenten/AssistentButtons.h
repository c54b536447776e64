#pragma once
// The buttons the assistants share: push buttons with a toolbar picture,
// the row they stand in, the close button, and the three history buttons
// (first, previous, next) in the frame title. Texts are QStrings as shown.

#include <QString>

#include <functional>

class FrameTitle;
class QIcon;
class QHBoxLayout;
class QObject;
class QPushButton;
class QWidget;

namespace AssistentButtons {

// Runs the building steps; false when one raised a program fault or a
// standard exception (the buttons built so far stay).
bool build(const std::function<void()>& steps);

// The toolbar picture of the name in its plain size.
QIcon picture(const char* name);
// A horizontal row without margin on the widget.
QHBoxLayout* row(QWidget* widget);
// A push button in the row with the toolbar picture (plain size), text and
// tool tip.
QPushButton* add(QHBoxLayout* row, const char* picture, const QString& text, const QString& tip);
// "&Schließen", tool tip "Schließen", picture "schliessen-small".
QPushButton* addClose(QHBoxLayout* row);

struct History {
    QPushButton* first = nullptr;
    QPushButton* previous = nullptr;
    QPushButton* next = nullptr;

    void setEnabled(bool firstOn, bool previousOn, bool nextOn);
};

// "frametitle_anfang", "frametitle_zurueck" and "frametitle_vor" wired to
// the receiver's viewHome(), viewPreviousTopic() and viewNextTopic(), none
// an auto-default button.
History addHistory(FrameTitle* title, QObject* receiver, const QString& firstTip, const QString& previousTip,
                   const QString& nextTip);

}  // namespace AssistentButtons
