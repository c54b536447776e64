// patchtool -patch -s <patch file>, in any order among other arguments.
//
// Exit codes and warning lines: 0 applied; 1 "No action given." without
// "-patch"; 2 "Patch: No patch file given" without "-s" or with nothing
// after it; 1 "Error while applying: <File>" when a zip component fails;
// 255 "Cannot apply component: <name>, unknown type".

#include "tools/patchtool/Patch.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.indexOf(QStringLiteral("-patch"), 1) < 0) {
        qWarning("No action given.");
        return 1;
    }
    const int option = arguments.indexOf(QStringLiteral("-s"), 1);
    if (option < 0 || option + 1 >= arguments.size()) {
        qWarning("Patch: No patch file given");
        return 2;
    }
    return patchtool::patch(arguments.at(option + 1));
}
