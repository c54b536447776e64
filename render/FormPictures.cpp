/*
 * Maps picture names from print forms to files below "frw/" in the application folder, which is
 * kept in cApplicationInfo.
 */
#include "render/FormPictures.h"

#include "base/ApplicationInfo.h"
#include "services/Encoding.h"

#include <QStringList>

namespace PeQt {

QString formPicturePath(const QString& name) {
    QString relative = name;
    relative.replace('\\', '/');
    if (relative.isEmpty() || relative.startsWith('/') || relative.contains(':')) return QString();
    for (const QString& part : relative.split('/'))
        if (part == "..") return QString();
    // Example: "logo\a.png" becomes the application folder plus "frw/logo/a.png".
    return Encoding::toQString(applicationFolder()) + "frw/" + relative;
}

std::string applicationFolder() { return cApplicationInfo::theInstance().getAppDir(); }

void setApplicationFolder(const std::string& folder) { cApplicationInfo::theInstance().setAppDir(folder); }

}  // namespace PeQt
