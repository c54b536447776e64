/*
 * Turns a handbook page name into a file under the application folder and hands its file URL to
 * the desktop opener, after asking the tax content whether the start page is forced.
 */
#include "app/Core/JVX_Help.h"

#include "app/Core/DataManagement.h"
#include "app/Core/DmInterpreterEx.h"
#include "app/Core/GlobalDMIVariable.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"

#include <QDir>
#include <QUrl>

#include <algorithm>

namespace {

// Appended directly to the application folder, whose path already ends with "/".
const char* const kHandbookFolder = "help/";

// Whether the content marks the case as one that has only the start page.
bool startPageForced() {
    Node* root = cDataManagement::theInstance()->GetRoot();
    if (!root) return false;
    cDmInterpreterEx interpreter;
    const DataType forced =
        interpreter.Interpret("IsSubTypeLStErmaess==~T", root, GlobalDMIVariable::theInstance()->getDMIVariable());
    // Only a BOOL true forces the start page; a missing root or a result of any other type keeps
    // the requested page.
    return forced.getType() == DataType::BOOL && forced.getBool();
}

// A name that stays inside the folder it is relative to.
bool staysInside(const std::string& name) {
    // Empty parts and "." parts pass; only an empty name, a leading "/" or a ".." part is
    // rejected.
    if (name.empty() || name.front() == '/') return false;
    const QStringList parts = Encoding::toQString(name).split('/');
    return std::none_of(parts.begin(), parts.end(), [](const QString& part) { return part == ".."; });
}

}  // namespace

JVX_Help* JVX_Help::theInstance() {
    static JVX_Help help(cApplicationInfo::theInstance().getAppDir());
    return &help;
}

JVX_Help::JVX_Help(const std::string& appDir) : m_appDir(appDir) {}

JVX_Help::~JVX_Help() = default;

void JVX_Help::showSteuerbuch(const char* page) {
    const bool forced = startPageForced();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Encoding::toQString(m_appDir));
    UserInteraction::opener().open(QUrl::fromLocalFile(Encoding::toQString(pagePath(page, forced))));
    // The previous working folder is put back once the opener returns.
    QDir::setCurrent(previous);
}

std::string JVX_Help::pagePath(const char* page, bool startPageForced) const {
    std::string name = page ? page : "";
    std::replace(name.begin(), name.end(), '\\', '/');
    // E.g. "tips\a.htm" becomes "tips/a.htm" and opens m_appDir + "help/tips/a.htm"; null, "" or
    // "../x.htm" give the start page.
    if (startPageForced || !staysInside(name)) name = sm_startPage;
    return m_appDir + kHandbookFolder + name;
}
