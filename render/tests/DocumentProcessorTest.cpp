// Documents of form documents loaded without the page scene: the parts'
// records, progress, and parts that fail.

#include "render/tests/RenderTestSupport.h"

#include "datamodel/model/DMSchemaContext.h"
#include "render/DocumentProcessor.h"
#include "render/RenderingDeviceQt.h"
#include "testkit/model/NodeTestTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records what the processor reports.
class RecordingProcessor : public DocumentProcessor {
public:
    // The processor measures with its own Qt device. That member is constructed before this body
    // runs, so the pointer stays valid for the processor's whole life.
    RecordingProcessor() {
        m_device = &m_qtDevice;
        // The callback is a captureless lambda, so this is passed as the context and cast back in
        // order to record each report's percent.
        registerCallback(
            [](void* self, const ProgressReport& report) {
                static_cast<RecordingProcessor*>(self)->percents.push_back(report.percent);
            },
            this);
    }
    std::vector<int> states;
    std::vector<int> percents;
    // The vector is mutable because reportError is const.
    mutable std::vector<std::string> errors;

protected:
    void updateLoadFileProgress(LoadingFileProgress state, int) override { states.push_back(state); }
    void reportError(const char* message) const override { errors.push_back(message); }

private:
    PeQt::RenderingDeviceQt m_qtDevice;
};

struct Document {
    Document() {
        root.setIndex(Node::ID_ROOT);
        schema.m_root = &root;
        schema.getDataFile().m_newFile = false;
        processor.setRootNode(&root);
    }
    // Members are destroyed in reverse order, so root goes before schema. Clearing the schema's
    // root pointer first means it points at nothing that is already gone.
    ~Document() { schema.m_root = nullptr; }
    PrintEngineDocPart part(const std::string& name, int pages) {
        // Writes a form with the given number of pages into the temporary folder. The part gets 0
        // as its person and the file name as its display name.
        const std::string path = dir.write(name, rendertest::pagesForm(pages, name).bytes());
        return PrintEngineDocPart(path.c_str(), PeQt::RenderUnitContext(), 0, name.c_str());
    }

    testkit::TempDir dir;
    DMSchemaContext schema;
    nodetest::Composite root{schema};
    RecordingProcessor processor;
};

}  // namespace

TEST(DocumentProcessor, PartsKeepTheirRangeAndPerson) {
    PrintEngineDocPart part("a.frb", PeQt::RenderUnitContext(), 1, "A");
    // A first page of 0 is stored as 1.
    part.setPrintRange(0, 5);
    EXPECT_EQ(part.getFirstPage(), 1);
    EXPECT_EQ(part.getLastPage(), 5);
    // A last page below the first leaves the last page it had, 5.
    part.setPrintRange(4, 2);
    EXPECT_EQ(part.getFirstPage(), 4);
    EXPECT_EQ(part.getLastPage(), 5);
    part.setPrintRange(4, -1);
    EXPECT_EQ(part.getLastPage(), -1);
    part.setAdjustment(QPoint(2, 3));
    // init puts the first page back to 1 and the adjustment back to zero, but keeps the person.
    part.init();
    EXPECT_EQ(part.getFirstPage(), 1);
    EXPECT_EQ(part.getAdjustment(), QPoint(0, 0));
    EXPECT_EQ(part.getSex(), 1);
    // A null name leaves the display name as it was.
    part.setDisplayName(nullptr);
    EXPECT_EQ(part.getDisplayName(), "A");

    // With a null file name, the part reports person 0 even though 1 was passed, and empty names.
    const PrintEngineDocPart nameless(nullptr, PeQt::RenderUnitContext(), 1, nullptr);
    EXPECT_EQ(nameless.getSex(), 0);
    EXPECT_EQ(nameless.getFileName(), "");
    EXPECT_EQ(nameless.getDisplayName(), "");
}

TEST(DocumentProcessor, ProgressOfAnEmptyAndAFullDocument) {
    Document empty;
    EXPECT_EQ(empty.processor.loadFile(PrintEngineDocument("leer")), 0);
    EXPECT_EQ(empty.processor.states, (std::vector<int>{0, 3}));
    // An empty document reports only the start and end states, at 0 and 100 percent.
    EXPECT_EQ(empty.processor.percents, (std::vector<int>{0, 100}));

    Document full;
    PrintEngineDocument document("voll");
    document.push_back(full.part("a.frb", 2));
    document.push_back(full.part("b.frb", 1));
    document.push_back(full.part("c.frb", 3));
    EXPECT_EQ(full.processor.loadFile(document), 6);
    EXPECT_EQ(full.processor.states, (std::vector<int>{0, 1, 1, 1, 3}));
    // Each part adds state 1, preceded by the percent done so far. Parts 0, 1 and 2 of 3 give 0,
    // 33 and 66, because integer division truncates 200/3 to 66.
    EXPECT_EQ(full.processor.percents, (std::vector<int>{0, 0, 33, 66, 100}));
    EXPECT_TRUE(full.processor.errors.empty());
}

TEST(DocumentProcessor, AFailingPartIsReportedAndLoadingGoesOn) {
    Document doc;
    PrintEngineDocument document("mit Fehler");
    document.push_back(doc.part("a.frb", 1));
    const std::string missing = doc.dir.file("fehlt.frb");
    document.push_back(PrintEngineDocPart(missing.c_str(), PeQt::RenderUnitContext(), 0, "fehlt"));
    document.push_back(doc.part("c.frb", 2));
    // Only the two readable parts count: 1 + 2 pages.
    EXPECT_EQ(doc.processor.loadFile(document), 3);
    // The missing part shows as state 2 instead of 1, and the end state is 4 instead of 3.
    EXPECT_EQ(doc.processor.states, (std::vector<int>{0, 1, 2, 1, 4}));
    ASSERT_EQ(doc.processor.errors.size(), 1u);
    // rfind at position 0 checks that the message begins with this prefix, including the missing
    // file's path.
    EXPECT_EQ(doc.processor.errors[0].rfind("Fehler beim Anzeigen des Files: " + missing + "\r\nDatei >", 0), 0u)
        << doc.processor.errors[0];
}
