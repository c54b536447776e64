#pragma once
// The one message box of the main program. Every box replaces the tags in
// its text ("[[ProgramName]]"), is titled with the program's name, and is
// handed to the installed message responder of the services: the program
// installs the window that shows it at start, tests a recording responder.
// Results are Qt's button codes; a box that fails (no answer from the
// responder) gives the declining answer: No, or Cancel where there is one.
// The responder chooses the parent window itself. Texts are Windows-1252.

#include <QMessageBox>

#include <string>

class QWidget;

class JVX_MessageBox {
public:
    JVX_MessageBox() = delete;

    // "OK"; QMessageBox::Ok.
    static int Ok(const std::string& text, QMessageBox::Icon icon, QWidget* parent);
    // "Ja", "Nein"; QMessageBox::Yes or QMessageBox::No.
    static int YesNo(const std::string& text, QMessageBox::Icon icon, QWidget* parent);
    // "Ja", "Nein", "Abbrechen"; or, when the text asks "speichern?",
    // "Speichern", "Verwerfen", "Abbrechen". QMessageBox::Yes, No or Cancel
    // either way.
    static int YesNoCancel(const std::string& text, QMessageBox::Icon icon, QWidget* parent);

    // The text with its tags replaced by the program-wide replacer.
    static std::string getProcessedString(const std::string& text);
    // The program's name, the title of every box.
    static std::string getDefaultTitle();
};
