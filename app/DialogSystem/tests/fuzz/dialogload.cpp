// The dialog loader over a whole dialog file: the data model's reader of
// header, string table and control count, then the control stream read
// into a tree of controls by the dialog model, freed again.

#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "base/ApplicationInfo.h"
#include "services/UserInteraction.h"
#include "testkit/ContentHeaderWriter.h"
#include "testkit/DialogRecordWriter.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoDialogs.h"
#include "testkit/fuzz/FuzzTarget.h"

#include <fstream>
#include <memory>

namespace {

// Refused files answer with boxes; nobody reads them here.
class SilentResponder : public MessageResponder {
public:
    int answer(const MessageBoxRequest&) override { return 0; }
};

// An application folder whose index names one dialog, "adl/fuzz.adb".
class FuzzFolder {
public:
    FuzzFolder() : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
        m_folder.write(ADBManager::kIndexName, "Fuzz|1\n");
        cApplicationInfo::theInstance().setAppDir(m_folder.path());
        m_previous = UserInteraction::setResponder(&m_silent);
        m_index = std::make_unique<ADBManager>();
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
        UserInteraction::setResponder(m_previous);
    }
    std::string dialogFile() const { return m_folder.file("adl/fuzz.adb"); }
    ADBManager* index() { return m_index.get(); }
    MessageResponder* silent() { return &m_silent; }

private:
    testkit::TempDir m_folder;
    std::string m_oldAppDir;
    SilentResponder m_silent;
    MessageResponder* m_previous = nullptr;
    std::unique_ptr<ADBManager> m_index;
};

bool loadDialog(const std::uint8_t* data, std::size_t size) {
    static FuzzFolder folder;
    std::ofstream(folder.dialogFile(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    MessageResponder* previous = UserInteraction::setResponder(folder.silent());
    DialogSystem engine;
    Adb_Loader loader(folder.index());
    ADL_DialogControl root(&engine, engine.getGlobalDMIVariable());
    std::uint16_t count = 0;
    const bool loaded = loader.getDialog(1, &root, count) != nullptr;
    UserInteraction::setResponder(previous);
    return loaded;
}

// The demo dialogs and a small dialog with every part and a rule.
std::vector<std::string> dialogFiles() {
    std::vector<std::string> seeds;
    for (const auto& file : democontent::demoDialogFiles()) seeds.push_back(file.second);
    testkit::DialogControl field;
    field.type = "CO";
    field.tabId = 1;
    field.name = "Feld";
    field.dataSource = "Name";
    field.font = 0x8C;
    field.caption = "\"Feld\"";
    field.comboInfo = testkit::ComboInfoPart{0, 0, "makeList(\"a\")"};
    field.destination = "/.Fall";
    testkit::DialogRule rule;
    rule.name = "Regel";
    rule.condition = "~T";
    rule.jumps = {{"\"Hin\"", "/.Fall->Name"}};
    field.rules = std::vector<testkit::DialogRule>{rule};
    field.actions = std::vector<testkit::DialogAction>{{2, "Weiter", "1"}};
    testkit::DialogControl root;
    root.type = "DG";
    root.name = "Fuzz";
    root.children = {field};
    testkit::DialogFileWriter file;
    file.setDialog(root);
    seeds.push_back(file.bytes());
    return seeds;
}

}  // namespace

JVX_FUZZ_TARGET(dialogload, loadDialog, dialogFiles)
