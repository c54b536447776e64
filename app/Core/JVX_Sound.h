#pragma once
// Plays the program's short sounds (the start jingle, the about box, the
// assistants, the prompts on leaving a dialog with messages) and stops them.
// A sound is a WAV file named after it in the sound folder (the application
// folder's "Sound", or the setting "SoundDir" of section "Sounds"); the
// setting of the sound's name in that section names another file, absolute
// or below the sound folder. A name "Base#Variant" without a file of its
// own plays "Base.wav". Whether a sound plays at all is the callers'
// decision ("KlaengeAbspielen", "StartJingle"). GUI thread only.

#include <memory>
#include <string>

class SoundEffect;
class SoundOutput;

class JVX_Sound {
public:
    static JVX_Sound* theInstance();
    // Stops the current sound.
    virtual ~JVX_Sound();

    JVX_Sound(const JVX_Sound&) = delete;
    JVX_Sound& operator=(const JVX_Sound&) = delete;

    // Plays the sound once, or until stopped; the sound before it stops.
    // False, and the sound before it plays on, when the file is missing or
    // is no WAV file.
    bool play(const std::string& name, bool loop);
    void stop();
    // The sound "Assistenten" has its file.
    bool isInstalled() const;
    bool isActive() const { return true; }

    // The file of the sound, whether it exists or not (Windows-1252).
    std::string getSoundPath(const std::string& name) const;
    // The sound last started, or null.
    const SoundEffect* current() const { return m_current.get(); }

protected:
    // The program's player is theInstance(); tests make their own.
    JVX_Sound(const std::string& appDir, std::unique_ptr<SoundOutput> output);

private:
    // Ends with "/".
    std::string m_soundFolder;
    std::unique_ptr<SoundOutput> m_output;
    std::unique_ptr<SoundEffect> m_current;
};
