#include "tools/patchtool/Patch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace patchtool {

namespace {

constexpr int kStartTimeoutMs = 30000;
// unzip's exit code for warnings only (a "../" it stripped, say): every
// file was extracted.
constexpr int kUnzipWarningsOnly = 1;

// A value as written: the ini reader would split one with a comma into a
// list.
QString iniText(const QSettings& settings, const QString& key) {
    const QVariant value = settings.value(key);
    return value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(',')) : value.toString();
}

}  // namespace

QString installationRoot() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
}

int applyZip(const QString& zipPath, const QString& root) {
    if (!QFileInfo::exists(zipPath)) return -2;
    QProcess unzip;
    // Its list of files is of no use to the caller; the exit code tells.
    unzip.setStandardOutputFile(QProcess::nullDevice());
    unzip.setStandardErrorFile(QProcess::nullDevice());
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-o"), zipPath, QStringLiteral("-d"), root});
    if (!unzip.waitForStarted(kStartTimeoutMs)) return -3;
    unzip.waitForFinished(-1);
    const bool unpacked = unzip.exitStatus() == QProcess::NormalExit &&
                          (unzip.exitCode() == 0 || unzip.exitCode() == kUnzipWarningsOnly);
    return unpacked ? 0 : -4;
}

int patch(const QString& patchFile) {
    QSettings settings(patchFile, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Components"));
    const QStringList components = settings.childKeys();
    settings.endGroup();
    const QDir patchFolder = QFileInfo(patchFile).dir();
    for (const QString& component : components) {
        settings.beginGroup(component);
        const QString type = iniText(settings, QStringLiteral("Type"));
        const QString file = iniText(settings, QStringLiteral("File"));
        settings.endGroup();
        if (file.isEmpty()) continue;
        if (type.toLower() != QLatin1String("zip")) {
            qWarning("Cannot apply component: %s, unknown type", qUtf8Printable(component));
            return -1;
        }
        if (applyZip(patchFolder.absoluteFilePath(file), installationRoot()) != 0) {
            qWarning("Error while applying: %s", qUtf8Printable(file));
            return 1;
        }
    }
    return 0;
}

}  // namespace patchtool
