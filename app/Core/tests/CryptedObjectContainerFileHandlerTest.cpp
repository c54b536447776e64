// Files kept in the tax file: import, export and deletion, what survives a
// save and a load, and names from a tax file that would lead elsewhere.

#include "app/Core/CryptedObjectContainerFileHandler.h"

#include "GatewayFixture.h"
#include "datamodel/model/DMCryptedObjectContainer.h"
#include "datamodel/model/DataManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Each test starts from an empty case on a schema with one record, and TearDown starts another
// empty case so that objects written to the container do not reach the next test.
class FileHandlerTest : public GatewayFixture {
protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        loadNodes({N::record("Person", {N::string("Name")})});
        dataManager().newFile();
    }
    void TearDown() override {
        dataManager().newFile();
        GatewayFixture::TearDown();
    }

    static DataManager& dataManager() { return gateway().GetDataManager(); }
    // This is the container of the data file now loaded, where the handler keeps its list and its
    // files, so newFile and readDataFile change what every handler sees.
    static DMCryptedObjectContainer& container() { return dataManager().getDataFile()->m_container; }
    // The path ends in a separator, the form that getBaseDir hands back unchanged (see
    // TheListAndTheFilesShareThePrefix).
    std::string folder() const { return files.path() + "/Anlagen/"; }
    CryptedObjectContainerFileHandler handler(const std::string& prefix = "Belege") const {
        return CryptedObjectContainerFileHandler(prefix, DMFileName(folder()));
    }
    static Names entries(const std::string& path) {
        Names names;
        std::error_code error;
        // Reading with an error code lets a missing folder give an empty list instead of throwing,
        // and sorting makes the comparisons independent of directory order.
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A list object and file objects as a tax file from elsewhere may hold them.
    static void plant(const std::string& list, const Names& objects) {
        // The object names follow getContainerObjName: the list goes under the prefix plus "_DIR",
        // and each file goes under the prefix, "/" and its name, here with the content "fremd".
        container().writeStringToContainer(list, "Belege_DIR");
        for (const std::string& name : objects) container().writeStringToContainer("fremd", "Belege/" + name);
    }

    testkit::TempDir files;
    testkit::TempDir outside;
};

TEST_F(FileHandlerTest, AMissingFolderGivesAnEmptyListAndExportCreatesIt) {
    CryptedObjectContainerFileHandler kept = handler();
    EXPECT_TRUE(kept.importFiles("*"));
    // Starting from "x" shows that the import really wrote an empty list and did not leave the
    // read untouched.
    std::string list = "x";
    ASSERT_TRUE(container().readStringFromContainer(list, "Belege_DIR"));
    EXPECT_EQ(list, "");
    EXPECT_EQ(kept.getFileCount(), 0);
    EXPECT_TRUE(kept.exportFiles());
    EXPECT_TRUE(fs::is_directory(folder()));
    EXPECT_TRUE(entries(folder()).empty());
}

TEST_F(FileHandlerTest, FilesSurviveASaveAndALoadAndComeBackOut) {
    // The length constructor keeps all 7 bytes, NUL included, so the round trip checks binary
    // content and not just text.
    files.write("Anlagen/Quittung.pdf", std::string("%PDF\0\x01\xff", 7));
    files.write("Anlagen/Notiz.txt", "Zahnarzt");
    files.write("Anlagen/Bild.png", "PNG");
    CryptedObjectContainerFileHandler kept = handler();
    ASSERT_TRUE(kept.importFiles("*.pdf"));
    EXPECT_EQ(kept.getFilenames(), Names{"Quittung.pdf"});
    // A second import replaces the list with every match, and that order is not fixed, hence the
    // sort.
    ASSERT_TRUE(kept.importFiles("*"));
    Names sorted = kept.getFilenames();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Names{"Bild.png", "Notiz.txt", "Quittung.pdf"}));

    const std::string taxFile = files.file("Fall.stf");
    ASSERT_TRUE(dataManager().writeDataFile(DMFileName(taxFile)));
    dataManager().newFile();
    EXPECT_EQ(kept.getFileCount(), 0) << "a new case keeps nothing";
    ASSERT_TRUE(dataManager().readDataFile(DMFileName(taxFile)));

    // Emptying the folder first means the export has to write every file back from the reloaded
    // container.
    kept.deleteFiles();
    EXPECT_TRUE(entries(folder()).empty());
    ASSERT_TRUE(kept.exportFiles());
    EXPECT_EQ(entries(folder()), (Names{"Bild.png", "Notiz.txt", "Quittung.pdf"}));
    EXPECT_EQ(testkit::readFile(folder() + "Quittung.pdf"), std::string("%PDF\0\x01\xff", 7));
}

TEST_F(FileHandlerTest, AFileNoLongerThereStaysInTheContainerUnlisted) {
    files.write("Anlagen/a.txt", "A");
    files.write("Anlagen/b.txt", "B");
    CryptedObjectContainerFileHandler kept = handler();
    ASSERT_TRUE(kept.importFiles("*"));
    fs::remove(folder() + "a.txt");
    // The list follows the folder, but the object of a.txt is not removed from the container.
    ASSERT_TRUE(kept.importFiles("*"));
    EXPECT_EQ(kept.getFilenames(), Names{"b.txt"});
    EXPECT_NE(container().find("Belege/a.txt"), nullptr);
}

TEST_F(FileHandlerTest, AnUnknownNameWritesNothing) {
    CryptedObjectContainerFileHandler kept = handler();
    EXPECT_FALSE(kept.exportFile("nie.txt", DMFileName(outside.file("nie.txt"))));
    EXPECT_FALSE(fs::exists(outside.file("nie.txt")));
}

TEST_F(FileHandlerTest, TheListAndTheFilesShareThePrefix) {
    // With the prefix "p", the list object is "p_DIR" and a file object is "p/name".
    const CryptedObjectContainerFileHandler kept("p", DMFileName(folder()));
    EXPECT_EQ(kept.getContainerObjName(""), "p_DIR");
    EXPECT_EQ(kept.getContainerObjName("name"), "p/name");
    EXPECT_EQ(kept.getBaseDir(), folder());
    EXPECT_EQ(CryptedObjectContainerFileHandler("p", DMFileName(files.path() + "/Anlagen")).getBaseDir(),
              files.path() + "/Anlagen") << "a folder that does not exist yet needs its separator";
    // Once the folder exists, the same path without a separator comes back with "/" added, equal
    // to folder().
    fs::create_directories(folder());
    EXPECT_EQ(CryptedObjectContainerFileHandler("p", DMFileName(files.path() + "/Anlagen")).getBaseDir(), folder());
}

TEST_F(FileHandlerTest, OnlyPlainNamesInsideTheFolderAreImported) {
    files.write("Anlagen/gut.txt", "gut");
    // "|" separates the names in the list object, so a file name holding it is left out.
    files.write("Anlagen/a|b.txt", "Trenner");
    fs::create_directories(folder() + "Unterordner.txt");
    outside.write("geheim.txt", "geheim");
    fs::create_symlink(outside.file("geheim.txt"), folder() + "link.txt");
    // A folder, a symbolic link to a file outside and a FIFO all match "*.txt", yet only the
    // regular file gut.txt is taken, and no object is written for the link or the folder.
    ASSERT_EQ(::mkfifo((folder() + "rohr.txt").c_str(), 0600), 0);

    CryptedObjectContainerFileHandler kept = handler();
    ASSERT_TRUE(kept.importFiles("*.txt"));
    EXPECT_EQ(kept.getFilenames(), Names{"gut.txt"});
    EXPECT_EQ(container().find("Belege/link.txt"), nullptr);
    EXPECT_EQ(container().find("Belege/Unterordner.txt"), nullptr);
}

TEST_F(FileHandlerTest, NamesFromATaxFileNeverLeadOutOfTheFolder) {
    fs::create_directories(folder());
    outside.write("ziel.txt", "unberuehrt");
    fs::create_symlink(outside.file("ziel.txt"), folder() + "link.txt");
    // The list holds parent steps, an absolute path, "." and "..", a backslash and the name of an
    // existing link, and each of these is also planted as an object.
    const Names bad{"../ausserhalb.txt", outside.file("absolut.txt"), "..", ".", "a\\b.txt", "link.txt"};
    std::string list = "gut.txt|";
    for (const std::string& name : bad) list += name + "|";
    plant(list, Names(bad.begin(), bad.end()));
    // gut.txt is the one plain name, so it is the only file that the export may write.
    container().writeStringToContainer("gut", "Belege/gut.txt");

    CryptedObjectContainerFileHandler kept = handler();
    ASSERT_TRUE(kept.exportFiles());
    // link.txt stays in the folder as the link it was and ziel.txt keeps its text, so the export
    // neither wrote through the link nor created anything outside or beside the folder.
    EXPECT_EQ(entries(folder()), (Names{"gut.txt", "link.txt"}));
    EXPECT_EQ(testkit::readFile(outside.file("ziel.txt")), "unberuehrt");
    EXPECT_EQ(entries(outside.path()), Names{"ziel.txt"});
    EXPECT_EQ(entries(files.path()), Names{"Anlagen"});
    // Exporting a single file by name refuses a parent step as well.
    EXPECT_FALSE(kept.exportFile("../ausserhalb.txt", DMFileName(files.file("x.txt"))));

    kept.deleteFiles();
    EXPECT_EQ(entries(folder()), Names{"link.txt"}) << "only the plain file inside goes";
    EXPECT_TRUE(fs::exists(outside.file("ziel.txt")));
}

TEST_F(FileHandlerTest, EmptyPiecesOfAListAreNoNames) {
    // Empty pieces between separators are skipped, so "||a.txt||b.txt|" gives exactly two names.
    plant("||a.txt||b.txt|", {});
    EXPECT_EQ(handler().getFilenames(), (Names{"a.txt", "b.txt"}));
    // plant overwrites the list object, and the fresh handler reads the new list.
    plant("ohne-Trenner", {});
    EXPECT_TRUE(handler().getFilenames().empty()) << "only a piece before a separator is a name";
}

}  // namespace
