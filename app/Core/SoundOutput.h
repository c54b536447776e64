#pragma once
// How the program's sounds reach the speakers. A started sound plays until
// it ends or its object goes. Without a sound device, and in the tests
// (where no person listens), the silent output stands in: its sounds count
// as playing until they are stopped, so callers behave the same.

#include <QString>

#include <memory>

class SoundEffect {
public:
    virtual ~SoundEffect() = default;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    const QString& file() const { return m_file; }
    bool looped() const { return m_looped; }

protected:
    SoundEffect(const QString& file, bool looped) : m_file(file), m_looped(looped) {}

private:
    QString m_file;
    bool m_looped;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Starts the WAV file, once or, looped, until it is stopped.
    virtual std::unique_ptr<SoundEffect> start(const QString& file, bool loop) = 0;

    // The speakers through Qt's sound effects when the system has a sound
    // device and a screen, else the silent output.
    static std::unique_ptr<SoundOutput> standard();
};

class SilentSoundOutput : public SoundOutput {
public:
    std::unique_ptr<SoundEffect> start(const QString& file, bool loop) override;
};
