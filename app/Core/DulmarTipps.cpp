/*
 * Collects an input dialog's tips from the user's and the program's ini file and wraps one tip as
 * importable data. Before each lookup the user file is rebound to the path the setting holds at
 * that moment. A tip reaches an edit control only through the EditLineAccess provider.
 */
#include "app/Core/DulmarTipps.h"

#include "app/Core/Configuration.h"
#include "app/Core/EditLineAccess.h"
#include "base/ApplicationInfo.h"
#include "datamodel/values/DataType.h"

#include <QByteArray>

namespace {

const char* const kSettingsSection = "Anzeige";
const char* const kUserTippsKey = "UserDulmarTipps";
// The expression that asks a tip for its text.
const char* const kTipExpression = "[$654]";

}  // namespace

DulmarTipps::DulmarTipps()
    : m_programIni(cApplicationInfo::theInstance().getFilenameInAppDir(cszDulmarTippsFile)),
      m_userTippsSetting(cConfiguration::theInstance()->GetHString(kSettingsSection, kUserTippsKey, "")) {}

DulmarTipps::~DulmarTipps() = default;

std::list<std::string> DulmarTipps::getDulmarTipps(int dialogId) {
    std::list<std::string> tips;
    // An empty setting skips the user file entirely, without rebinding it.
    if (!m_userTippsSetting.Value().empty()) {
        checkUserTippsIni();
        getDulmarTipps(m_userIni, dialogId, tips);
    }
    getDulmarTipps(m_programIni, dialogId, tips);
    return tips;
}

std::string DulmarTipps::findDialogSection(cIniFile& ini, int dialogId) {
    return ini.GetString(cszDulmarTippsSection, std::to_string(dialogId).c_str(), "");
}

void DulmarTipps::getDulmarTipps(cIniFile& ini, int dialogId, std::list<std::string>& tips) {
    const std::string section = findDialogSection(ini, dialogId);
    if (section.empty()) return;
    // Keys count up from 1 until a lookup gives an empty text: keys 1, 2 and 4 yield two tips.
    for (int key = 1;; ++key) {
        std::string tip = ini.GetString(section.c_str(), std::to_string(key).c_str(), "");
        if (tip.empty()) return;
        tips.push_back(std::move(tip));
    }
}

void DulmarTipps::checkUserTippsIni() {
    const std::string path = m_userTippsSetting.Value();
    if (path != m_userIni.GetPath()) m_userIni.SetPath(path);
}

DulmarTipp::DulmarTipp(const std::string& text) : m_text(text) {}

DataType DulmarTipp::getData(const std::string& expression) {
    // Compared without regard to letter case, over exactly the expression's bytes.
    const bool asksForTheTip = QByteArray(expression.data(), static_cast<int>(expression.size())).compare(kTipExpression, Qt::CaseInsensitive) == 0;
    return DataType(asksForTheTip ? m_text : std::string());
}

bool DulmarTipp::canImportInto(UI_EditLineControl* control) { return control != nullptr; }

bool DulmarTipp::importInto(UI_EditLineControl* control) {
    EditLineAccess* access = EditLineAccess::provider();
    if (!control || !access) return false;
    // The text is set after activation and committed last, so it is stored as if the user had
    // typed it and left the field.
    access->activate(control);
    access->setText(control, m_text);
    access->commit(control);
    return true;
}
