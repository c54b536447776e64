/*
 * Runs the password question through whichever chooser is current. exec packs the mode and the
 * message into a request, asks the chooser and keeps the answer only when it is accepted. The
 * standard chooser lives for the whole process and serves whenever setChooser has left none
 * installed.
 */
#include "app/Core/PasswordDlg.h"

#include "app/Core/DmTagReplacer.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QInputDialog>
#include <QLineEdit>

namespace {

// A plain input box with hidden echo where a person can see it; declined
// otherwise.
class StandardPasswordChooser : public PasswordChooser {
public:
    bool ask(const PasswordRequest& request, QWidget* parent, std::string& password) override {
        if (!StandardMessageResponder::canShowDialogs()) return false;
        const std::string title = AppNameTagReplacer::getAppName();
        // Only the standard box replaces tags in the message; other choosers get the raw text in
        // request.text.
        const std::string text = AppNameTagReplacer::theInstance()->processString(request.text);
        bool accepted = false;
        const QString entered = QInputDialog::getText(parent, Encoding::toQString(title), Encoding::toQString(text),
                                                      QLineEdit::Password, QString(), &accepted);
        // Declining leaves the out parameter as it was, and exec then rejects.
        if (!accepted) return false;
        password = Encoding::fromQString(entered);
        return true;
    }
};

PasswordChooser* installedChooser = nullptr;

PasswordChooser& chooser() {
    static StandardPasswordChooser standard;
    // An installed chooser wins; the standard one is made the first time it is needed.
    return installedChooser ? *installedChooser : standard;
}

}  // namespace

PasswordDlg::PasswordDlg(QWidget* parent, int mode, const std::string& text)
    : m_parent(parent), m_mode(mode), m_text(text) {}

PasswordDlg::~PasswordDlg() = default;

int PasswordDlg::exec() {
    PasswordRequest request;
    request.mode = m_mode;
    request.text = m_text;
    std::string password;
    // A rejected run leaves m_password as an earlier accepted run set it.
    if (!chooser().ask(request, m_parent, password)) return QDialog::Rejected;
    m_password = password;
    return QDialog::Accepted;
}

PasswordChooser* PasswordDlg::setChooser(PasswordChooser* chooser) {
    PasswordChooser* previous = installedChooser;
    installedChooser = chooser;
    return previous;
}
