// What the clonable file commands accept as parameters and what they keep.

#include "app/commands/CommandFileDialog.h"
#include "app/commands/CommandFileOpen.h"
#include "app/commands/CommandFileOpenFromDir.h"
#include "app/commands/CommandFileSaveAsBackup.h"
#include "app/commands/CommandFileSaveAsCopy.h"
#include "app/commands/CommandFileSaveByName.h"
#include "app/commands/CommandOpenRecentFileQT.h"
#include "datamodel/values/DMContainerRep.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Builds a list container whose elements parametrize then reads from index 1, so tests can give
// containers of any chosen size and kinds.
DataType listOf(std::initializer_list<DataType> items) {
    DMContainerType container(new DMContainerList);
    for (const DataType& item : items) container += item;
    return DataType(container);
}

// Each base gets a value of the wrong kind, size or validity, and clone must return nullptr.
// Wrapping the result in unique_ptr frees it even if a clone is made wrongly.
TEST(CommandClonesTest, WrongKindsOrSizesMakeNoClone) {
    const struct {
        const char* what;
        std::function<Command*()> make;
        DataType value;
    } cases[] = {
        {"FileOpen INT", [] { return new CommandFileOpen; }, DataType(3)},
        {"FileOpen invalid", [] { return new CommandFileOpen; }, DataType()},
        {"FileOpenFromDir INT", [] { return new CommandFileOpenFromDir; }, DataType(3)},
        {"FileDialog one path", [] { return new CommandFileDialog; }, listOf({"/a"})},
        {"FileDialog a number", [] { return new CommandFileDialog; }, listOf({"/a", 2})},
        {"FileDialog a STRING", [] { return new CommandFileDialog; }, DataType("/a")},
        {"OpenRecentFileQT STRING", [] { return new CommandOpenRecentFileQT; }, DataType("2")},
        {"FileSaveByName no BOOL", [] { return new CommandFileSaveByName; }, listOf({"/a/b.stf", 1})},
        {"FileSaveByName three", [] { return new CommandFileSaveByName; }, listOf({"/a/b.stf", true, true})},
        {"FileSaveAsCopy INT", [] { return new CommandFileSaveAsCopy; }, DataType(1)},
        {"FileSaveAsBackup invalid", [] { return new CommandFileSaveAsBackup; }, DataType()},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<Command> base(c.make());
        DataType value = c.value;
        EXPECT_EQ(std::unique_ptr<Command>(base->clone("Klon", &value)), nullptr) << c.what;
    }
}

TEST(CommandClonesTest, ClonesKeepTheirValuesAndTheirBase) {
    CommandFileOpen open;
    DataType file("C:\\Fall.stf");
    const std::unique_ptr<Command> openClone(open.clone("OeffneFall", &file));
    ASSERT_NE(openClone, nullptr);
    EXPECT_EQ(openClone->getName(), "OeffneFall");
    EXPECT_EQ(openClone->getBaseCommandName(), "FileOpen");
    EXPECT_EQ(static_cast<CommandFileOpen&>(*openClone).getFileName(), "C:\\Fall.stf");
    EXPECT_EQ(openClone->getParameterValues(), file.asScriptString(2));

    CommandFileOpenFromDir fromDir;
    DataType folder("/a/b");
    const std::unique_ptr<Command> dirClone(fromDir.clone("AusOrdner", &folder));
    ASSERT_NE(dirClone, nullptr);
    // The folder gets backslashes and a trailing separator: "/a/b" becomes "\a\b\".
    EXPECT_EQ(static_cast<CommandFileOpenFromDir&>(*dirClone).getFolder(), "\\a\\b\\");
    EXPECT_EQ(dirClone->getParameterValues(), "<none>");

    CommandFileSaveByName byName;
    DataType named = listOf({"/a/b.stf", true});
    const std::unique_ptr<Command> byNameClone(byName.clone("Sichern", &named));
    ASSERT_NE(byNameClone, nullptr);
    EXPECT_EQ(static_cast<CommandFileSaveByName&>(*byNameClone).getFileName(), "\\a\\b.stf");
    EXPECT_TRUE(static_cast<CommandFileSaveByName&>(*byNameClone).getShowDialog());
    EXPECT_EQ(byNameClone->getParameterValues(), "<none>");

    CommandOpenRecentFileQT recent;
    // The unparametrized base reports the initial value 0.
    EXPECT_EQ(recent.getParameterValues(), "0");
    // A valid INT whose low 16 bits are 2; the recorded parameter must be the full value, not the
    // truncated number.
    DataType number(0x10002);
    const std::unique_ptr<Command> recentClone(recent.clone("Zuletzt2", &number));
    ASSERT_NE(recentClone, nullptr);
    EXPECT_EQ(recentClone->getParameterValues(), number.asScriptString(2));

    CommandFileDialog dialog;
    DataType paths = listOf({"/.Def", "/.Ziel"});
    const std::unique_ptr<Command> dialogClone(dialog.clone("Waehle", &paths));
    ASSERT_NE(dialogClone, nullptr);
    EXPECT_TRUE(dialogClone->isExecutable());
    // The base has no paths set, so it cannot run, while its clone can.
    EXPECT_FALSE(dialog.isExecutable()) << "only its clones run";
}

}  // namespace
