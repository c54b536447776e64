/*
 * Reads the installation's list of valid modes from the configuration file in the program
 * directory and picks the start mode from it. A single valid mode is taken as it is. With any
 * other count, the list (or "keine" when it is empty) goes into a German hint on standard error,
 * and the result is empty.
 */
#include "app/Main/standins/ModusAuswahlDlg.h"

#include "base/ApplicationInfo.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>

std::vector<std::string> ModusAuswahlDlg::getValidModes() {
    cIniFile configuration(cApplicationInfo::theInstance().getFilenameInAppDir(cszWzqWinIniName));
    std::vector<std::string> modes;
    // A missing key reads as empty and gives no modes; "normal,,fest" gives two, because empty
    // pieces are skipped.
    const QString list = QString::fromLatin1(configuration.GetString(cModes, cValidModes, "").c_str());
    for (const QString& mode : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        modes.push_back(mode.toLatin1().toStdString());
    return modes;
}

std::string ModusAuswahlDlg::getOverrideMode() {
    const std::vector<std::string> modes = getValidModes();
    if (modes.size() == 1) return modes.front();
    QString names;
    // Joins with ", " between names, so normal and fest give "normal, fest".
    for (const std::string& mode : modes) names += (names.isEmpty() ? "" : ", ") + QString::fromLatin1(mode.c_str());
    const QByteArray line = QStringLiteral("Kein Programmmodus angegeben. Bitte starten Sie das Programm mit "
                                           "-m<Modus> oder mit einem Steuerfall (Modi: %1).\n")
                                .arg(names.isEmpty() ? QStringLiteral("keine") : names)
                                .toUtf8();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    return std::string();
}
