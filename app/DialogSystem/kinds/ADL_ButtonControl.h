#pragma once
// A button ("BA") runs the actions of its record when pressed and then
// jumps to its destination, usually a sub-dialog of the current topic.
// Hovering shows the text of its tooltip expression, or "Gehe zu: " and
// the caption of the topic it leads to.

#include "app/DialogSystem/kinds/ADL_StaticControls.h"

class cDlgParam;
namespace GotoNavigation {
class GotoRepresentation;
}

class ADL_ButtonControl : public ADL_StaticControl {
public:
    // The sender the request of a press carries, and the one of the hover
    // text's destination.
    static const char* const kPressSender;
    static const char* const kTooltipSender;
    // The interpreter variable that names the button whose press leaves
    // the dialog.
    static const char* const kPressedButtonVariable;

    ADL_ButtonControl();
    explicit ADL_ButtonControl(DialogSystem* engine);

    // The caption; "..." without one.
    std::string getDisplayValue() override;
    // A button has no value.
    void loadDmValue() override {}
    // Makes the record of a dialog whose record is not there yet real; the
    // press always goes on.
    bool validate(int row, eValidationType kinds) override;
    // Whether a press made the dialog's record real.
    bool isModified() override { return m_bModified; }

    // Adds a destination the navigation cannot reach to the error report;
    // a first-person target counts as reachable when the second person's
    // is (the content names the first where both exist).
    void traceInformation(cTDLNode* node, std::string& text, int level) override;
    // The dialog and sub-dialog of the destination; nothing without one.
    void getDestDlgParam(cDlgParam& request);
    // The hover text, computed now.
    const std::string& getButtonText();
    // The press, as the widget drives it: the record of the dialog made
    // real, the actions run in order, then the jump to the destination
    // queued (row: -1, or the row of a table cell's button).
    void press(int row);

private:
    // The destination the data leads to now; an invalid one without a
    // destination. Row as for press.
    GotoNavigation::GotoRepresentation destination(int row);

    bool m_bModified = false;
    std::string m_sButtonText;
};
