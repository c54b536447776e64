/*
 * Maps a sound name to a file through the sound section of the options and starts it on the
 * injected SoundOutput only after the file proves to be a WAVE file, keeping one playback handle
 * for stop.
 */
#include "app/Core/JVX_Sound.h"

#include "app/Core/Configuration.h"
#include "app/Core/SoundOutput.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

const char* const kSection = OptionsConst::iniSecKlaenge;

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The application folder's sound folder, with a trailing "/".
std::string soundFolder(const std::string& appDir) {
    std::string folder =
        appDir + withSlashes(cConfiguration::theInstance()->GetString(kSection, OptionsConst::iniValSoundDir, "Sound"));
    // A configured folder without a trailing "/" gets one, so file names can be appended directly.
    if (folder.back() != '/') folder += '/';
    return folder;
}

// A RIFF file of the WAVE kind; anything else would fail later, and
// silently, inside the sound output.
bool isWaveFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = file.read(12);
    // Bytes 0 to 3 must be "RIFF" and bytes 8 to 11 "WAVE"; the four bytes between them hold the
    // chunk size and are not checked.
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
}

}  // namespace

JVX_Sound* JVX_Sound::theInstance() {
    static JVX_Sound sound(cApplicationInfo::theInstance().getAppDir(), SoundOutput::standard());
    return &sound;
}

JVX_Sound::JVX_Sound(const std::string& appDir, std::unique_ptr<SoundOutput> output)
    : m_soundFolder(soundFolder(appDir)), m_output(std::move(output)) {}

// stop runs in the destructor body, before the playback handle and the output are destroyed.
JVX_Sound::~JVX_Sound() { stop(); }

bool JVX_Sound::play(const std::string& name, bool loop) {
    const QString file = Encoding::toQString(getSoundPath(name));
    if (!QFileInfo(file).isFile() || !isWaveFile(file)) return false;
    m_current.reset();
    m_current = m_output->start(file, loop);
    return true;
}

void JVX_Sound::stop() {
    if (m_current) m_current->stop();
}

bool JVX_Sound::isInstalled() const {
    return QFileInfo(Encoding::toQString(getSoundPath(OptionsConst::iniValAssistenten))).isFile();
}

std::string JVX_Sound::getSoundPath(const std::string& name) const {
    std::string path = withSlashes(cConfiguration::theInstance()->GetString(kSection, name.c_str(), ""));
    if (path.empty()) path = name + ".wav";
    // A configured absolute path is used as it is; anything else is relative to the sound folder.
    if (path.front() != '/') path = m_soundFolder + path;
    if (QFileInfo(Encoding::toQString(path)).exists()) return path;
    // "Base#Variant" falls back to the base's file; the suffix stays.
    const std::string::size_type folderEnd = path.rfind('/') + 1;
    const std::string::size_type hash = path.find('#', folderEnd);
    if (hash == std::string::npos) return path;
    const std::string::size_type dot = path.rfind('.');
    const std::string suffix = dot != std::string::npos && dot > hash ? path.substr(dot) : std::string();
    // E.g. a missing "<sound folder>/Hint#2.wav" gives "<sound folder>/Hint.wav"; whether that
    // file exists is left to play to check.
    return path.substr(0, hash) + suffix;
}
