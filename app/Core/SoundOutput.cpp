/*
 * Chooses the sound output on each call of standard. A GUI application on a visible platform with
 * an output device gets real playback through QSoundEffect; any other setup gets silent effects
 * that only track a playing flag. Each started sound is an object owned by the caller, and
 * destroying it destroys its QSoundEffect too.
 */
#include "app/Core/SoundOutput.h"

#include <QAudioDeviceInfo>
#include <QGuiApplication>
#include <QSoundEffect>
#include <QUrl>

namespace {

class SilentSound : public SoundEffect {
public:
    SilentSound(const QString& file, bool looped) : SoundEffect(file, looped) {}
    bool isPlaying() const override { return m_playing; }
    void stop() override { m_playing = false; }

private:
    // Starts as playing and stays so until stop, looped or not.
    bool m_playing = true;
};

class SpeakerSound : public SoundEffect {
public:
    SpeakerSound(const QString& file, bool looped) : SoundEffect(file, looped) {
        m_effect.setSource(QUrl::fromLocalFile(file));
        // A looped sound repeats until stop; any other sound plays once.
        m_effect.setLoopCount(looped ? QSoundEffect::Infinite : 1);
        // Plays as soon as the file is loaded.
        m_effect.play();
    }
    bool isPlaying() const override { return m_effect.isPlaying(); }
    void stop() override { m_effect.stop(); }

private:
    QSoundEffect m_effect;
};

class SpeakerOutput : public SoundOutput {
public:
    std::unique_ptr<SoundEffect> start(const QString& file, bool loop) override {
        return std::make_unique<SpeakerSound>(file, loop);
    }
};

bool hasSpeakers() {
    // A core application without a GUI, as in tests, gets silence.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QString platform = QGuiApplication::platformName();
    // These Qt platforms put nothing on a screen, so there is no one to hear.
    if (platform == "offscreen" || platform == "minimal") return false;
    return !QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty();
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::standard() {
    if (hasSpeakers()) return std::make_unique<SpeakerOutput>();
    return std::make_unique<SilentSoundOutput>();
}

std::unique_ptr<SoundEffect> SilentSoundOutput::start(const QString& file, bool loop) {
    return std::make_unique<SilentSound>(file, loop);
}
