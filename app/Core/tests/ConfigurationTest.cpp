/*
 * Tests cConfiguration, a cache over the installation's settings. Reads return values or read
 * handles, and every reader of the same section, key, spelling and value kind shares one body.
 * Write stores to the user's settings file, updates the cache and tells the observers registered
 * for the section; Set only updates the cache. Observers hear upper-cased names, once per change,
 * and only when the value differs from the cached one. Writes that bypass the cache show at the
 * next read.
 */
#include "app/Core/Configuration.h"

#include "SettingsInstallation.h"
#include "app/options/OptionsConst.h"
#include "base/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Notice = std::pair<std::string, std::string>;
using Notices = std::vector<Notice>;

// A cache of its own per test, over the installation's settings.
class TestConfiguration : public cConfiguration {
public:
    // Each test builds its own cache over the shared settings, so no cached entry outlives a test.
    TestConfiguration() : cConfiguration(cWzqWinIni::theInstance()) {}
};

class RecordingObserver : public cConfiguration::Observer {
public:
    // onNotice lets a test act from inside a notice.
    void notifyConfigurationChanged(const std::string& section, const std::string& key) override {
        notices.emplace_back(section, key);
        if (onNotice) onNotice(section, key);
    }
    Notices notices;
    std::function<void(const std::string&, const std::string&)> onNotice;
};

const char* const kAutoSave = OptionsConst::iniSecAutoSave;
const char* const kSaveTime = OptionsConst::iniValAutoSaveIntervall;
const char* const kSaveOn = OptionsConst::iniValAutoSaveAktiv;
const char* const kFiles = OptionsConst::iniSecFiles;
const char* const kLastWorkDir = OptionsConst::iniValLastWorkDir;

class ConfigurationTest : public SettingsInstallation {
protected:
    void SetUp() override {
        SettingsInstallation::SetUp();
        install(std::string(kGlobalIni) +
                    "[Help]\r\nFontSize=11\r\n[Values]\r\ndigitsFirst=12abc\r\nletters=abc\r\nnegative=-3\r\n"
                    "huge=99999999999\r\n[Files]\r\nLastWorkDir=/home/a\r\nSavePath=1\r\n",
                "", "[AutoSave]\r\nSaveOn=1\r\n", "");
    }
    ~ConfigurationTest() override {
        // Undoes each registration made through observe when the fixture goes.
        for (const auto& registration : m_registered) config.Unregister(registration.first, registration.second);
    }

    void observe(RecordingObserver& observer, const std::string& section) {
        config.Register(&observer, section);
        m_registered.emplace_back(&observer, section);
    }
    std::string userModeIniValue(const char* section, const char* key) {
        // Reads the file that Write stores to, past the cache.
        return cIniFile(app.file("User/normal.user.ini")).GetString(section, key, "<none>");
    }

    TestConfiguration config;

private:
    std::vector<std::pair<RecordingObserver*, std::string>> m_registered;
};

TEST_F(ConfigurationTest, HeldHandleShowsEveryLaterWriteAndACloneKeepsItsValue) {
    const cReadHandle<long> saveTime = config.GetHInt(kAutoSave, kSaveTime, 5);
    // Clone copies the current value into a body of its own, so later writes do not reach it.
    const cReadHandle<long> snapshot = saveTime.Clone();
    EXPECT_EQ(saveTime.Value(), 5);

    ASSERT_TRUE(config.Write(kAutoSave, kSaveTime, 7));
    EXPECT_EQ(saveTime.Value(), 7);
    EXPECT_EQ(snapshot.Value(), 5);
    EXPECT_EQ(userModeIniValue(kAutoSave, kSaveTime), "7");

    // Another caller's read shares the body; a Set reaches it too.
    const cReadHandle<long> again = config.GetHInt(kAutoSave, kSaveTime, 5);
    // Set changes the shared body, and so both handles, but not the file.
    config.Set(kAutoSave, kSaveTime, 9);
    EXPECT_EQ(saveTime.Value(), 9);
    EXPECT_EQ(again.Value(), 9);
    EXPECT_EQ(userModeIniValue(kAutoSave, kSaveTime), "7") << "Set writes nothing";
}

TEST_F(ConfigurationTest, ChangedValuesNotifyTheObserversOfTheirSectionOnce) {
    RecordingObserver autoSave, sameSectionOtherCase, help;
    observe(autoSave, kAutoSave);
    observe(sameSectionOtherCase, "autosave");
    observe(help, OptionsConst::iniSecHilfe);

    // The first read caches 1, so writing 1 is no change and nobody is told.
    EXPECT_EQ(config.GetInt(kAutoSave, kSaveOn, 0), 1);
    ASSERT_TRUE(config.Write(kAutoSave, kSaveOn, 1));
    EXPECT_EQ(autoSave.notices, Notices()) << "the value it already held";

    ASSERT_TRUE(config.Write(kAutoSave, kSaveOn, 0));
    ASSERT_TRUE(config.Write(kAutoSave, kSaveTime, "20"));
    // Names reach observers upper-cased, and the section matches in any case. Both AutoSave
    // observers hear each change; the Help one hears nothing.
    const Notices expected = {{"AUTOSAVE", "SAVEON"}, {"AUTOSAVE", "SAVETIME"}};
    EXPECT_EQ(autoSave.notices, expected);
    EXPECT_EQ(sameSectionOtherCase.notices, expected);
    EXPECT_EQ(help.notices, Notices());
    // The option page writes the interval as text; the shell reads a number.
    EXPECT_EQ(config.GetInt(kAutoSave, kSaveTime, 5), 20);

    // The first write of 0 or "" to a key never read: its new entry
    // already holds that, so nobody hears of it; it is written all the same.
    autoSave.notices.clear();
    ASSERT_TRUE(config.Write(kAutoSave, "NeverRead", 0));
    ASSERT_TRUE(config.Write(kAutoSave, "NeverReadText", ""));
    EXPECT_EQ(autoSave.notices, Notices());
    EXPECT_EQ(userModeIniValue(kAutoSave, "NeverRead"), "0");
}

TEST_F(ConfigurationTest, NamesInAnotherCaseAndTheOtherValueKindAreEntriesOfTheirOwn) {
    RecordingObserver help;
    observe(help, "HELP");
    const char* const fontSize = OptionsConst::iniValFontGroesse;
    // Three entries: one text entry for each spelling of the section, and one integer entry.
    const cReadHandle<std::string> upper = config.GetHString("Help", fontSize, "9");
    const cReadHandle<std::string> lower = config.GetHString("help", fontSize, "9");
    const cReadHandle<long> number = config.GetHInt("Help", fontSize, 9);
    EXPECT_EQ(upper.Value(), "11");
    EXPECT_EQ(lower.Value(), "11");
    EXPECT_EQ(number.Value(), 11);

    // The write updates only the entry of its own spelling and kind, and sends one notice.
    ASSERT_TRUE(config.Write("help", fontSize, "12"));
    EXPECT_EQ(lower.Value(), "12");
    EXPECT_EQ(upper.Value(), "11") << "until its own spelling is read again";
    EXPECT_EQ(number.Value(), 11) << "until the integer is read again";
    EXPECT_EQ(help.notices, Notices({{"HELP", "FONTSIZE"}}));

    // A read refreshes the existing body, so a handle held from before shows the new value.
    EXPECT_EQ(config.GetString("Help", fontSize, "9"), "12");
    EXPECT_EQ(upper.Value(), "12");
    EXPECT_EQ(config.GetInt("Help", fontSize, 9), 12);
    EXPECT_EQ(number.Value(), 12);
}

TEST_F(ConfigurationTest, IntegersReadAsTheIniLayerConvertsThemAndEachReaderKeepsItsDefault) {
    // Traces: "12abc" gives 12, "abc" gives 0, a value past int gives INT_MAX, and a missing key
    // gives the reader's default.
    const struct {
        const char* key;
        int defaultValue;
        int expected;
    } cases[] = {
        {"digitsFirst", 4, 12}, {"letters", 4, 0},       {"negative", 4, -3},
        {"huge", 4, INT_MAX},   {"missing", 4, 4},       {"missing", -8, -8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config.GetInt("Values", c.key, c.defaultValue), c.expected);
        EXPECT_EQ(config.GetHInt("Values", c.key, c.defaultValue).Value(), c.expected);
    }

    // The option page and the news ticker ask for an absent key with
    // defaults of their own, and each gets its own.
    const char* const ticker = OptionsConst::iniSecTicker;
    const char* const frequency = OptionsConst::iniValUpdateFrequency;
    // A missing key is not cached with the first default, so 1, then 3, then 1 again each come
    // back.
    EXPECT_EQ(config.GetInt(ticker, frequency, 1), 1);
    EXPECT_EQ(config.GetInt(ticker, frequency, 3), 3);
    EXPECT_EQ(config.GetInt(ticker, frequency, 1), 1);
    EXPECT_EQ(config.GetString(OptionsConst::iniSecAssis, OptionsConst::iniSecDisabledAssis, ""), "");
}

TEST_F(ConfigurationTest, ValuesWrittenPastTheCacheShowAtTheNextReadWithoutANotice) {
    RecordingObserver files;
    observe(files, kFiles);
    const cReadHandle<std::string> folder = config.GetHString(kFiles, kLastWorkDir, "");
    ASSERT_EQ(folder.Value(), "/home/a");

    // Written straight to the settings, past the cache: the held handle stays stale until the next
    // read, and nobody is told.
    ASSERT_TRUE(cWzqWinIni::theInstance().WriteString(kFiles, kLastWorkDir, "/home/b"));
    EXPECT_EQ(folder.Value(), "/home/a");
    EXPECT_EQ(config.GetString(kFiles, kLastWorkDir, ""), "/home/b");
    EXPECT_EQ(folder.Value(), "/home/b");
    EXPECT_EQ(files.notices, Notices());
}

TEST_F(ConfigurationTest, SettingASectionWithoutKeyLetsHeldTextHandlesGo) {
    RecordingObserver files;
    observe(files, kFiles);
    const cReadHandle<std::string> held = config.GetHString(kFiles, kLastWorkDir, "");
    const cReadHandle<long> heldNumber = config.GetHInt(kFiles, OptionsConst::iniValSpeicherPfad, 0);

    // A null key drops the section's text entries from the cache without a notice. Held handles
    // keep their last value but are cut off from the cache.
    config.Set(kFiles, nullptr, "ignored");
    EXPECT_EQ(files.notices, Notices());
    EXPECT_EQ(held.Value(), "/home/a");

    ASSERT_TRUE(config.Write(kFiles, kLastWorkDir, "/home/c"));
    EXPECT_EQ(held.Value(), "/home/a") << "no longer in the cache";
    // A new read makes a new entry that holds the written value.
    EXPECT_EQ(config.GetHString(kFiles, kLastWorkDir, "").Value(), "/home/c");
    EXPECT_EQ(files.notices, Notices({{"FILES", "LASTWORKDIR"}}));

    // Only the text entries went.
    ASSERT_TRUE(config.Write(kFiles, OptionsConst::iniValSpeicherPfad, 0));
    // The integer entry stayed cached, so the write from 1 to 0 reaches the held handle.
    EXPECT_EQ(heldNumber.Value(), 0);
}

TEST_F(ConfigurationTest, ObserversAreRegisteredOnceAndMayUseTheSettingsInTheirNotice) {
    RecordingObserver twice, writer, leaver, left;
    observe(twice, kAutoSave);
    // A second registration in another spelling adds nothing.
    config.Register(&twice, "AUTOSAVE");
    observe(writer, kAutoSave);
    const char* const start = OptionsConst::iniSecProgramStart;
    observe(leaver, start);
    observe(left, start);
    long seenInNotice = 0;
    // Inside its notice the writer reads the new value and writes another key. That nested write
    // notifies too, so the order of notices is not fixed, and they are sorted before comparing.
    writer.onNotice = [&](const std::string&, const std::string& key) {
        if (key != "SAVETIME") return;
        seenInNotice = config.GetInt(kAutoSave, kSaveTime, 0);
        config.Write(kAutoSave, kSaveOn, 2);
    };
    // Whichever of the two is told first, the other hears of nothing: one
    // leaves the section, or it has already left.
    leaver.onNotice = [&](const std::string&, const std::string&) { config.Unregister(&left, start); };
    left.onNotice = [&](const std::string&, const std::string&) { config.Unregister(&leaver, start); };

    ASSERT_TRUE(config.Write(kAutoSave, kSaveTime, 30));
    EXPECT_EQ(seenInNotice, 30);
    EXPECT_EQ(config.GetInt(kAutoSave, kSaveOn, 1), 2);
    const Notices both = {{"AUTOSAVE", "SAVEON"}, {"AUTOSAVE", "SAVETIME"}};
    Notices sorted = twice.notices;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, both) << "one registration, one notice per change";
    ASSERT_TRUE(config.Write(start, OptionsConst::iniValStartbild, 1));
    // Unregistering during a notice keeps the other observer from hearing that same change.
    EXPECT_EQ(leaver.notices.size() + left.notices.size(), 1u);

    config.Unregister(&twice, kAutoSave);
    // Unregistering from a section never registered does nothing.
    config.Unregister(&twice, "NeverRegistered");
    ASSERT_TRUE(config.Write(kAutoSave, kSaveTime, 31));
    // After leaving, twice hears no more, and its count stays at the two it had.
    EXPECT_EQ(twice.notices.size(), 2u);
}

TEST_F(ConfigurationTest, MissingNamesAndRefusedWritesChangeNothing) {
    RecordingObserver files;
    observe(files, kFiles);
    const cReadHandle<std::string> held = config.GetHString(kFiles, kLastWorkDir, "");

    // Empty or null section and key names read the default, and a null default reads as empty.
    EXPECT_EQ(config.GetInt("", kLastWorkDir, 4), 4);
    EXPECT_EQ(config.GetInt(nullptr, kLastWorkDir, 4), 4);
    EXPECT_EQ(config.GetString(kFiles, "", "dflt"), "dflt");
    EXPECT_EQ(config.GetString(kFiles, nullptr, nullptr), "");
    // Each refused write returns false and changes neither the cache nor the file.
    EXPECT_FALSE(config.Write("", kLastWorkDir, 1));
    EXPECT_FALSE(config.Write(nullptr, kLastWorkDir, "x"));
    // The ini layer would take a missing key as "empty the section".
    EXPECT_FALSE(config.Write(kFiles, nullptr, "x"));
    EXPECT_FALSE(config.Write(kFiles, "", 1));
    EXPECT_FALSE(config.Write(kFiles, kLastWorkDir, nullptr));
    // A line break would make lines of its own in the file.
    EXPECT_FALSE(config.Write(kFiles, kLastWorkDir, "/home/x\r\n[Other]"));
    // Set with a missing section is ignored.
    config.Set(nullptr, kLastWorkDir, "x");
    config.Set("", kLastWorkDir, 1);

    // None of the refusals touched the cache, the held handle or the observers.
    EXPECT_EQ(files.notices, Notices());
    EXPECT_EQ(held.Value(), "/home/a");
    EXPECT_EQ(config.GetString(kFiles, kLastWorkDir, ""), "/home/a");
    EXPECT_EQ(config.GetInt(kFiles, OptionsConst::iniValSpeicherPfad, 0), 1);
}

}  // namespace
