#include "app/Main/AutoSave.h"

#include "app/Core/DmTagReplacer.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Core/Mode.h"
#include "app/Main/TaxDocument.h"
#include "app/QtExtensions/SharedMemoryLock.h"
#include "base/ApplicationInfo.h"
#include "datamodel/model/DataManager.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSharedMemory>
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

AutoSave::AutoSave(TaxDocument* document, long long seconds)
    : m_document(document), m_path(getUniqueAutoSaveName()), m_interval(limited(seconds)) {
    prepareFlag(m_flag, m_path.asString());
    start(false);
}

AutoSave::~AutoSave() {
    stop(false);
    m_flag.block.reset();
}

unsigned AutoSave::limited(long long seconds) {
    return static_cast<unsigned>(std::clamp(seconds, 1LL, kMaxIntervalSec));
}

AutoSave::FlagOrigin AutoSave::prepareFlag(CrashFlag& flag, const std::string& autosavePath) {
    flag.block = std::make_unique<QSharedMemory>(qt(getFlagName(autosavePath)));
    QSharedMemory& block = *flag.block;
    // A block that no running process holds any more goes with this.
    if (block.attach(QSharedMemory::ReadWrite)) block.detach();
    flag.usable = true;
    if (block.create(1, QSharedMemory::ReadWrite)) {
        const SharedMemoryLock lock(block);
        if (lock.locked()) *static_cast<char*>(block.data()) = 0;
        return FlagOrigin::Created;
    }
    if (block.attach(QSharedMemory::ReadWrite)) return FlagOrigin::Attached;
    flag.usable = false;
    CrossPlatformApi::outputDebugString("AutoSaveFlag mem.attach() failed\n");
    return FlagOrigin::Unusable;
}

void AutoSave::setFlag(char value) {
    if (!m_flag.usable || !m_flag.block) return;
    const SharedMemoryLock lock(*m_flag.block);
    if (lock.locked()) *static_cast<char*>(m_flag.block->data()) = value;
}

void AutoSave::start(bool keepFlag) {
    if (m_timer != 0) killTimer(m_timer);
    if (!keepFlag) setFlag(1);
    m_timer = startTimer(static_cast<int>(m_interval * 1000));
}

void AutoSave::stop(bool keepFlag) {
    if (m_timer != 0) killTimer(m_timer);
    m_timer = 0;
    if (!keepFlag) {
        remove();
        setFlag(0);
    }
}

void AutoSave::setInterval(long long seconds) {
    m_interval = limited(seconds);
    stop(true);
    start(true);
}

bool AutoSave::save() {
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
    stop(false);
    m_path = getUniqueAutoSaveName();
    prepareFlag(m_flag, m_path.asString());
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
        const QString path = folder.filePath(name);
        if (pattern.match(path).hasMatch()) files.push_back(Encoding::fromQString(path));
    }
    return files;
}

std::list<std::string> AutoSave::getLostFiles() {
    std::list<std::string> lost;
    for (const std::string& file : findAutosaveFiles()) {
        CrashFlag flag;
        bool owned = false;
        if (prepareFlag(flag, file) == FlagOrigin::Attached) {
            const SharedMemoryLock lock(*flag.block);
            owned = lock.locked() && *static_cast<const char*>(flag.block->constData()) == 1;
        }
        if (!owned) lost.push_back(file);
    }
    return lost;
}

std::list<std::string> AutoSave::archive(const std::list<std::string>& paths) {
    const std::string folder = withTrailingSeparator(JVX_FilesAndPaths::getHomeDir());
    std::string extension = JVX_FilesAndPaths::getDefaultSuffix(JVX_FilesAndPaths::Open) + cAutosaveSuffix;
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);

    std::list<std::string> archived;
    for (const std::string& path : paths) {
        const FilePath target = FilePath(folder + FilePath(path).getPrefix() + "." + extension).getUnique();
        if (!target.empty() && QFile::rename(qt(path), qt(target.asString()))) archived.push_back(target.asString());
    }
    return archived;
}

std::string AutoSave::getFlagName(const std::string& path) { return cFlagPrefix + FilePath(path).getName(); }
