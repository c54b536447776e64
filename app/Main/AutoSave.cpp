/*
 * Writes the open tax case into an autosave file on a Qt timer, and gives each autosave file a
 * system-wide marker named after it so other instances can tell a live file from one left behind.
 * The constructor picks a free name, creates the marker and starts the timer, which holds the
 * marker. Each matching timer event calls save. stop without keepFlag removes the file and
 * releases the marker, and notifyFilenameChanged runs that cycle again for a new name. The static
 * functions work on the folder: findAutosaveFiles lists the files, getLostFiles keeps those whose
 * marker nobody holds, and archive moves them out.
 */
#include "app/Main/AutoSave.h"

#include "app/Core/DmTagReplacer.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Core/Mode.h"
#include "app/Main/TaxDocument.h"
#include "app/QtExtensions/SystemWideMarker.h"
#include "base/ApplicationInfo.h"
#include "datamodel/model/DataManager.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr const char* kNewCasePrefix = "Neuer [[FileNames.FileName]]";

QString qt(const std::string& text) { return Encoding::toQString(text); }

std::string withTrailingSeparator(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

// m_path is computed from m_document in the initializer list, which works because m_document is
// declared before m_path in the class.
AutoSave::AutoSave(TaxDocument* document, long long seconds)
    : m_document(document), m_path(getUniqueAutoSaveName()), m_interval(limited(seconds)) {
    prepareFlag(m_path.asString());
    start(false);
}

AutoSave::~AutoSave() {
    stop(false);
    m_flag.reset();
}

unsigned AutoSave::limited(long long seconds) {
    // Clamps to between one second and kMaxIntervalSec: 0 becomes 1, and 3000000 becomes 2147483,
    // whose 2147483000 milliseconds still fit the int that start hands to startTimer.
    return static_cast<unsigned>(std::clamp(seconds, 1LL, kMaxIntervalSec));
}

void AutoSave::prepareFlag(const std::string& autosavePath) {
    m_flag = std::make_unique<SystemWideMarker>(getFlagName(autosavePath));
}

// The flag is held while this program keeps the autosave file up to date;
// the system lets go of it when the program ends, also by a crash, which
// is what makes a file lost.
void AutoSave::setFlag(bool active) {
    if (!m_flag) return;
    if (!active) {
        m_flag->release();
    } else if (!m_flag->heldHere() && !m_flag->hold(std::string())) {
        CrossPlatformApi::outputDebugString("AutoSaveFlag: the flag could not be held\n");
    }
}

void AutoSave::start(bool keepFlag) {
    // The previous timer is killed first so that m_timer names the only running timer; an old id
    // would otherwise keep firing and be passed on to QObject::timerEvent.
    if (m_timer != 0) killTimer(m_timer);
    if (!keepFlag) setFlag(true);
    m_timer = startTimer(static_cast<int>(m_interval * 1000));
}

void AutoSave::stop(bool keepFlag) {
    if (m_timer != 0) killTimer(m_timer);
    m_timer = 0;
    // The file is removed before the marker is released, so the marker still reads as held for as
    // long as the file exists.
    if (!keepFlag) {
        remove();
        setFlag(false);
    }
}

void AutoSave::setInterval(long long seconds) {
    m_interval = limited(seconds);
    stop(true);
    start(true);
}

bool AutoSave::save() {
    // An unchanged case counts as success without writing. An empty m_path, left when no free name
    // was found, fails before any write is tried.
    if (!m_document->isModified()) return true;
    if (m_path.empty()) return false;
    return m_document->getDataManager().autoSave(DMFileName(m_path.asString()));
}

void AutoSave::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer)
        save();
    else
        QObject::timerEvent(event);
}

FilePath AutoSave::getUniqueAutoSaveName() const {
    const FilePath& caseFile = m_document->getFileName();
    const std::string prefix = caseFile.empty() ? AppNameTagReplacer::theInstance()->processString(kNewCasePrefix)
                                                : caseFile.getPrefix();
    return FilePath(getAutoSaveTempDir().asString() + cAutosavePrefix + prefix + cMode::TheMode().GetAutoSaveSuffix())
        .getUnique();
}

void AutoSave::notifyFilenameChanged() {
    // stop(false) removes the old file and releases the old marker before m_path and m_flag are
    // replaced.
    stop(false);
    m_path = getUniqueAutoSaveName();
    prepareFlag(m_path.asString());
    start(false);
}

void AutoSave::remove() {
    if (!m_path.empty()) QFile::remove(qt(m_path.asString()));
}

FilePath AutoSave::getAutoSaveTempDir() { return FilePath(withTrailingSeparator(cApplicationInfo::getUserSettingsDir())); }

FilePath AutoSave::getAutoSaveWildcard() {
    return FilePath(getAutoSaveTempDir().asString() + cAutosavePrefix + "*" + cMode::TheMode().GetAutoSaveSuffix());
}

std::list<std::string> AutoSave::findAutosaveFiles() {
    // The wildcard's "*" stands for any text; everything else, "$" and "."
    // of the extension included, stands for itself.
    const QStringList pieces = qt(getAutoSaveWildcard().asString()).split(QLatin1Char('*'));
    QStringList escaped;
    for (const QString& piece : pieces) escaped << QRegularExpression::escape(piece);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(escaped.join(QLatin1String(".*"))));

    std::list<std::string> files;
    const QDir folder(qt(getAutoSaveTempDir().asString()));
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::NoSort)) {
        // The whole path is matched, so the folder part of the pattern must equal the path QDir
        // builds for each entry.
        const QString path = folder.filePath(name);
        if (pattern.match(path).hasMatch()) files.push_back(Encoding::fromQString(path));
    }
    return files;
}

std::list<std::string> AutoSave::getLostFiles() {
    std::list<std::string> lost;
    for (const std::string& file : findAutosaveFiles()) {
        // A temporary marker with the file's flag name only asks whether some process holds it.
        if (!SystemWideMarker(getFlagName(file)).held()) lost.push_back(file);
    }
    return lost;
}

std::list<std::string> AutoSave::archive(const std::list<std::string>& paths) {
    const std::string folder = withTrailingSeparator(JVX_FilesAndPaths::getHomeDir());
    std::string extension = JVX_FilesAndPaths::getDefaultSuffix(JVX_FilesAndPaths::Open) + cAutosaveSuffix;
    // The leading dot is dropped because the target name inserts its own "." between the prefix
    // and the extension.
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);

    std::list<std::string> archived;
    for (const std::string& path : paths) {
        const FilePath target = FilePath(folder + FilePath(path).getPrefix() + "." + extension).getUnique();
        if (!target.empty() && QFile::rename(qt(path), qt(target.asString()))) archived.push_back(target.asString());
    }
    return archived;
}

// Only the file name goes into the marker's name, not its folder.
std::string AutoSave::getFlagName(const std::string& path) { return cFlagPrefix + FilePath(path).getName(); }
