// The recently used files: their order and capacity, what is written to
// the settings and when, what loads back, and what the application adds.

#include "app/Main/MRUFileList.h"

#include "DocumentFixture.h"
#include "app/Core/Configuration.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/TaxDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using doctest::DocumentFixture;

// Counts the changes the list's section sees.
class SectionWatcher : public cConfiguration::Observer {
public:
    // Registers for the list's section on construction and unregisters on destruction, so it only
    // counts changes made while it exists.
    SectionWatcher() { cConfiguration::theInstance()->Register(this, MRUFileList::ConfigurationSection); }
    ~SectionWatcher() override { cConfiguration::theInstance()->Unregister(this, MRUFileList::ConfigurationSection); }
    void notifyConfigurationChanged(const std::string&, const std::string&) override { ++changes; }
    int changes = 0;
};

// The helpers read and write the list's own configuration section directly, so a test can set up
// stored entries before load() or check what add() wrote.
class MRUFileListTest : public DocumentFixture {
protected:
    // Copies the paths in iteration order, index 0 first, so whole lists can be compared at once.
    std::vector<std::string> entries(const MRUFileList& list) const {
        std::vector<std::string> paths;
        for (const FilePath& path : list) paths.push_back(path.asString());
        return paths;
    }
    static std::string stored(const char* key) {
        return cConfiguration::theInstance()->GetString(MRUFileList::ConfigurationSection, key, "");
    }
    static void store(const char* key, const std::string& value) {
        cConfiguration::theInstance()->Write(MRUFileList::ConfigurationSection, key, value.c_str());
    }
    // Fall<n>.stf in the fixture's case folder; for example, file(3) names Fall3.stf there.
    std::string file(int n) const { return cases.file("Fall" + std::to_string(n) + ".stf"); }
};

TEST_F(MRUFileListTest, TheNewestComesFirstAndTheEleventhDropsTheOldest) {
    // With capacity 10, ten adds fill the list and the newest sits at index 0.
    MRUFileList list(10);
    for (int n = 1; n <= 10; ++n) list.add(FilePath(file(n)));
    EXPECT_EQ(list.count(), 10u);
    EXPECT_EQ(list[0].asString(), file(10));
    // The eleventh add pushes out file(1), which leaves file(11) first and file(2) last.
    list.add(FilePath(file(11)));
    EXPECT_EQ(list.count(), 10u);
    EXPECT_EQ(list[9].asString(), file(2)) << "the oldest went";

    // Adding file(5) again, while it is still listed, moves it to the front without growing the
    // list, and file(11) slides to index 1.
    list.add(FilePath(file(5)));
    EXPECT_EQ(list.count(), 10u);
    EXPECT_EQ(list[0].asString(), file(5));
    EXPECT_EQ(list[1].asString(), file(11));
    // Indexing one past the last entry yields an empty path instead of failing.
    EXPECT_TRUE(list[list.count()].empty());

    list.add(FilePath(cases.file("FALL5.STF")));
    EXPECT_EQ(list[0].asString(), cases.file("FALL5.STF"));
    EXPECT_EQ(list[1].asString(), file(5)) << "paths that differ in case are different files";

    // Each add has already written to the configuration, so a fresh list loading from it sees the
    // same order.
    MRUFileList loaded(10);
    loaded.load();
    EXPECT_EQ(entries(loaded), entries(list));
}

TEST_F(MRUFileListTest, TheFirstFileAgainWritesNothingButReachesTheSystem) {
    MRUFileList list(10);
    list.add(FilePath(file(1)));
    // Created after the first add so that only the second add's writes are counted.
    SectionWatcher watcher;
    list.add(FilePath(file(1)));
    EXPECT_EQ(watcher.changes, 0);
    EXPECT_EQ(recent.noted, (std::vector<std::string>{file(1), file(1)}));

    // An empty path is ignored completely: no entry is made and nothing is noted.
    list.add(FilePath(""));
    EXPECT_EQ(recent.noted.size(), 2u) << "an empty path is nothing";
    list.add(FilePath(file(2)));
    EXPECT_GT(watcher.changes, 0);
    // Count holds the number of stored entries: file(2) and file(1) give 2.
    EXPECT_EQ(cConfiguration::theInstance()->GetInt(MRUFileList::ConfigurationSection, "Count", 0), 2);
}

TEST_F(MRUFileListTest, CountBoundsWhatLoads) {
    struct Case {
        const char* count;
        std::vector<std::string> expected;
    };
    // Keys 0 to 5 are stored before each load and Count decides how many are read. A Count of 3
    // reads keys 0 to 2, -1 and an empty value read none, and a huge value yields the six stored
    // files.
    const Case cases[] = {
        {"3", {file(0), file(1), file(2)}},
        {"-1", {}},
        {"", {}},
        {"1000000000", {file(0), file(1), file(2), file(3), file(4), file(5)}},
    };
    for (const Case& c : cases) {
        MRUFileList list(10);
        // file(9) is added first, yet no case expects it: load() replaces the list's entries with
        // what is stored.
        list.add(FilePath(file(9)));
        for (int n = 0; n <= 5; ++n) store(std::to_string(n).c_str(), file(n));
        store("Count", c.count);
        list.load();
        EXPECT_EQ(entries(list), c.expected) << "Count " << c.count;
    }

    // Capacity 2, with the huge Count left from the last case, still loads only the first two
    // keys.
    MRUFileList small(2);
    small.load();
    EXPECT_EQ(entries(small), (std::vector<std::string>{file(0), file(1)})) << "never more than the capacity";
}

TEST_F(MRUFileListTest, MissingKeysMakeNoEntries) {
    store("0", file(0));
    store("2", file(2));
    // Count says 4 but keys 1 and 3 are absent; missing keys are skipped, not loaded as empty
    // entries.
    store("Count", "4");
    MRUFileList list(10);
    list.load();
    EXPECT_EQ(entries(list), (std::vector<std::string>{file(0), file(2)}));
}

TEST_F(MRUFileListTest, AFileBelowTheHomeDataFolderIsStoredWithItsSymbol) {
    MRUFileList list(10);
    // A file under the home data folder is stored with the <HomeDataDir> symbol in place of that
    // folder, while other paths are stored as they are. load() turns the symbol back into the
    // folder.
    list.add(FilePath(homeFolder() + "Fall.stf"));
    list.add(FilePath(file(1)));
    EXPECT_EQ(stored("1"), "<HomeDataDir>/Fall.stf");
    EXPECT_EQ(stored("0"), file(1));

    MRUFileList loaded(10);
    loaded.load();
    EXPECT_EQ(entries(loaded), (std::vector<std::string>{file(1), homeFolder() + "Fall.stf"}));
}

TEST_F(MRUFileListTest, TheApplicationRemembersLoadedAndSavedCasesButNotTakenOverOnes) {
    JVX_Application& application = maintest::application();
    MRUFileList& list = *application.getMRUList();
    // A plain loaded case reaches the front through the application's load-success handler.
    auto loaded = document(file(1));
    SystemEvents::theInstance()->onLoadFileSuccess(loaded.get());
    EXPECT_EQ(list[0].asString(), file(1));

    auto saved = document(file(2));
    // A converted case is skipped when loaded but is remembered once it is saved.
    saved->setConverted(true);
    SystemEvents::theInstance()->onLoadFileSuccess(saved.get());
    EXPECT_EQ(list[0].asString(), file(1)) << "a taken-over case is not remembered when loaded";
    SystemEvents::theInstance()->onSaveFileSuccess(saved.get());
    EXPECT_EQ(list[0].asString(), file(2));

    // A document made without a file name leaves the list unchanged.
    auto restored = document();
    SystemEvents::theInstance()->onLoadFileSuccess(restored.get());
    EXPECT_EQ(list[0].asString(), file(2)) << "a restored case has no name to remember";
}

}  // namespace
