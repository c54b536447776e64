#pragma once
// The program's file dialog on screen: always Qt's own widget dialog,
// configured from the file operation (title, accept and file mode, name
// filters, start folder). It answers the file questions of JVX_FileDialog
// as their installed chooser. A save adds the default suffix to a name
// without one; opening never names a file that is not there. A chosen name
// the program's Windows-1252 texts cannot hold is refused with a message
// and the dialog stays open.

#include "app/Core/FileDialog.h"

#include <QFileDialog>

#include <string>

class JVX_FileDialog_Qt : public QFileDialog {
    Q_OBJECT

public:
    // An empty caption titles the dialog after the operation.
    JVX_FileDialog_Qt(QWidget* parent, JVX_FilesAndPaths::eFileOperation operation, const std::string& caption);

    // The filter in the data model's notation ("|"-separated) and the
    // suffix a saved name without one gets.
    void setOverrideFilterAndSuffix(const std::string& filter, const std::string& suffix);
    // The chosen file as a program text; empty when there is none.
    std::string selectedFile() const;

    // Collapses doubled separators of a name longer than two characters; a
    // leading pair (a network path) stays.
    static std::string cleanSelection(const std::string& name);

    static const char* const cUnsupportedName;

public slots:
    void accept() override;

private:
    JVX_FilesAndPaths::eFileOperation m_operation;
    std::string m_defaultSuffix;
};

// Answers JVX_FileDialog's questions with the dialog above, run through the
// modal runner.
class FileDialogChooser : public FileChooser {
public:
    bool choose(const FileDialogRequest& request, QWidget* parent, std::string& chosen) override;
};
