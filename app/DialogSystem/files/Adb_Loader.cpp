/*
 * Loads a dialog by id into a root supplied by the caller. getAdbFile creates the string table,
 * the header and the file reader, and hands all three to the root before reading the file that the
 * index names. getDialog then checks that the control stream begins with the dialog type code and
 * lets the root import the rest.
 */
#include "app/DialogSystem/files/Adb_Loader.h"

#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/DialogFileMessages.h"
#include "app/DialogSystem/files/JvxAdbFile.h"
#include "app/DialogSystem/stream/ImportInfo.h"
#include "datamodel/model/AdbFileHeader.h"
#include "datamodel/model/DMStringRes.h"

namespace {

constexpr std::uint16_t kDialogType = ADL_Control::typeCode('D', 'G');

}  // namespace

Adb_Loader::Adb_Loader(ADBManager* index) : m_pIndex(index) {}

Adb_Loader::~Adb_Loader() = default;

// A null index passed at construction falls back to the process-wide one, which is fetched again
// on each call.
ADBManager* Adb_Loader::index() const { return m_pIndex ? m_pIndex : ADBManager::theInstance(); }

JvxAdbFile* Adb_Loader::getAdbFile(std::uint16_t dialogId, ADL_DialogControl* root) {
    auto* strings = new DMStringRes;
    auto* header = new AdbService::AdbFileHeader(AdbService::AdbFileHeader::kBaseVersion,
                                                 AdbService::AdbFileHeader::kVersion);
    auto* file = new JvxAdbFile(*strings, *header);
    // The data goes to the root before the read, so on a failed read it stays with the root and
    // only null is returned.
    root->setDataRefs(file, strings, header);
    const std::string path = index()->getFileName(dialogId);
    if (path.empty() || !file->read(path)) {
        showDialogFileMessage("Der Dialog mit der ID >" + std::to_string(dialogId) + "< und dem Namen\n>" + path +
                        "< konnte nicht geladen werden!");
        return nullptr;
    }
    return file;
}

ADL_DialogControl* Adb_Loader::getDialog(std::uint16_t dialogId, ADL_DialogControl* root,
                                         std::uint16_t& controlCount) {
    controlCount = 0;
    JvxAdbFile* file = getAdbFile(dialogId, root);
    if (!file) return nullptr;
    // The count is set as soon as the file has been read, so it stays set even when the stream
    // check below fails.
    controlCount = static_cast<std::uint16_t>(file->getControlCount());

    ImportInfo info(root, file->getRawData(), file->getRawDataSize(), file->getStringResource());
    // The first word must be the "DG" type code; a stream too short to supply a word also fails.
    if (info.getWord() != kDialogType || info.failed()) {
        showDialogFileMessage("GetDialog: Erstes Control ist kein Dialog");
        return nullptr;
    }
    root->setDebugInfo(root->getHeader()->getDebugInfo() != 0);
    root->setTypeID(kDialogType);
    if (!root->import(&info) || info.failed()) return nullptr;
    return root;
}
