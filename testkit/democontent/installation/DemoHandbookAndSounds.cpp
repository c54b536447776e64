/*
 * Writes the handbook's start page, the start jingle and one sound per leave prompt below the
 * program folder. writeDemoHandbookAndSounds builds each file's bytes, the page from a fixed HTML
 * text and each sound from tones put into the byte string testkit::waveFile makes of them, and
 * stores them through writeFile, which creates the file's folder first. The first file that fails
 * stops the run and names itself in `error`.
 */
#include "testkit/democontent/installation/DemoHandbookAndSounds.h"

#include "app/Core/JVX_Help.h"
#include "testkit/WavWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const kStartPage = R"(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<title>Das Steuerbuch</title>
</head>
<body>
<h1>Das Steuerbuch</h1>
<p>Willkommen im Handbuch der Demo-Installation. Hier stünden die Kapitel zu
Einkünften, Werbungskosten, Sonderausgaben und außergewöhnlichen Belastungen.</p>
</body>
</html>
)";

// Three rising tones, a short start jingle.
std::vector<std::int16_t> jingle() {
    std::vector<std::int16_t> samples;
    for (const double frequency : {523.25, 659.25, 783.99}) {
        const std::vector<std::int16_t> note = testkit::tone(frequency, 140);
        samples.insert(samples.end(), note.begin(), note.end());
    }
    return samples;
}

// The leave prompts: a falling pair for errors, one soft note for a
// single message, two for several.
std::vector<std::int16_t> promptSound(const std::string& name) {
    // Only the two names tested below change the notes, so "valExitMehrereMeldungen", like any
    // other name, keeps two equal notes of 440 Hz.
    std::vector<double> notes = {440.0, 440.0};
    if (name == "valExitMehrereFehler") notes = {392.0, 293.66};
    if (name == "valExitEineMeldung") notes = {587.33};
    std::vector<std::int16_t> samples;
    for (const double frequency : notes) {
        const std::vector<std::int16_t> note = testkit::tone(frequency, 120);
        samples.insert(samples.end(), note.begin(), note.end());
    }
    return samples;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    // The file's parent folder is created first, so "help/" and "Sound/" need not exist; a folder
    // that cannot be made fails the write.
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    QFile file(path);
    // Truncate drops the tail of a longer earlier file, and a short write counts as failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

}  // namespace

namespace democontent {

bool writeDemoHandbookAndSounds(const std::string& folder, std::string& error) {
    // The trailing "/" lets every relative name below be appended directly.
    const QString programFolder = QString::fromLocal8Bit(folder.c_str()) + "/";
    const QString startPage = programFolder + "help/" + JVX_Help::sm_startPage;
    if (!writeFile(startPage, QByteArray(kStartPage))) {
        error = "Handbuch nicht schreibbar: " + startPage.toStdString();
        return false;
    }
    const std::string wave = testkit::waveFile(jingle());
    if (!writeFile(programFolder + kStartSoundFile, QByteArray(wave.data(), static_cast<int>(wave.size())))) {
        error = std::string("Klang nicht schreibbar: ") + kStartSoundFile;
        return false;
    }
    // Each prompt name gives both its sound and its file name, e.g. "Sound/valExitEineMeldung.wav"
    // with a single 587.33 Hz note.
    for (const char* name : kLeavePromptSounds) {
        const std::string sound = testkit::waveFile(promptSound(name));
        const QString path = programFolder + "Sound/" + name + ".wav";
        if (!writeFile(path, QByteArray(sound.data(), static_cast<int>(sound.size())))) {
            error = "Klang nicht schreibbar: " + path.toStdString();
            return false;
        }
    }
    return true;
}

}  // namespace democontent
