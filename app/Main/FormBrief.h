#pragma once
// A form letter: an RTF template whose placeholders in square brackets name
// data-model nodes below "/.System.Program.Formbriefe" is written to a
// document with each placeholder naming a text node replaced by that text.
// The template is handled as bytes, without parsing the RTF: a placeholder
// is any bracketed text wherever it stands. Bracketed text that is no node
// path, or names a node of another kind, stays as it is; an inserted value
// is escaped for RTF and never searched for placeholders itself. A "[" without
// a "]" after it takes the rest of the template as its placeholder.
//
// Templates lie in "vorlagen/" of the program folder. Letters and templates
// open in the RTF editor the user configured ("ExterneProgramme":
// "UseSpecifiedRtf", "RtfEditorPath") or in the desktop's application.
// Failures are thrown as xWzqMessageExc; a placeholder that cannot be
// replaced is reported in a warning box and left in the letter. Paths and
// texts are Windows-1252. GUI thread only.

#include "app/Core/DMInfo.h"

#include <string>

constexpr const char* cszDmFormbriefBasePath = "/.System.Program.Formbriefe";
constexpr char cBeginDMExpressionTag = '[';
constexpr char cEndDMExpressionTag = ']';

// The messages (UTF-8 source; shown through w1252). "%0" is the parameter.
constexpr const char* cszFormbriefTemplateNotFound = "Die Vorlage für den Formbrief wurde nicht gefunden.";
constexpr const char* cszErrorLoadingFormbriefTpl = "Die Vorlage für den Formbrief konnte nicht geladen werden.";
constexpr const char* cszErrorSavingFormbrief = "Der Formbrief konnte nicht gespeichert werden.";
constexpr const char* cszAssocRtfAppNotLaunched =
    "Die Datei %0 konnte nicht geöffnet werden.\n\nEntweder existiert die Datei nicht,\noder mit der Endung RTF "
    "ist kein Programm verknüpft,\nbzw. dieses Programm wurde deinstalliert/verschoben";
constexpr const char* cszSpecRtfAppNotLaunched =
    "Die Rtf-Anwendung %0 die in den Optionen angegeben ist, konnte nicht gestartet werden.";
constexpr const char* cszErrorReplacingVariable = "Fehler beim Ersetzen eines Platzhalters im Formbrief.";

class cFormBrief {
public:
    // Only the template, to be edited.
    explicit cFormBrief(const std::string& templatePath);
    cFormBrief(const std::string& templatePath, const std::string& documentPath);
    virtual ~cFormBrief();

    // Reads the template, replaces the placeholders and writes the letter;
    // nothing is written when reading fails. Throws on failure.
    void ProcessFormBrief();
    // The whole template, bytes as they are.
    void ReadFormBriefTemplate(std::string& text);
    void ReplaceDmExpressions(std::string& text);
    // The placeholder's text becomes the escaped value of the text node it
    // names: true. False, with the text unchanged, for anything else.
    bool ProcessAlias(std::string& placeholder);
    // Replaces the document by the text in one step: an earlier letter
    // stays whole when writing fails.
    void WriteFinalFormBrief(const std::string& text);

    void editDocument();
    void editTemplate();

    // The program folder's "vorlagen/".
    static std::string getTemplateBasePath();
    // The configured editor when "UseSpecifiedRtf" is on and
    // "RtfEditorPath" is longer than one character, else the desktop's.
    static void launchRtfEditor(const std::string& file);
    static void LaunchAssocEditor(const std::string& file);
    // Starts the program, not through a shell, with the file name as its
    // one argument, exactly as it is.
    static void LaunchSpecEditor(const std::string& file, const std::string& program);

    // The value as RTF text: "\", "{" and "}" escaped, each line break a
    // "\line ".
    static std::string escapeRtf(const std::string& value);

private:
    std::string m_template;
    std::string m_document;
    cDMInfo m_info;
};
