#include "app/Main/ScriptDialogs/DMMessageBoxImpl.h"

#include "app/Main/QApplicationAccess.h"
#include "app/Core/SystemEvents.h"
#include "app/QtExtensions/Cursor.h"
#include "app/QtExtensions/PixmapManager.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Qt's message box does not report itself as the program's dialogs do: the
// event bus is told that it is shown before the run and that it is hidden
// after it, also when the run or an observer of the first report throws, so
// nothing stays darkened.
void runReportedModal(QMessageBox& box) {
    SystemEvents& bus = *SystemEvents::theInstance();
    try {
        bus.onModalDialogShown(&box);
        box.exec();
    } catch (...) {
        bus.onModalDialogHidden(&box);
        throw;
    }
    bus.onModalDialogHidden(&box);
}

}  // namespace

DMMessageBoxImpl* DMMessageBoxImpl::theInstance() {
    static DMMessageBoxImpl instance;
    return &instance;
}

std::string DMMessageBoxImpl::execute(const std::string& caption, const std::string& icon, const std::string& message,
                                      const DataType& buttons, const std::string& defaultButton) {
    QMessageBox box(QApplicationAccess::getMainWidget());
    box.setWindowTitle(Encoding::toQString(caption));
    box.setIconPixmap(*PixmapManager::theInstance()->getPixmap(icon));
    box.setText(Encoding::toQString(message));
    if (buttons.getType() == DataType::CONTAINER) {
        const DMContainerType list = buttons.getContainer();
        for (unsigned i = 1; i <= list.size(); ++i) {
            const DataType& element = list.getConstRef(i);
            if (element.getType() != DataType::STRING) continue;
            const std::string text = element.getString();
            QPushButton* button = box.addButton(Encoding::toQString(text), QMessageBox::AcceptRole);
            if (text == defaultButton) box.setDefaultButton(button);
        }
    }
    // A box given no text button shows Qt's OK button.
    if (box.buttons().isEmpty()) box.setStandardButtons(QMessageBox::Ok);

    const Cursor arrow(nullptr, Qt::ArrowCursor);
    runReportedModal(box);
    const QAbstractButton* pressed = box.clickedButton();
    return pressed ? Encoding::fromQString(pressed->text()) : std::string();
}
