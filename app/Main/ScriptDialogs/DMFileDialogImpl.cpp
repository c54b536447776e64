/*
 * Runs the program's file dialog for scripts and keeps the last chosen file in the singleton's
 * m_fileName, which getFileName returns; both questions go through execute.
 */
#include "app/Main/ScriptDialogs/DMFileDialogImpl.h"

#include "app/Core/FileDialog.h"
#include "app/Main/QApplicationAccess.h"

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
    JVX_FileDialog dialog(open ? QApplicationAccess::getMainWidget() : nullptr,
                          open ? JVX_FilesAndPaths::Open : JVX_FilesAndPaths::Save, caption);
    dialog.setOverrideFilterAndSuffix(filter, suffix);
    dialog.setInitialDir(initialFile.getFullPath());
    std::string name = initialFile.m_fileName;
    // Rebuilds the preselected name from its parts: file name "data" with extension "xml" gives
    // "data", the extension character and "xml". Without an extension the bare name is used.
    if (!initialFile.m_extension.empty()) name += DMFileName::sm_extensionChar + initialFile.m_extension;
    dialog.setSelection(name);
    if (dialog.exec(JVX_FileDialog::Other) != 1) return false;
    // Reached only after acceptance, where the previous file is dropped; an accepted choice that
    // composes to an empty path therefore leaves m_fileName empty and returns false.
    m_fileName.clear();
    m_fileName.parse(dialog.selectedFile());
    return !m_fileName.compose().empty();
}
