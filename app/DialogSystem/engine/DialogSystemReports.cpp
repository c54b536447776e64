// The developers' reports over every dialog of the navigation tree: the
// run-time errors of each dialog's content and the fields its expressions
// depend on. Each dialog is read into a temporary tree; the tax file is
// left with the records and change state it had.

#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/Navigation/TDLNode.h"
#include "base/ApplicationInfo.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/model/TransitiveNodeDependencyCollector.h"

#include <fstream>

namespace {
void append(const char* fileName, const std::string& text) {
    std::ofstream file(cApplicationInfo::theInstance().getAppDir() + fileName, std::ios::binary | std::ios::app);
    file << text;
}
}  // namespace

const char* const DialogSystem::kDialogErrorsFile = "DialogErrors.txt";
const char* const DialogSystem::kDialogDependenciesFile = "DialogDependencies.txt";

Node* DialogSystem::probeRecord(NodeTable* table) {
    if (!table) return nullptr;
    if (table->count() == 0) {
        if (table->create(1) == 0) return nullptr;
        m_probeRecords.emplace_back(table, table->getNodeNum(1));
    }
    return table->getNodeNum(1);
}

void DialogSystem::runReport(cTDLNode* node, const std::function<void(ADL_Control*)>& work) {
    if (!node || node->GetDialogId() == 0) return;
    setShowMessage(false);
    DataFile* file = cDataManagement::theInstance()->GetDataManager().getDataFile();
    const DataFile::DataState state = file->getDataState();
    readingLoad(node, [&](ADL_Control* root) {
        if (m_controlCount != 0) work(root);
    });
    // Newest first: a probe record may hold the table of an earlier one.
    for (auto probe = m_probeRecords.rbegin(); probe != m_probeRecords.rend(); ++probe)
        probe->first->destroy(probe->second, true);
    m_probeRecords.clear();
    file->setDataState(state);
}

void DialogSystem::searchDialogErrors(cTDLNode* node) {
    runReport(node, [&](ADL_Control* root) {
        std::string description;
        std::string errors;
        root->traceInformation(node, description, 0);
        root->traceOut(node, errors);
        if (!errors.empty()) append(kDialogErrorsFile, description + errors + "\n");
    });
}

void DialogSystem::searchDialogDependencies(cTDLNode* node) {
    runReport(node, [&](ADL_Control* root) {
        TransitiveNodeDependencyCollector collector;
        std::string description;
        std::string dependencies;
        root->traceInformation(node, description, 0);
        root->traceDependencies(node, &collector, dependencies);
        root->collectDependencies(node, &collector, dependencies);
        append(kDialogDependenciesFile, description + "\n" + dependencies + "\n");
    });
}
