/*
 * Runs the list dialog modally on the stack and returns its chosen index; destroying the dialog on
 * return also saves its position.
 */
#include "app/Main/ScriptDialogs/DMListWindowImpl.h"

#include "app/Main/QApplicationAccess.h"
#include "app/Main/ScriptDialogs/DMListWindowDlg.h"

DMListWindowImpl* DMListWindowImpl::theInstance() {
    static DMListWindowImpl instance;
    return &instance;
}

long DMListWindowImpl::execute(const std::string& caption, const std::string& text, const DataType& list,
                               long defaultSelection) {
    DMListWindowDlg dialog(caption, text, list, defaultSelection, QApplicationAccess::getMainWidget());
    dialog.exec();
    return dialog.chosenIndex();
}
