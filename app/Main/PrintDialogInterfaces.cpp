/*
 * Runs the print system's dialogs modally through a factory held in one global. install swaps that
 * global and returns the previous factory, so the caller can restore it.
 */
#include "app/Main/PrintDialogInterfaces.h"

#include "app/Main/QApplicationAccess.h"

#include <QDialog>

namespace {

PrintDialogFactory* g_factory = nullptr;

// A null dialog counts as not accepted. The dialog is destroyed when the caller's temporary
// pointer ends, after exec has returned.
bool accepted(const std::unique_ptr<QDialog>& dialog) { return dialog && dialog->exec() == QDialog::Accepted; }

}  // namespace

PrintDialogFactory* PrintDialogFactory::installed() { return g_factory; }

PrintDialogFactory* PrintDialogFactory::install(PrintDialogFactory* factory) {
    PrintDialogFactory* previous = g_factory;
    g_factory = factory;
    return previous;
}

void PrintFilterUIInterfaceImpl::executePrintFilterDlg(PrintSystem* printSystem, PrintFilterMode mode) {
    PrintDialogFactory* factory = PrintDialogFactory::installed();
    if (!factory) return;
    if (accepted(factory->createPrintFilterDlg(QApplicationAccess::getMainWidget(), printSystem, mode)))
        factory->setCloseCommand(m_preview, "FilePrint");
}

bool JustificationUIInterfaceImpl::executeJustificationDlg(JustierTreeNode* root, const std::string& settingsFile) {
    PrintDialogFactory* factory = PrintDialogFactory::installed();
    // With no factory installed the result is false, the same as a cancelled dialog.
    return factory && accepted(factory->createJustierDlg(QApplicationAccess::getMainWidget(), root, settingsFile));
}
