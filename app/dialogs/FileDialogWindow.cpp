/*
 * Shows Qt's non-native file dialog for an open, save or convert operation and returns the chosen
 * name as a program text. The constructor sets the title, modes and start folder from the
 * operation; setOverrideFilterAndSuffix adds the filters and the suffix for saving. accept keeps
 * the dialog open for names that cannot become Windows-1252, and selectedFile appends the suffix
 * afterwards. FileDialogChooser ties these together for one request: it picks the parent,
 * overrides the folder, preselects a cleaned name and runs the dialog through the modal runner
 * inside a shown report.
 */
#include "app/dialogs/FileDialogWindow.h"

#include "app/Core/MessageBox.h"
#include "app/dialogs/MessageBoxWindow.h"
#include "app/dialogs/ModalRunner.h"
#include "base/FilePath.h"
#include "services/Encoding.h"

#include <QDir>
#include <QStringList>

#include <algorithm>

const char* const JVX_FileDialog_Qt::cUnsupportedName =
    "Der Dateiname enthält Zeichen, die das Programm nicht verarbeiten kann.";

namespace {

// Folders from content or ini defaults may be written with "\".
QString toQtPath(std::string path) {
    // Every backslash becomes a slash, so "C:\Daten" becomes "C:/Daten".
    std::replace(path.begin(), path.end(), '\\', '/');
    return Encoding::toQString(path);
}

}  // namespace

JVX_FileDialog_Qt::JVX_FileDialog_Qt(QWidget* parent, JVX_FilesAndPaths::eFileOperation operation,
                                     const std::string& caption)
    : QFileDialog(parent), m_operation(operation) {
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowTitle(Encoding::toQString(caption.empty() ? JVX_FileDialog::defaultCaption(operation) : caption));
    const bool saving = operation == JVX_FilesAndPaths::Save;
    setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile lets open and convert return only a file that exists; AnyFile lets a save name
    // a new one.
    setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setDirectory(toQtPath(operation == JVX_FilesAndPaths::Convert ? JVX_FilesAndPaths::getConvertPath()
                                                                  : JVX_FilesAndPaths::getLastWorkDir()));
}

void JVX_FileDialog_Qt::setOverrideFilterAndSuffix(const std::string& filter, const std::string& suffix) {
    setNameFilters(JVX_FilesAndPaths::convertToQtFileFilter(filter));
    m_defaultSuffix = suffix;
}

std::string JVX_FileDialog_Qt::selectedFile() const {
    const QStringList files = selectedFiles();
    // No selection gives an empty string, which the chooser counts as no choice.
    if (files.isEmpty()) return std::string();
    FilePath path(Encoding::fromQString(files.front()));
    // Only a saved name gets the suffix: an opened file keeps the name it has.
    if (m_operation == JVX_FilesAndPaths::Save && path.getSuffix().empty() && !m_defaultSuffix.empty())
        path.setSuffix(m_defaultSuffix);
    return path.asString();
}

std::string JVX_FileDialog_Qt::cleanSelection(const std::string& name) {
    // Names of two characters or fewer are returned unchanged.
    if (name.size() <= 2) return name;
    const char separator = QDir::separator().toLatin1();
    const std::string doubled(2, separator);
    const bool network = name.compare(0, 2, doubled) == 0;
    std::string rest = network ? name.substr(2) : name;
    // The doubled separator is the platform's separator from QDir. Erasing one character and
    // searching again from the same spot shortens a run of any length; with "/" as separator,
    // "a///b" becomes "a/b". The leading pair is taken off first and put back afterwards, so
    // "//srv//x" becomes "//srv/x".
    for (std::size_t at = rest.find(doubled); at != std::string::npos; at = rest.find(doubled, at))
        rest.erase(at, 1);
    return network ? doubled + rest : rest;
}

void JVX_FileDialog_Qt::accept() {
    for (const QString& file : selectedFiles()) {
        std::string internal;
        // The first selected name that cannot be converted shows the warning and returns without
        // accepting.
        if (!Encoding::utf8ToWindows1252(file.toUtf8().toStdString(), internal)) {
            JVX_MessageBox::Ok(w1252(cUnsupportedName), QMessageBox::Warning, this);
            return;
        }
    }
    QFileDialog::accept();
}

bool FileDialogChooser::choose(const FileDialogRequest& request, QWidget* parent, std::string& chosen) {
    // Without a runner or a screen nothing is shown and chosen is left untouched.
    if (!ModalRun::isAvailable()) return false;
    // Built before the dialog and therefore destroyed after it, so the hidden report follows the
    // dialog's destruction.
    ModalShownReport shown(&request);
    JVX_FileDialog_Qt dialog(MessageBoxWindow::findParent(parent), request.operation, request.caption);
    dialog.setOverrideFilterAndSuffix(request.filter, request.defaultSuffix);
    // The caller's start folder wins over the operation's; a preselected
    // full path then moves the dialog to its own folder.
    if (!request.initialDir.empty()) dialog.setDirectory(toQtPath(request.initialDir));
    if (!request.selection.empty()) {
        std::string selection = request.selection;
        std::replace(selection.begin(), selection.end(), '\\', '/');
        dialog.selectFile(Encoding::toQString(JVX_FileDialog_Qt::cleanSelection(selection)));
    }
    const int result = ModalRun::exec(dialog);
    // chosen is filled even after a cancel, so callers must go by the return value rather than the
    // string.
    chosen = dialog.selectedFile();
    return result == QDialog::Accepted && !chosen.empty();
}
