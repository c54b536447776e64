#include "app/Main/ScriptDialogs/DMFileDialogImpl.h"

#include "app/Core/FilesAndPaths.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/ScriptDialogs/ModalRun.h"
#include "services/Encoding.h"

#include <QFileDialog>

DMFileDialogImpl* DMFileDialogImpl::theInstance() {
    static DMFileDialogImpl instance;
    return &instance;
}

bool DMFileDialogImpl::executeOpenDialog(const std::string& caption, const DMFileName& initialFile,
                                         const std::string& filter, const std::string& suffix) {
    return execute(true, caption, initialFile, filter, suffix);
}

bool DMFileDialogImpl::executeSaveDialog(const std::string& caption, const DMFileName& initialFile,
                                         const std::string& filter, const std::string& suffix) {
    return execute(false, caption, initialFile, filter, suffix);
}

bool DMFileDialogImpl::execute(bool open, const std::string& caption, const DMFileName& initialFile,
                               const std::string& filter, const std::string& suffix) {
    QFileDialog dialog(open ? QApplicationAccess::getMainWidget() : nullptr, Encoding::toQString(caption));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(JVX_FilesAndPaths::convertToQtFileFilter(filter));
    // Only a new name gets the suffix; a file to open is named as it is.
    if (!open) dialog.setDefaultSuffix(Encoding::toQString(suffix));
    dialog.setDirectory(Encoding::toQString(initialFile.getFullPath()));
    std::string name = initialFile.m_fileName;
    if (!initialFile.m_extension.empty()) name += DMFileName::sm_extensionChar + initialFile.m_extension;
    dialog.selectFile(Encoding::toQString(name));

    bool accepted = false;
    runReportedModal(dialog, [&] { accepted = dialog.exec() == QDialog::Accepted; });
    if (!accepted || dialog.selectedFiles().isEmpty()) return false;
    // A name the program's texts cannot hold would name another file.
    std::string chosen;
    if (!Encoding::utf8ToWindows1252(dialog.selectedFiles().first().toStdString(), chosen)) return false;
    m_fileName.clear();
    m_fileName.parse(chosen);
    return !m_fileName.compose().empty();
}
