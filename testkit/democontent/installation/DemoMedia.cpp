/*
 * Draws every demo picture and packs each into the picture container below "media/", then writes
 * the animation, the refund background, "images.ini" and "Fonts.ini". demoPictureNames fixes the
 * names once, the literal list followed by the dialog bars' icon sets. writeDemoMedia walks them
 * in that order and takes each picture from the first source that yields a non-null image:
 * statusBarPicture, then navigatorCell, then pictureFor, whose hue depends on the name's index.
 * Each picture is saved as a PNG in a temporary folder and added to the container as "<name>.png";
 * the first failure stops the run with a German reason in `error`.
 */
#include "testkit/democontent/installation/DemoMedia.h"

#include "testkit/democontent/installation/DemoAnimation.h"
#include "testkit/democontent/installation/DemoStatusBarMedia.h"

#include "base/IniFile.h"
#include "online/Archive.h"
#include "services/Encoding.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>

namespace {

const int kPictureSize = 16;

// One hue per picture, so that no two look alike, with a darker frame.
QImage pictureFor(size_t index, size_t count) {
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32);
    // Neighbours that share a hue differ in saturation.
    const QColor fill = QColor::fromHsv(static_cast<int>(index * 359 / count), index % 2 ? 110 : 160, 230);
    image.fill(fill);
    // darker(160) divides the fill's brightness by 1.6 for the border.
    const QColor frame = fill.darker(160);
    // Colours the outermost row and column on each of the four sides, a one-pixel frame.
    for (int i = 0; i < kPictureSize; ++i) {
        image.setPixelColor(i, 0, frame);
        image.setPixelColor(i, kPictureSize - 1, frame);
        image.setPixelColor(0, i, frame);
        image.setPixelColor(kPictureSize - 1, i, frame);
    }
    return image;
}

// The navigator's state cells are 14 x 14: a coloured dot per picture, the
// "_d" variant of each in grey.
QImage navigatorCell(const std::string& name, size_t index) {
    // rfind at position 0 is a starts-with test; any other name gets a null image, so the caller
    // falls through to pictureFor.
    const bool cell = name.rfind("NavState", 0) == 0 || name.rfind("ReadyMark", 0) == 0 ||
                      name.rfind("NoteMark", 0) == 0;
    if (!cell) return QImage();
    // The length check keeps the compare inside the string.
    const bool disabled = name.size() > 2 && name.compare(name.size() - 2, 2, "_d") == 0;
    QImage image(14, 14, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The hue steps 47 degrees per index, wrapping at 360, e.g. index 120 gives 5640 % 360 = 240.
    QColor dot = QColor::fromHsv(static_cast<int>(index * 47 % 360), 200, 210);
    // The greyed variant keeps the same dot, reduced to its grey value.
    if (disabled) dot = QColor(qGray(dot.rgb()), qGray(dot.rgb()), qGray(dot.rgb()));
    // Fills the pixels whose squared distance from the cell's centre (6.5, 6.5) is at most 20.5, a
    // disc about nine pixels wide; e.g. (2, 6) lies exactly on the edge and is drawn. The rest
    // stays transparent.
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 12; ++x)
            if ((x - 6.5) * (x - 6.5) + (y - 6.5) * (y - 6.5) <= 20.5) image.setPixelColor(x, y, dot);
    return image;
}

struct IniValue {
    const char* key;
    const char* value;
};

// Names keep their case in the file; the program reads them either way.
bool writeIni(const std::string& path, const char* section, std::initializer_list<IniValue> values) {
    // Removing the file first leaves only these values in it.
    QFile::remove(Encoding::toQString(path));
    cIniFile ini(path, true, false);
    for (const IniValue& value : values)
        if (!ini.WriteString(section, value.key, value.value)) return false;
    return true;
}

bool writeText(const QString& path, const std::string& text) {
    QFile file(path);
    // The flush result is part of the answer, so a write error held in the buffer also counts as
    // failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) &&
           file.flush();
}

// The start window's overlays: the normal mode's at the window's default
// place, the other mode's at a place of its own.
bool writeStartWindowInfo(const std::string& path) {
    // Nothing is removed here: the section is added to the "images.ini" that writeIni has just
    // written, so the call must come after it, or writeIni would delete it.
    cIniFile ini(path, true, false);
    return ini.WriteString(democontent::kStartWindowOverlayMoved, "x", "20") &&
           ini.WriteString(democontent::kStartWindowOverlayMoved, "y", "30");
}

}  // namespace

namespace democontent {

namespace {

// The icon sets of the bars above the input dialog, each with its active
// and disabled pictures, in the normal and the small size.
void addDialogBarIconSets(std::vector<std::string>& names) {
    // Each set yields six names, e.g. "parent", "parent-small", "parent-a", "parent-a-small",
    // "parent-d", "parent-d-small".
    for (const char* set : {"parent", "partner-mann", "partner-frau", "loeschen", "rechner", "anmerkung-on",
                            "anmerkung-off", "notiz-on", "notiz-off", "banking", "mark_beide", "mark_fertig",
                            "mark_unfertig", "mark_loeschen", "dlg_zurueck", "weiter", "weiter_norm", "menu_vor",
                            "nav-down", "nav-up", "nav-parent", "lotse_end",
                            // The main toolbar's.
                            "zurueck", "vor", "dropdown", "history-pfeil", "sichern", "drucken", "anlage", "formular",
                            "ergebnis", "pruefer", "faden", "lexor_CD", "lexor_recht_CD", "zirkon", "rechts-db",
                            "elster"}) {
        for (const char* mode : {"", "-a", "-d"}) {
            for (const char* size : {"", "-small"}) {
                const std::string name = std::string(set) + mode + size;
                // Names already listed, such as "banking-small", "elster" or "loeschen-a", are
                // skipped, so every name appears once.
                if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
            }
        }
    }
}

}  // namespace

const std::vector<std::string>& demoPictureNames() {
    // Built once on first call; the order fixes each picture's index and so its colour.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> pictures = {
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
        "netviewer-small", "neu", "neu-small", "normal", "normal-small", "oeffnen", "oeffnen-small", "online-small",
        "online_konfig", "onlineberater_blau-small", "optionen", "passwort-icon", "passwort-key", "pruefer",
        "pruefer-klein", "reload-small", "seitenrand", "status_pw_lock", "status_pw_unlock", "status_werteinfo",
        "statusbar_newsticker", "statusbar_newsticker-d", "statusbar_newsticker-off", "SuFiDlg", "support",
        "tabellenselektion", "tool_home-small", "TreeMinus", "TreePlus", "Val-Fehler", "Val-Hinweis", "Val-None",
        "Val-Warnung", "varomi", "vorweg", "vorweg-small", "vsq_berater-small", "vsq_divider", "vsq_overview",
        "vsq_weitere", "wzqwin", "einblender_normal", "einblender_vorweg", "zirkon-small",
        // The navigator's state cells, each with its greyed "_d" variant.
        "NavStateNichtBesucht_d", "NavStateHatDaten_d", "NavStateKinderHabenDaten_d",
        "NavStateHatUebernommeneDaten", "NavStateHatUebernommeneDaten_d", "NavStateKinderHabenUebernommeneDaten",
        "NavStateKinderHabenUebernommeneDaten_d", "ReadyMarkNix", "ReadyMarkNix_d", "ReadyMarkUnfertig",
        "ReadyMarkUnfertig_d", "ReadyMarkKinderUnfertig", "ReadyMarkKinderUnfertig_d", "ReadyMarkFertig",
        "ReadyMarkFertig_d", "ReadyMarkKinderFertig", "ReadyMarkKinderFertig_d", "NoteMarkNix", "NoteMarkNix_d",
        "NoteMarkErfasst", "NoteMarkErfasst_d", "NoteMarkKinderErfasst", "NoteMarkKinderErfasst_d",
        "menu_fertig", "menu_unfertig", "loeschen-a",
        // The assistants' buttons.
        "schliessen-small", "assi_ja", "assi_nein", "anfang-small", "ende-small",
        // The navigator's filter entry of all dialogs.
        "filter-alle",
        };
        // The icon sets come after the literal names, so adding a literal name shifts the indices
        // of every icon set picture.
        addDialogBarIconSets(pictures);
        return pictures;
    }();
    return names;
}

bool writeDemoMedia(const std::string& folder, std::string& error) {
    const QString media = Encoding::toQString(folder) + "/media/";
    // The temporary folder and its PNGs are removed when the function returns.
    QTemporaryDir pictureFiles;
    if (!QDir().mkpath(media) || !pictureFiles.isValid()) {
        error = "Bilderordner nicht anlegbar: " + folder + "/media";
        return false;
    }
    // The pictures go into the picture container, each packed from a file
    // of its own as the installation's packer does.
    const std::string container = folder + "/media/" + kDemoPictureContainer;
    QFile::remove(Encoding::toQString(container));
    cArchive packer(container, container);
    const std::vector<std::string>& names = demoPictureNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // The status bar's pictures are drawn; the others only need to
        // differ from each other.
        QImage picture = statusBarPicture(names[i]);
        // Fall-through order: drawn status bar picture, navigator cell, then the generic framed
        // square.
        if (picture.isNull()) picture = navigatorCell(names[i], i);
        if (picture.isNull()) picture = pictureFor(i, names.size());
        // The temporary file is named by index, so each picture has a file of its own.
        const QString file = pictureFiles.filePath(QString::number(i) + ".png");
        // A file of that name in the folder would hide the entry: earlier
        // builds wrote them there.
        QFile::remove(media + Encoding::toQString(names[i]) + ".png");
        // Either the save or the packing failing stops the run, naming the picture.
        if (!picture.save(file, "PNG") ||
            !packer.AddFile(Encoding::fromQString(file), names[i] + ".png", compression::bzip2, true)) {
            error = "Bild nicht schreibbar: media/" + std::string(kDemoPictureContainer) + " (" + names[i] + ")";
            return false;
        }
    }
    if (!writeDemoAnimation(folder + "/media")) {
        error = std::string("Animation nicht schreibbar: media/") + kDemoAnimationName + ".gif";
        return false;
    }
    // kRefundBackground is a path relative to the program folder itself, not to "media/".
    if (!writeText(Encoding::toQString(folder) + "/" + kRefundBackground, refundBackgroundSvg())) {
        error = std::string("Bild nicht schreibbar: ") + kRefundBackground;
        return false;
    }
    // writeIni creates the file afresh with the alias section, and writeStartWindowInfo then adds
    // the overlay's place to it.
    if (!writeIni(folder + "/media/images.ini", kDemoPictureAlias, {{"pic", kDemoPictureAliasTarget}}) ||
        !writeStartWindowInfo(folder + "/media/images.ini")) {
        error = "Bildinformationen nicht schreibbar: media/images.ini";
        return false;
    }
    // Unlike the pictures, "Fonts.ini" goes into the program folder.
    if (!writeIni(folder + "/Fonts.ini", "Fonts",
                  {{"NavTree-Font", "DejaVu Sans"},
                   {"Steuererstattung-Font", "DejaVu Sans"},
                   {"Steuererstattung-FontSize", "11"}})) {
        error = "Schriften nicht schreibbar: Fonts.ini";
        return false;
    }
    return true;
}

}  // namespace democontent
