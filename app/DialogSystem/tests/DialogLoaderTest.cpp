// Loading a dialog file into a tree of controls: refused files and their
// messages, the control count, and bad input of every kind.

#include "DialogTestSupport.h"

#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "testkit/democontent/DemoDialogs.h"

#include <algorithm>
#include <random>

namespace {

using namespace dlgtest;

// This is only the prefix of the load-failure text; failure() completes it with the path of
// adl/test.adb.
const std::string kLoadFailed = "Der Dialog mit der ID >1< und dem Namen\n>";
// This box is shown when the first control in the stream is not a dialog.
const std::string kNoDialog = "GetDialog: Erstes Control ist kein Dialog";

class DialogLoader : public DialogTest {
protected:
    // Writes the file as dialog 1 and loads it.
    std::unique_ptr<ADL_DialogControl> loadBytes(const std::string& bytes, std::uint16_t* count = nullptr) {
        // The index line "Test|1" points dialog 1 at adl/test.adb, the file written just before.
        write("adl/test.adb", bytes);
        writeIndex({{{"Test", 1}}});
        return loadId(1, count);
    }
    // This is the whole message expected when adl/test.adb is refused.
    std::string failure() const { return kLoadFailed + appDir() + "adl/test.adb< konnte nicht geladen werden!"; }
};

TEST_F(DialogLoader, LoadsTheTreeWithTheFilesCount) {
    testkit::DialogFileWriter file;
    file.setDialog(dialog({control("ET", 1, "Name"), control("ST", 2, "Text")}));
    std::uint16_t count = 0;
    const std::unique_ptr<ADL_DialogControl> root = loadBytes(file.bytes(), &count);
    ASSERT_NE(root, nullptr);
    // The file's count includes the root dialog: one dialog plus two children gives 3.
    EXPECT_EQ(count, 3);
    EXPECT_EQ(root->getwTypeID(), 0x4744);
    EXPECT_EQ(root->getName(), "Test");
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->children()[0]->getName(), "Name");
    // Each child's parent pointer must be the root that owns it.
    EXPECT_EQ(root->children()[1]->getParentPtr(), root.get());
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(DialogLoader, RefusedFilesShowTheLoadFailure) {
    testkit::DialogFileWriter version509;
    version509.version = 509;
    version509.setDialog(dialog());
    testkit::DialogFileWriter damagedTable;
    damagedTable.setDialog(dialog());
    std::string damaged = damagedTable.bytes();
    // Only the "DMSR" tag is overwritten, so the rest of the file stays intact and the damaged tag
    // alone causes the refusal.
    damaged.replace(damaged.find("DMSR"), 4, "DMXX");
    const std::pair<const char*, std::string> files[] = {
        {"version 509", version509.bytes()},
        {"damaged string table", damaged},
        {"wrong magic", "QMORTDB" + version509.bytes().substr(7)},
    };
    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        // Each case checks only the messages recorded by its own responder, made inside the loop.
        testkit::RecordingResponder boxes;
        // The count starts at 99 so the check below shows that a refusal resets it to 0.
        std::uint16_t count = 99;
        EXPECT_EQ(loadBytes(bytes, &count), nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{failure()});
    }
}

TEST_F(DialogLoader, AnUnknownIdNamesNoFile) {
    writeIndex({{{"Test", 1}}});
    // Id 2 is not in the index, so the message names no file: the name part between the brackets
    // is empty.
    EXPECT_EQ(loadId(2), nullptr);
    EXPECT_EQ(boxTexts(m_boxes),
              std::vector<std::string>{"Der Dialog mit der ID >2< und dem Namen\n>< konnte nicht geladen werden!"});
}

TEST_F(DialogLoader, AStreamThatDoesNotStartWithADialogIsRefused) {
    testkit::DialogFileWriter edit;
    edit.setDialog(control("ET", 1, "Name"));
    struct Stream {
        const char* what;
        std::string bytes;
        std::uint32_t count;
    };
    // Each stream has a declared control count. The empty stream declares 0; the one-byte stream
    // and the edit-first stream declare 1.
    const Stream streams[] = {{"empty stream", "", 0}, {"one byte", "D", 1}, {"an edit first", edit.controlBytes, 1}};
    for (const Stream& stream : streams) {
        SCOPED_TRACE(stream.what);
        testkit::RecordingResponder boxes;
        testkit::DialogFileWriter file;
        file.controlCount = stream.count;
        file.controlBytes = stream.bytes;
        std::uint16_t count = 99;
        EXPECT_EQ(loadBytes(file.bytes(), &count), nullptr);
        // Unlike a refused file, a stream that was read leaves the count at the file's declared
        // value, not 0.
        EXPECT_EQ(count, stream.count) << "the count of the file that was read";
        EXPECT_EQ(boxTexts(boxes), std::vector<std::string>{kNoDialog});
    }
}

TEST_F(DialogLoader, DebugInformationIsReadForEveryRecordAndRule) {
    C name = control("ET", 1, "Name");
    name.sourceFile = "person.adl";
    name.sourceLine = 17;
    testkit::DialogRule rule;
    rule.name = "NameFehlt";
    rule.sourceFile = "regeln.adl";
    rule.sourceLine = 4;
    name.rules = std::vector<testkit::DialogRule>{rule};
    C root = dialog({name, control("ST", 2, "Text")});
    root.sourceFile = "person.adl";
    root.sourceLine = 1;
    // With true, the debug fields are written and read back. The second child still loads
    // correctly, which shows the reader stays aligned after a record's debug data and its rule's
    // debug data.
    const std::unique_ptr<ADL_DialogControl> loaded = load(root, true);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->hasDebugInfo());
    EXPECT_STREQ(loaded->getFileName(), "person.adl");
    ADL_Control* edit = loaded->children()[0];
    EXPECT_STREQ(edit->getFileName(), "person.adl");
    EXPECT_EQ(edit->getLineNumber(), 17);
    ASSERT_NE(edit->getValidations(), nullptr);
    EXPECT_STREQ(edit->getValidations()[0]->getFileName(), "regeln.adl");
    EXPECT_EQ(edit->getValidations()[0]->getLineNumber(), 4);
    EXPECT_EQ(loaded->children()[1]->getName(), "Text");

    const std::unique_ptr<ADL_DialogControl> plain = load(dialog({control("ET", 1, "Name")}), false);
    ASSERT_NE(plain, nullptr);
    // Without debug information, controls report no file name at all, not an empty one.
    EXPECT_FALSE(plain->hasDebugInfo());
    EXPECT_EQ(plain->children()[0]->getFileName(), nullptr);
}

// Bad input fails the load like an unknown code: no dialog, no message
// beyond the failed load, nothing leaked (the sanitizer build checks that),
// no byte read outside the buffer.
TEST_F(DialogLoader, BadStreamsDeliverNoDialog) {
    // The unknown code "ZZ" sits in the second child of a group, so the reader must fail after it
    // has already built part of the tree.
    C unknownDeep = dialog({control("GR", 1, "Gruppe")});
    unknownDeep.children[0].children = {control("ET", 2, "A"), control("ET", 3, "B")};
    unknownDeep.children[0].children[1].type = "ZZ";

    // Seventy nested groups fail, while DeepButBoundedTreesLoad loads 63 nested groups plus a
    // leaf. The depth limit therefore lies between the two.
    C tooDeep = dialog();
    C* level = &tooDeep;
    for (int depth = 0; depth < 70; ++depth) {
        level->children = {control("GR", static_cast<std::uint16_t>(depth + 1))};
        level = &level->children[0];
    }

    C otherAction = dialog({control("BA", 1, "Knopf")});
    // Action kind 2 loads elsewhere; here a second action of kind 3 makes the load fail.
    otherAction.children[0].actions = std::vector<testkit::DialogAction>{{2, "Eins", ""}, {3, "", ""}};

    C hugeCount = dialog({control("ET", 1)});
    // The stored child count claims 60000 children while only one follows in the stream.
    hugeCount.storedChildCount = 60000;

    C hugeRules = dialog({control("ET", 1)});
    // One rule is written with default fields so that its count word can be patched below.
    hugeRules.children[0].rules = std::vector<testkit::DialogRule>(1);

    const std::pair<const char*, C> trees[] = {
        {"unknown code deep in the tree", unknownDeep},
        {"nested 70 levels", tooDeep},
        {"an action of kind 3", otherAction},
        {"a child count beyond the stream", hugeCount},
    };
    for (const auto& [what, tree] : trees) {
        SCOPED_TRACE(what);
        EXPECT_EQ(load(tree), nullptr);
    }

    // A rule count that the rest cannot hold: the count word is patched.
    testkit::DialogFileWriter file;
    file.setDialog(hugeRules);
    std::string bytes = file.bytes();
    // The rule count word is located 16 bytes before the end of the file written for hugeRules;
    // both bytes are then overwritten.
    const std::string::size_type count = bytes.size() - 14 - 2;
    bytes[count] = '\xFF';
    bytes[count + 1] = '\x7F';
    EXPECT_EQ(loadBytes(bytes), nullptr);
    // Boxes may appear, but kNoDialog must not, because this stream does start with a dialog.
    EXPECT_TRUE(std::all_of(m_boxes.requests().begin(), m_boxes.requests().end(),
                            [](const MessageBoxRequest& box) { return box.text != kNoDialog; }));
}

TEST_F(DialogLoader, DeepButBoundedTreesLoad) {
    C tree = dialog();
    C* level = &tree;
    for (int depth = 0; depth < 63; ++depth) {
        level->children = {control("GR", static_cast<std::uint16_t>(depth + 1))};
        level = &level->children[0];
    }
    level->children = {control("ET", 100, "Blatt")};
    EXPECT_NE(load(tree), nullptr);
}

// Every prefix of a complete file, from 0 bytes up to one byte short, must fail; only the whole
// file loads.
TEST_F(DialogLoader, FilesCutAtEveryOffsetNeverLoadHalfADialog) {
    C name = control("ET", 1, "Name", "Name");
    name.rules = std::vector<testkit::DialogRule>{{"VW", "", 0, "Kurz", "\"Titel\"", "1 == 1", "\"Text\"",
                                                   {{"\"Hin\"", "/.Fall"}}, "~T"}};
    name.caption = "\"Name\"";
    name.font = 0x8C;
    C button = control("BA", 2, "Knopf");
    button.actions = std::vector<testkit::DialogAction>{{2, "Weiter", "1, 2"}};
    button.destination = "/.Fall";
    C root = dialog({name, button});
    root.dialog = testkit::DialogPropertiesPart{"\"ESt 1 A\"", "", "Thema", 3, "", {{"a", "1"}}, {1, 2}};
    testkit::DialogFileWriter file;
    file.setDialog(root);
    const std::string whole = file.bytes();
    // streamStart is the offset where the control stream begins, since the stream makes up the end
    // of the file.
    const std::string::size_type streamStart = whole.size() - file.controlBytes.size();
    for (std::string::size_type length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::size_t boxesBefore = m_boxes.requests().size();
        EXPECT_EQ(loadBytes(whole.substr(0, length)), nullptr);
        // A cut inside the tree fails without a message of the loader (the
        // engine reports the failed load); the data model's reader refuses
        // a stream shorter than its control count before.
        if (length >= streamStart + std::max<std::size_t>(2, file.controlCount)) {
            EXPECT_EQ(m_boxes.requests().size(), boxesBefore);
        }
    }
    EXPECT_NE(loadBytes(whole), nullptr);
}

// Whatever a damaged file makes of the tree, every child knows its parent.
bool linksHold(const ADL_Control* control) {
    for (ADL_Control* child : control->children())
        if (child->getParentPtr() != control || !linksHold(child)) return false;
    return true;
}

TEST_F(DialogLoader, RandomlyDamagedDemoDialogsLoadWholeOrNotAtAll) {
    constexpr int kRounds = 60;
    // The fixed seed makes every run damage the same bytes. Each round changes 1 to 4 bytes (1 +
    // round % 4) at random positions.
    std::mt19937 random(4711);
    // Declared once for the whole loop, so the load-failure boxes of all rounds go to this
    // responder.
    testkit::RecordingResponder quiet;
    for (const auto& [name, bytes] : democontent::demoDialogFiles()) {
        SCOPED_TRACE(name);
        std::uniform_int_distribution<std::size_t> position(0, bytes.size() - 1);
        std::uniform_int_distribution<int> value(0, 255);
        int loaded = 0;
        for (int round = 0; round < kRounds; ++round) {
            std::string damaged = bytes;
            for (int flips = 0; flips < 1 + round % 4; ++flips)
                damaged[position(random)] = static_cast<char>(value(random));
            const std::unique_ptr<ADL_DialogControl> root = loadBytes(damaged);
            // A damaged file may still load; if it does, the tree it gives must have consistent
            // parent links.
            if (!root) continue;
            ++loaded;
            EXPECT_TRUE(linksHold(root.get()));
        }
        // At least one of the 60 rounds per file must be refused.
        EXPECT_LT(loaded, kRounds) << "damage is noticed at times";
    }
}

}  // namespace
