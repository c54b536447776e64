/*
 * Builds a file question from the dialog's settings and hands it to the installed chooser or,
 * without one, to a Qt file dialog. exec fills a FileDialogRequest from caption, filter, suffix,
 * start folder and preselection. Only an accepted, non-empty answer replaces the selection.
 */
#include "app/Core/FileDialog.h"

#include "app/Core/DmTagReplacer.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// A plain file dialog where a person can see it; cancelled otherwise.
class StandardFileChooser : public FileChooser {
public:
    bool choose(const FileDialogRequest& request, QWidget* parent, std::string& chosen) override {
        // Without a screen the question is cancelled before any window is built.
        if (!StandardMessageResponder::canShowDialogs()) return false;
        const bool saving = request.operation == JVX_FilesAndPaths::Save;
        QFileDialog dialog(parent, Encoding::toQString(request.caption), Encoding::toQString(request.initialDir));
        dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        // Saving accepts names of files that do not exist yet; opening accepts only existing ones.
        dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setNameFilters(JVX_FilesAndPaths::convertToQtFileFilter(request.filter));
        dialog.setDefaultSuffix(Encoding::toQString(request.defaultSuffix));
        if (!request.selection.empty()) dialog.selectFile(Encoding::toQString(request.selection));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
        // Only the first chosen file is taken.
        chosen = Encoding::fromQString(dialog.selectedFiles().front());
        return true;
    }
};

FileChooser* installedChooser = nullptr;

FileChooser& chooser() {
    static StandardFileChooser standard;
    // The standard chooser is built on first use and serves whenever none is installed.
    return installedChooser ? *installedChooser : standard;
}

}  // namespace

// Filter and suffix are read from the data model here, once; setOverrideFilterAndSuffix replaces
// both afterwards.
JVX_FileDialog::JVX_FileDialog(QWidget* parent, JVX_FilesAndPaths::eFileOperation operation,
                               const std::string& caption)
    : m_operation(operation),
      m_defaultSuffix(JVX_FilesAndPaths::getDefaultSuffix(operation)),
      m_fileFilter(JVX_FilesAndPaths::getFileFilter(operation)),
      m_caption(caption),
      m_parent(parent) {}

JVX_FileDialog::~JVX_FileDialog() = default;

void JVX_FileDialog::setOverrideFilterAndSuffix(const std::string& filter, const std::string& suffix) {
    m_fileFilter = filter;
    m_defaultSuffix = suffix;
}

int JVX_FileDialog::exec(int dialogType) {
    FileDialogRequest request;
    request.operation = m_operation;
    request.caption = m_caption.empty() ? defaultCaption(m_operation) : m_caption;
    request.filter = m_fileFilter;
    request.defaultSuffix = m_defaultSuffix;
    // An explicit start folder wins; otherwise a take-over starts in the last take-over folder and
    // every other operation in the last work folder.
    if (!m_initialDir.empty())
        request.initialDir = m_initialDir;
    else
        request.initialDir = m_operation == JVX_FilesAndPaths::Convert ? JVX_FilesAndPaths::getConvertPath()
                                                                       : JVX_FilesAndPaths::getLastWorkDir();
    request.selection = m_selection;
    request.dialogType = dialogType;
    std::string chosen;
    // A cancel or an empty answer returns 0 and leaves the selection as it was.
    if (!chooser().choose(request, m_parent, chosen) || chosen.empty()) return 0;
    m_selection = chosen;
    return 1;
}

std::string JVX_FileDialog::defaultCaption(JVX_FilesAndPaths::eFileOperation operation) {
    switch (operation) {
    case JVX_FilesAndPaths::Open:
        return AppNameTagReplacer::theInstance()->processString(w1252("[[FileNames.FileName]] öffnen"));
    case JVX_FilesAndPaths::Save:
        return AppNameTagReplacer::theInstance()->processString("[[FileNames.FileName]] speichern");
    // Convert and any other operation get the fixed take-over title, without tags.
    default:
        return w1252("Datenübernahme");
    }
}

FileChooser* JVX_FileDialog::setChooser(FileChooser* chooser) {
    // Returning the previous chooser lets a caller put it back after a scripted run.
    FileChooser* previous = installedChooser;
    installedChooser = chooser;
    return previous;
}
