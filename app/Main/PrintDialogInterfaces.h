#pragma once
// The two print dialogs the print system shows through the application:
// the print filter, in which the user chooses the forms to print, and the
// adjustment, in which printed forms are shifted by millimetres. The print
// system gets one object of each interface when it is built and deletes
// them when it goes; both run their dialog modally over the main window.
//
// The dialogs themselves, and the preview whose close command an accepted
// print filter sets, belong to the print system: the application reaches
// them through the installed PrintDialogFactory. While none is installed
// nothing is shown and nothing counts as accepted.

#include <memory>
#include <string>

class JustierTreeNode;
class PrintPreviewFrame;
class PrintSystem;
class QDialog;
class QWidget;

// How the print filter opens: 0 to print, 1 to print for the electronic
// filing, 2 blank forms, 3 all documents.
using PrintFilterMode = int;

class PrintFilterUIInterface {
public:
    virtual ~PrintFilterUIInterface() = default;
    virtual void executePrintFilterDlg(PrintSystem* printSystem, PrintFilterMode mode) = 0;
};

class JustificationUIInterface {
public:
    virtual ~JustificationUIInterface() = default;
    // True when the user confirmed the adjustment.
    virtual bool executeJustificationDlg(JustierTreeNode* root, const std::string& settingsFile) = 0;
};

// The print system's side: its dialogs, made for a parent, and the
// preview's close command.
class PrintDialogFactory {
public:
    virtual ~PrintDialogFactory() = default;

    virtual std::unique_ptr<QDialog> createPrintFilterDlg(QWidget* parent, PrintSystem* printSystem,
                                                          PrintFilterMode mode) = 0;
    virtual std::unique_ptr<QDialog> createJustierDlg(QWidget* parent, JustierTreeNode* root,
                                                      const std::string& settingsFile) = 0;
    // The command the preview runs when it is closed next.
    virtual void setCloseCommand(PrintPreviewFrame* preview, const std::string& command) = 0;

    // Null while none is installed.
    static PrintDialogFactory* installed();
    // Not owned; null for none. Returns the one installed before.
    static PrintDialogFactory* install(PrintDialogFactory* factory);
};

class PrintFilterUIInterfaceImpl : public PrintFilterUIInterface {
public:
    // The preview is not owned.
    explicit PrintFilterUIInterfaceImpl(PrintPreviewFrame* preview) : m_preview(preview) {}

    // An accepted print filter makes "FilePrint" the preview's close
    // command, so closing the preview prints; a cancelled one changes
    // nothing.
    void executePrintFilterDlg(PrintSystem* printSystem, PrintFilterMode mode) override;

private:
    PrintPreviewFrame* m_preview;
};

class JustificationUIInterfaceImpl : public JustificationUIInterface {
public:
    bool executeJustificationDlg(JustierTreeNode* root, const std::string& settingsFile) override;
};
