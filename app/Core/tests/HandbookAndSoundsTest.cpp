// The tax handbook's pages and the program's sounds.

#include "GatewayFixture.h"

#include "app/Core/Configuration.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/JVX_Help.h"
#include "app/Core/JVX_Sound.h"
#include "app/Core/SoundOutput.h"
#include "services/Encoding.h"
#include "services/UserInteraction.h"
#include "testkit/WavWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records what is opened and in which working folder.
class FolderRecordingOpener : public DesktopOpener {
public:
    // Installs itself as the desktop opener and keeps the one it replaced, which the destructor
    // puts back, so openers nest.
    FolderRecordingOpener() : m_previous(UserInteraction::setOpener(this)) {}
    ~FolderRecordingOpener() override { UserInteraction::setOpener(m_previous); }
    bool open(const QUrl& url) override {
        files.push_back(url.toLocalFile().toStdString());
        // Records the working folder at the moment of opening. The handbook test uses it to check
        // that a page opens from inside the program folder.
        folders.push_back(QDir::currentPath().toStdString());
        return true;
    }
    std::vector<std::string> files;
    std::vector<std::string> folders;

private:
    DesktopOpener* m_previous;
};

class Handbook : public JVX_Help {
public:
    explicit Handbook(const std::string& appDir) : JVX_Help(appDir) {}
};

class Player : public JVX_Sound {
public:
    // The player gets a SilentSoundOutput in place of a real output.
    explicit Player(const std::string& appDir) : JVX_Sound(appDir, std::make_unique<SilentSoundOutput>()) {}
};

class HandbookTest : public GatewayFixture {
protected:
    void TearDown() override {
        // The variable lives in a global singleton. Undefining it keeps the wage-tax test's
        // definition from reaching later tests.
        GlobalDMIVariable::theInstance()->getDMIVariable()->undefine("IsSubTypeLStErmaess");
        GatewayFixture::TearDown();
    }
    std::string page(const std::string& name) const { return appDir() + "help/" + name; }
};

class SoundTest : public SettingsInstallation {
protected:
    void SetUp() override {
        SettingsInstallation::SetUp();
        install(kGlobalIni, "", "", "");
    }
    std::string wave(const std::string& name) const {
        // Writes a generated wave file under the program folder and returns its full path.
        return app.write(name, testkit::waveFile(testkit::tone(440, 50)));
    }
    void setting(const char* key, const std::string& value) {
        ASSERT_TRUE(cConfiguration::theInstance()->Write("Sounds", key, value.c_str()));
    }
    static std::string playing(const JVX_Sound& player) {
        // Gives the file name only while the current sound is playing, so a stopped or absent
        // sound yields "".
        const SoundEffect* sound = player.current();
        return sound && sound->isPlaying() ? sound->file().toStdString() : std::string();
    }
};

}  // namespace

TEST_F(HandbookTest, PagesOpenFromTheHandbookFolderAndUnsafeNamesOpenTheStartPage) {
    Handbook handbook(appDir());
    FolderRecordingOpener opener;
    const std::string before = QDir::currentPath().toStdString();
    struct Case {
        const char* asked;
        const char* opened;
    };
    // Backslashes become "/". Empty, absolute and any ".."-bearing names all fall back to the
    // start page DADIZEDAROVU.htm.
    for (const Case& c : {Case{"Kapitel3.htm", "Kapitel3.htm"}, Case{"Teil\\Seite.htm", "Teil/Seite.htm"},
                          Case{"", "DADIZEDAROVU.htm"}, Case{"/etc/passwd", "DADIZEDAROVU.htm"},
                          Case{"../JVXKonf.ini", "DADIZEDAROVU.htm"}, Case{"a/../../b.htm", "DADIZEDAROVU.htm"},
                          Case{"..\\..\\x.htm", "DADIZEDAROVU.htm"}, Case{"..", "DADIZEDAROVU.htm"}}) {
        handbook.showSteuerbuch(c.asked);
        ASSERT_FALSE(opener.files.empty());
        EXPECT_EQ(opener.files.back(), page(c.opened)) << c.asked;
    }
    handbook.showSteuerbuch(nullptr);
    EXPECT_EQ(opener.files.back(), page("DADIZEDAROVU.htm"));
    // The working folder is switched only for the open itself: afterwards it is the same as
    // before, while the open happened in the program folder.
    EXPECT_EQ(QDir::currentPath().toStdString(), before);
    EXPECT_EQ(QDir(QString::fromStdString(opener.folders.back())).canonicalPath(),
              QDir(QString::fromStdString(appDir())).canonicalPath());
}

TEST_F(HandbookTest, AWageTaxReductionCaseHasOnlyTheStartPage) {
    loadNodes({N::string("Name")});
    Handbook handbook(appDir());
    FolderRecordingOpener opener;
    GlobalDMIVariable& globals = *GlobalDMIVariable::theInstance();
    // Defined but still unset, the variable does not change which page opens. Only once it holds
    // true does every request go to the start page.
    ASSERT_TRUE(globals.define("IsSubTypeLStErmaess", DataType::BOOL));
    handbook.showSteuerbuch("Kapitel3.htm");
    EXPECT_EQ(opener.files.back(), page("Kapitel3.htm"));
    ASSERT_TRUE(globals.modify("IsSubTypeLStErmaess", DataType(true)));
    handbook.showSteuerbuch("Kapitel3.htm");
    EXPECT_EQ(opener.files.back(), page("DADIZEDAROVU.htm"));
}

TEST_F(SoundTest, ASoundPlaysFromTheSoundFolderOrAsItsSettingSays) {
    wave("Sound/Infoueber.wav");
    const std::string elsewhere = tmp.write("fremd.wav", testkit::waveFile(testkit::tone(880, 20)));
    wave("Sound/Andere/Klang.wav");
    setting("Absolut", elsewhere);
    // "Absolut" names a file anywhere, and "Relativ" a path under the sound folder written with a
    // backslash.
    setting("Relativ", "Andere\\Klang.wav");
    Player player(appDir());
    struct Case {
        const char* name;
        std::string file;
    };
    for (const Case& c : {Case{"Infoueber", appDir() + "Sound/Infoueber.wav"}, Case{"Absolut", elsewhere},
                          Case{"Relativ", appDir() + "Sound/Andere/Klang.wav"},
                          Case{"Infoueber#2", appDir() + "Sound/Infoueber.wav"}}) {
        EXPECT_TRUE(player.play(c.name, false)) << c.name;
        EXPECT_EQ(playing(player), c.file) << c.name;
        EXPECT_FALSE(player.current()->looped());
    }
}

TEST_F(SoundTest, AMissingOrBrokenSoundLeavesTheLoopedOnePlaying) {
    wave("Sound/Infoueber.wav");
    // "Kaputt" has a RIFF header without a wave form type, and "Leer" is empty. Neither may stop
    // the looped sound.
    app.write("Sound/Kaputt.wav", "RIFF\x10\0\0\0TEXTkein Klang");
    app.write("Sound/Leer.wav", "");
    Player player(appDir());
    ASSERT_TRUE(player.play("Infoueber", true));
    EXPECT_TRUE(player.current()->looped());
    for (const char* name : {"Unbekannt", "Kaputt", "Leer", "Unbekannt#3"}) {
        EXPECT_FALSE(player.play(name, false)) << name;
        EXPECT_EQ(playing(player), appDir() + "Sound/Infoueber.wav") << name;
    }
    player.stop();
    EXPECT_EQ(playing(player), "");
    // Stopping again when nothing plays must be harmless.
    player.stop();
}

TEST_F(SoundTest, TheSoundFolderAndTheAssistantsSound) {
    setting("SoundDir", "Klaenge");
    Player player(appDir());
    // The SoundDir setting replaces the sound folder, and a sound's path is that folder plus its
    // name and ".wav".
    EXPECT_EQ(player.getSoundPath("StartSound"), appDir() + "Klaenge/StartSound.wav");
    EXPECT_FALSE(player.isInstalled());
    wave("Klaenge/Assistenten.wav");
    // isInstalled follows whether Assistenten.wav exists in the sound folder, checked afresh on
    // each call.
    EXPECT_TRUE(player.isInstalled());
    EXPECT_TRUE(player.isActive());
}

TEST_F(SoundTest, TheDemoInstallationHasTheHandbooksStartPageAndPlayableSounds) {
    // Checks the handbook start page and the sounds shipped in the build's program folder, named
    // by JVX_TEST_BIN_DIR.
    const std::string programFolder = std::string(std::getenv("JVX_TEST_BIN_DIR")) + "/";
    EXPECT_TRUE(QFileInfo(Encoding::toQString(Handbook(programFolder).pagePath(nullptr, false))).isFile());
    Player player(programFolder);
    for (const char* sound : {"StartSound", "valExitMehrereFehler", "valExitEineMeldung", "valExitMehrereMeldungen"})
        EXPECT_TRUE(player.play(sound, false)) << sound;
}
