#pragma once
// The tax-saving tips: ready-made entries that the user can drop into a text
// field of an input dialog, and that feed the auto-completion of its text
// fields. The tips of a dialog come from "Quorlen.ini" in the program folder
// and, ahead of those, from the user's own tips file named by the setting
// "Anzeige"/"UserDulmarTipps".
//
// Both files: section "VORBELEGUNGEN" maps a dialog's numeric id (decimal)
// to the name of the section holding its tips; that section holds keys
// "1", "2", ... in unbroken order, one tip each; the list ends at the first
// missing or empty key. Missing files, entries or sections give no tips and
// report nothing. Texts are Windows-1252. GUI thread only.

#include "app/Core/ConfigurationHandle.h"
#include "app/Core/ImportData.h"
#include "base/IniFile.h"

#include <list>
#include <string>

// "VORBELEGUNGEN".
constexpr const char* cszDulmarTippsSection = "VORBELEGUNGEN";
// The program's tips file in the program folder.
constexpr const char* cszDulmarTippsFile = "Quorlen.ini";

class DulmarTipps {
public:
    // Opens the program's tips file and follows the user tips setting.
    DulmarTipps();
    virtual ~DulmarTipps();

    // The user's tips of the dialog first, then the program's, each in key
    // order; a tip in both files is listed twice.
    std::list<std::string> getDulmarTipps(int dialogId);

    // The name of the dialog's tip section in the file; empty without one.
    static std::string findDialogSection(cIniFile& ini, int dialogId);
    // Appends the dialog's tips found in the file.
    static void getDulmarTipps(cIniFile& ini, int dialogId, std::list<std::string>& tips);

    // Binds the user's file to the path the setting names now, when that is
    // another path (compared as the file system does, by case).
    void checkUserTippsIni();

private:
    cIniFile m_programIni;
    cIniFile m_userIni;
    cReadHandle<std::string> m_userTippsSetting;
};

// One tip as importable data: it fills a single-line edit control.
class DulmarTipp : public ImportData {
public:
    explicit DulmarTipp(const std::string& text);

    // The tip for the expression "[$654]" in any letter case, otherwise an
    // empty text; a STRING either way.
    DataType getData(const std::string& expression) override;

    using ImportData::canImportInto;
    using ImportData::importInto;
    // Any existing single-line edit control takes a tip.
    bool canImportInto(UI_EditLineControl* control) override;
    // Activates the control, shows the tip in it and commits it as when the
    // user leaves the control. False without a control or while the dialog
    // engine provides no access to its controls.
    bool importInto(UI_EditLineControl* control) override;

private:
    std::string m_text;
};
