#include "testkit/democontent/installation/DemoMedia.h"

#include "base/IniFile.h"
#include "services/Encoding.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {

const int kPictureSize = 16;

// One hue per picture, so that no two look alike, with a darker frame.
QImage pictureFor(size_t index, size_t count) {
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    const QColor fill = QColor::fromHsv(static_cast<int>(index * 359 / count), 160, 230);
    image.fill(fill);
    const QColor frame = fill.darker(160);
    for (int i = 0; i < kPictureSize; ++i) {
        image.setPixelColor(i, 0, frame);
        image.setPixelColor(i, kPictureSize - 1, frame);
        image.setPixelColor(0, i, frame);
        image.setPixelColor(kPictureSize - 1, i, frame);
    }
    return image;
}

// Names keep their case in the file; the program reads them either way.
bool writeIni(const std::string& path, const char* section, const char* key, const char* value) {
    QFile::remove(Encoding::toQString(path));
    cIniFile ini(path, true, false);
    return ini.WriteString(section, key, value);
}

}  // namespace

namespace democontent {

const std::vector<std::string>& demoPictureNames() {
    static const std::vector<std::string> names = {
        "about-header", "anmerkung-on-small", "banking-small", "cd", "CheckBox-disabled", "CheckBox-no",
        "CheckBox-tristate", "CheckBox-yes", "checkBox_Info_off", "checkBox_Info_on", "cmd_clone", "cmd_execute",
        "cmd_not_clone", "cmd_not_execute", "datenimport", "datepick_month_next", "datepick_month_prev",
        "datepick_year_next", "datepick_year_prev", "drucken-small", "DruckfilterDlg", "elster", "elster_header_l",
        "elster_header_r", "fenster_schliessen", "filter", "Flipbutton_Navigator", "Flipbutton_Navigator-a",
        "folder-closed-small", "folder-open-small", "frametitle_anfang", "frametitle_haken",
        "frametitle_haken-aktiv", "frametitle_kreuz", "frametitle_pin", "frametitle_pin-a", "frametitle_suche_ab",
        "frametitle_suche_auf", "frametitle_vor", "frametitle_zurueck", "handbuch", "help_themenfilter",
        "help_themenfilter-d", "hilfe_Datenuebernahme", "hilfe_onlineupdate", "home", "ico-justieren", "ico-notiz",
        "ico-print-preview", "ico-seitenrand", "ico-steuertabellen", "ico_auswahl", "info-a-small", "JustActive",
        "JustInactive", "JustLeaf", "menu_elster", "menu_letter-a", "menu_letter-d", "menu_online", "menu_qmor",
        "menu_report", "navblank", "NavStateHatDaten", "NavStateKinderHabenDaten", "NavStateNichtBesucht",
        "netviewer-small", "neu", "neu-small", "oeffnen", "oeffnen-small", "online-small", "online_konfig",
        "onlineberater_blau-small", "optionen", "passwort-icon", "passwort-key", "pruefer", "pruefer-klein",
        "reload-small", "seitenrand", "status_pw_lock", "status_pw_unlock", "status_werteinfo",
        "statusbar_newsticker", "statusbar_newsticker-d", "statusbar_newsticker-off", "SuFiDlg", "support",
        "tabellenselektion", "tool_home-small", "TreeMinus", "TreePlus", "Val-Fehler", "Val-Hinweis", "Val-None",
        "Val-Warnung", "varomi", "vsq_berater-small", "vsq_divider", "vsq_overview", "vsq_weitere", "zirkon-small",
    };
    return names;
}

bool writeDemoMedia(const std::string& folder, std::string& error) {
    const QString media = Encoding::toQString(folder) + "/media/";
    if (!QDir().mkpath(media)) {
        error = "Bilderordner nicht anlegbar: " + folder + "/media";
        return false;
    }
    const std::vector<std::string>& names = demoPictureNames();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!pictureFor(i, names.size()).save(media + Encoding::toQString(names[i]) + ".png", "PNG")) {
            error = "Bild nicht schreibbar: media/" + names[i] + ".png";
            return false;
        }
    }
    if (!writeIni(folder + "/media/images.ini", kDemoPictureAlias, "pic", kDemoPictureAliasTarget)) {
        error = "Bildinformationen nicht schreibbar: media/images.ini";
        return false;
    }
    if (!writeIni(folder + "/Fonts.ini", "Fonts", "NavTree-Font", "DejaVu Sans")) {
        error = "Schriften nicht schreibbar: Fonts.ini";
        return false;
    }
    return true;
}

}  // namespace democontent
