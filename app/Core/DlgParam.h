#pragma once
// The request that travels with every call to show, find or jump to an
// input dialog: which dialog, for which record and person, where the focus
// goes, and how the navigation is to search. The navigation, the dialog
// engine, dialog buttons, help and print-preview links and the developer's
// jump tool make it; the dialog engine keeps a copy of the request of the
// dialog on screen. A plain value: copies take every field.

#include <cstdint>
#include <iosfwd>
#include <string>

// The person a request is for.
enum eSexState : std::int32_t {
    // Either person; never asked of a dialog that is shown.
    SXT_DONTCARE = 0,
    // The wife (second person): the interpreter's "person" 1.
    SXT_WIFE = 1,
    // The man or the single taxpayer (first person): "person" 0.
    SXT_MAN = 2,
    SXT_HUSBAND = SXT_MAN,
    // The spouse of the person on screen; never asked of a dialog that is
    // shown.
    SXT_SPOUSE = 3,
    // The same person as the node the search starts from.
    SXT_STARTNODE = 4,
};

class cDlgParam {
public:
    // A request from this sender with every number 0, every flag false and
    // no control.
    explicit cDlgParam(const std::string& sender);
    // A request for the dialog, record, control and person; the sender is
    // "Unknown Sender!".
    cDlgParam(std::uint16_t dialogId, std::uint16_t recNum, const std::string& controlName, eSexState sex);
    cDlgParam(const cDlgParam&) = default;
    cDlgParam& operator=(const cDlgParam&) = default;
    virtual ~cDlgParam();

    // Dialog id, record number and person to 0; the rest stays.
    void SetNull();
    // No dialog, record, person or control.
    bool IsNull() const;

    // The dialog's number in the dialog index; 0 together with Reload means
    // the dialog on screen.
    std::uint16_t ID = 0;
    // When nonzero: below the dialog found, search on for this dialog.
    std::uint16_t SubDlg = 0;
    // The control that gets the focus after the jump; empty: the dialog.
    std::string Text;
    // The record of a repeated topic; the interpreter's "recNum".
    std::uint16_t Rec = 0;
    // The dialog shows a record that does not exist yet: no visibility
    // expressions, no validations.
    bool Virtual = false;
    eSexState Sex = SXT_DONTCARE;
    // When no node is found for the person, search again for either.
    bool SexFallback = false;
    // Set by the dialog engine while it reloads the dialog on screen.
    bool ForceReload = false;
    // When the node found is not available, take its nearest available
    // ancestor.
    bool Near = false;
    // Jump without asking whether the dialog on screen may be left.
    bool NoValidation = false;
    // Close the dialog on screen and load its description again.
    bool Reload = false;
    // Travels with the request; no part of the program reads it.
    std::uint16_t Reserved16 = 0;
    // Who asked, for traces and the developer's node information.
    std::string Sender;
    // When nonzero: no jump; the control with this tab id in the dialog on
    // screen gets the focus.
    std::int32_t TabID = 0;
    // Two more values that travel with the request unread.
    std::uint32_t Reserved32 = 0;
    int ReservedInt = 0x8000;
};

// "{ID=.., Rec=.., Sex=.., Near=0|1, SubDlg=.., TabID=..}", numbers in
// decimal. There is no parser: the form is for traces only.
std::ostream& operator<<(std::ostream& out, const cDlgParam& param);
