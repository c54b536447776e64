// The layout bridge: lists of form documents laid out one after the other
// into Qt pages, the signals of each document's pages, failures, the
// run-time values of a document, and the option classes.

#include "render/tests/RenderTestSupport.h"

#include "datamodel/layout/LayoutedPages.h"
#include "datamodel/model/DMSchemaContext.h"
#include "render/LayoutEngine.h"
#include "render/Options.h"
#include "render/RenderingDeviceQt.h"
#include "testkit/model/NodeTestTree.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QSignalSpy>

using PeQt::LayoutEngine;
using PeQt::LayoutEngineOptions;
using PeQt::RenderUnit;
using PeQt::RenderUnitContext;

namespace {

// Sets up the same root and schema as for a form document, plus an engine, a Qt device and options
// shared by every layout within one test.
struct Bridge {
    Bridge() {
        root.setIndex(Node::ID_ROOT);
        schema.m_root = &root;
        schema.getDataFile().m_newFile = false;
        engine.setRootNode(&root);
    }
    // root is destroyed before schema, so the schema's pointer to it is cleared first.
    ~Bridge() { schema.m_root = nullptr; }

    // Each page of the written form shows the caption and its one-based page number, as in "u1 1".
    RenderUnit unit(const std::string& name, int pages, const std::string& caption) {
        const std::string path = dir.write(name, rendertest::pagesForm(pages, caption).bytes());
        return RenderUnit(RenderUnitContext(), QString::fromStdString(path), QString::fromStdString(caption));
    }
    // Each signal as "caption first-last".
    QStringList signalled(const QSignalSpy& spy) const {
        QStringList all;
        // Argument 0 carries the RenderUnit, read back through QVariant; arguments 1 and 2 are
        // zero-based page indices.
        for (const QList<QVariant>& arguments : spy)
            all << arguments[0].value<RenderUnit>().getDisplayName() + " " + QString::number(arguments[1].toInt()) +
                       "-" + QString::number(arguments[2].toInt());
        return all;
    }

    testkit::TempDir dir;
    DMSchemaContext schema;
    nodetest::Composite root{schema};
    LayoutEngine engine;
    PeQt::RenderingDeviceQt device;
    LayoutEngineOptions options{LayoutEngineOptions::IMAGES, false, false};
};

}  // namespace

TEST(LayoutBridge, UnitsAreLaidOutOneAfterTheOther) {
    Bridge bridge;
    QSignalSpy spy(&bridge.engine, &LayoutEngine::RenderUnitLayouted);
    const QList<RenderUnit> units{bridge.unit("u1.frb", 2, "u1"), bridge.unit("u2.frb", 3, "u2")};
    // Two pages and three pages give five, and the indices run on across units.
    EXPECT_EQ(bridge.engine.doLayout(units, bridge.options, bridge.device), 5);
    EXPECT_EQ(bridge.signalled(spy), (QStringList{"u1 0-1", "u2 2-4"}));
    const QList<QStringList> texts = rendertest::pageTexts(*bridge.engine.getLayoutedPages());
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], QStringList{"u1 1"});
    // The last page is u2's third page.
    EXPECT_EQ(texts[4], QStringList{"u2 3"});

    // A new layout starts from page 0 again.
    spy.clear();
    EXPECT_EQ(bridge.engine.doLayout({bridge.unit("u3.frb", 1, "u3")}, bridge.options, bridge.device), 1);
    EXPECT_EQ(bridge.signalled(spy), QStringList{"u3 0-0"});

    // No units: the pages the print layout still holds.
    EXPECT_EQ(bridge.engine.doLayout({}, bridge.options, bridge.device), 0);
    // Zero pages are returned, even though the layout still holds u3's one page.
    EXPECT_EQ(bridge.engine.getLayoutedPages()->getPageCount(), 1);

    // A range beyond its form: no pages, the last page before the first.
    spy.clear();
    RenderUnit beyond = bridge.unit("u4.frb", 2, "u4");
    // Pages 5 to 6 of a two-page form select no pages.
    beyond.setPageRange(5, 6);
    EXPECT_EQ(bridge.engine.doLayout({bridge.unit("u5.frb", 1, "u5"), beyond}, bridge.options, bridge.device), 1);
    // A unit without pages is signalled with a first index one past the previous last page and a
    // last index one below its first.
    EXPECT_EQ(bridge.signalled(spy), (QStringList{"u5 0-0", "u4 1-0"}));
}

TEST(LayoutBridge, FailuresShowNothing) {
    Bridge bridge;
    // An empty file name is rejected as invalid arguments, even when it follows a valid unit.
    RenderUnit nameless(RenderUnitContext(), QString(), "leer");
    EXPECT_EQ(bridge.engine.doLayout({bridge.unit("u1.frb", 1, "u1"), nameless}, bridge.options, bridge.device),
              LayoutEngine::ERR_INVALID_ARGS);
    // When any unit fails, nothing reaches the Qt pages.
    EXPECT_EQ(bridge.engine.getLayoutedPages()->getPageCount(), 0);

    RenderUnit missing(RenderUnitContext(), QString::fromStdString(bridge.dir.file("fehlt.frb")), "fehlt");
    EXPECT_EQ(bridge.engine.doLayout({bridge.unit("u1.frb", 1, "u1"), missing}, bridge.options, bridge.device),
              LayoutEngine::ERR_RENDER_FAILED);
    EXPECT_EQ(bridge.engine.getLayoutedPages()->getPageCount(), 0);
    // The message contains the missing file's name followed by the reason.
    EXPECT_NE(bridge.engine.getLastError().find("fehlt.frb< ist nicht lesbar."), std::string::npos)
        << bridge.engine.getLastError();
    // The first unit's page stays in the print layout.
    EXPECT_EQ(bridge.engine.printInterface().getLayoutResult()->getPageCount(), 1);

    // A file holding only a short string instead of a whole form fails rendering just like a
    // missing one.
    const std::string damaged = bridge.dir.write("kaputt.frb", "QMORPRNT");
    EXPECT_EQ(bridge.engine.doLayout({RenderUnit(RenderUnitContext(), QString::fromStdString(damaged), "kaputt")},
                                     bridge.options, bridge.device),
              LayoutEngine::ERR_RENDER_FAILED);
}

TEST(LayoutBridge, RunTimeValuesOfAUnit) {
    // Each case holds the context's person, the image mode, and the expected person number, WMF
    // flag and raster flag.
    struct Case {
        RenderUnitContext::Person person;
        LayoutEngineOptions::ImageMode mode;
        int expectedPerson;
        int wmfPrint;
        bool raster;
    } cases[] = {
        {RenderUnitContext::PERSON_FRAU, LayoutEngineOptions::IMAGES, 1, 1, false},
        {RenderUnitContext::PERSON_MANN, LayoutEngineOptions::IMAGES_RASTER, 0, 1, true},
        {RenderUnitContext::PERSON_NONE, LayoutEngineOptions::NO_IMAGES, 0, 0, true},
    };
    for (const Case& c : cases) {
        const RenderUnit unit(RenderUnitContext(c.person, 2, QString::fromUtf8("Kinder")), "x.frb", "x");
        PrintInterface::RunTimeVars vars;
        // Set beforehand to check that the mapping leaves it set.
        vars.digitRuler = true;
        PeQt::mapRuntimeVars(unit, vars, LayoutEngineOptions(c.mode, true, false));
        // FRAU maps to 1; MANN and NONE both map to 0.
        EXPECT_EQ(vars.person, c.expectedPerson);
        // formNum comes from the context's record, 2.
        EXPECT_EQ(vars.formNum, 2);
        // wmfPrint is 1 with images, raster or not, and 0 without images.
        EXPECT_EQ(vars.wmfPrint, c.wmfPrint);
        // rasterPrint is true for IMAGES_RASTER and also for NO_IMAGES; it is false only for
        // IMAGES.
        EXPECT_EQ(vars.rasterPrint, c.raster);
        // This is expected with the options' second flag set.
        EXPECT_TRUE(vars.boldFontInForm);
        EXPECT_EQ(vars.contextNodeName, "Kinder");
        EXPECT_TRUE(vars.digitRuler);
    }
}

TEST(LayoutBridge, UnitsAndContextsCompareByEveryField) {
    // A default context differs from one made with PERSON_NONE: the default has form number -1,
    // while the PERSON_NONE one has 1.
    EXPECT_FALSE(RenderUnitContext() == RenderUnitContext(RenderUnitContext::PERSON_NONE));
    EXPECT_EQ(RenderUnitContext().getFormNum(), -1);
    EXPECT_EQ(RenderUnitContext(RenderUnitContext::PERSON_NONE).getFormNum(), 1);
    const RenderUnit base(RenderUnitContext(RenderUnitContext::PERSON_MANN), "a.frb", "A");
    EXPECT_EQ(base.getStartPage(), RenderUnit::FIRST_PAGE);
    EXPECT_EQ(base.getEndPage(), RenderUnit::LAST_PAGE);
    // Each change touches one field: start page, end page, adjustment, document page number, form
    // page number, person, file name and display name.
    std::vector<std::function<void(RenderUnit&)>> changes = {
        [](RenderUnit& u) { u.setPageRange(2, -1); },
        [](RenderUnit& u) { u.setPageRange(1, 3); },
        [](RenderUnit& u) { u.setAdjustment(QPoint(1, 0)); },
        [](RenderUnit& u) { u.setDocPageNum(4); },
        [](RenderUnit& u) { u.setFormPageNum(4); },
        [](RenderUnit& u) { u = RenderUnit(RenderUnitContext(RenderUnitContext::PERSON_FRAU), "a.frb", "A"); },
        [](RenderUnit& u) { u = RenderUnit(RenderUnitContext(RenderUnitContext::PERSON_MANN), "b.frb", "A"); },
        [](RenderUnit& u) { u = RenderUnit(RenderUnitContext(RenderUnitContext::PERSON_MANN), "a.frb", "B"); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        RenderUnit changed = base;
        // The copy equals base before the change, so any inequality afterwards comes from that one
        // field alone.
        EXPECT_TRUE(changed == base);
        changes[i](changed);
        // The index is printed to name the field whose change went unnoticed.
        EXPECT_FALSE(changed == base) << i;
    }
    PeQt::PrintJobData job;
    job.append(base);
    // Appending to the copy leaves the original at one unit.
    PeQt::PrintJobData copy = job;
    copy.append(base);
    EXPECT_EQ(job.size(), 1);
    EXPECT_EQ(copy.size(), 2);
    EXPECT_FALSE(job.isA3Print());
}

TEST(LayoutBridge, Options) {
    using PeQt::DisplayOptions;
    using PeQt::PrintJobOptions;
    const DisplayOptions plain(true, false, false, false, false, LayoutEngineOptions::IMAGES);
    // Options that differ only in the third and fourth flags still compare equal, so equality
    // ignores those flags. The first flag and the image mode do count.
    EXPECT_TRUE(plain == DisplayOptions(true, false, true, true, false, LayoutEngineOptions::IMAGES));
    EXPECT_FALSE(plain == DisplayOptions(false, false, false, false, false, LayoutEngineOptions::IMAGES));
    EXPECT_FALSE(plain == DisplayOptions(true, false, false, false, false, LayoutEngineOptions::NO_IMAGES));
    // The default options equal plain.
    EXPECT_TRUE(DisplayOptions() == plain);

    // RTF output renders as a bitmap and without images; printer output does not render as a
    // bitmap.
    EXPECT_TRUE(PrintJobOptions(PrintJobOptions::OUTPUT_RTF, "a.rtf").renderAsBitmap());
    EXPECT_FALSE(PrintJobOptions(PrintJobOptions::OUTPUT_PRINTER, "").renderAsBitmap());
    EXPECT_EQ(PrintJobOptions(PrintJobOptions::OUTPUT_RTF, "a.rtf").imageMode(), LayoutEngineOptions::NO_IMAGES);

    PrintJobOptions job(false, true, false, LayoutEngineOptions::IMAGES_RASTER);
    EXPECT_TRUE(job.renderForPrinter());
    EXPECT_FALSE(job.highlightHoverItems());
    // A null printer turns printer rendering off, and a real printer turns it back on.
    job.setPrinter(nullptr);
    EXPECT_FALSE(job.renderForPrinter());
    QPrinter printer;
    job.setPrinter(&printer);
    EXPECT_TRUE(job.renderForPrinter());

    // Only three fields are set; the rest keep FrbOptionsInfo's defaults.
    FrbOptionsInfo info;
    info.imageMode = FrbOptionsInfo::IMAGES_NONE;
    info.printFormTextAlwaysInBlack = true;
    info.highlightHoverItems = false;
    const PrintJobOptions fromInfo(info);
    // IMAGES_NONE maps to NO_IMAGES.
    EXPECT_EQ(fromInfo.imageMode(), LayoutEngineOptions::NO_IMAGES);
    EXPECT_TRUE(fromInfo.PrintFormTextAlwaysInBlack());
    EXPECT_FALSE(fromInfo.renderForPrinter());
    // Options built from the info cover the range 1 to -1 and go to the printer.
    EXPECT_EQ(fromInfo.firstPage(), 1);
    EXPECT_EQ(fromInfo.lastPage(), -1);
    EXPECT_EQ(fromInfo.outputDevice(), PrintJobOptions::OUTPUT_PRINTER);
}
