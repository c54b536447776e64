// The demo case's forms, laid out on the Qt device as the preview will:
// the master form's four pages, one "Anlage Kind" per child, and the tax
// calculation over several pages.

#include "render/tests/RenderTestSupport.h"

#include "datamodel/model/DataManager.h"
#include "render/LayoutEngine.h"
#include "render/RenderingDeviceQt.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/installation/DemoPrintForms.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cstdlib>

namespace {

// When JVX_TEST_BIN_DIR is unset, paths are relative to the working directory. Otherwise the
// variable with a slash appended is the prefix.
std::string programFolder() {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    return binaries ? std::string(binaries) + "/" : std::string();
}

// Every unit is for PERSON_MANN with an empty third context argument. The record number tells the
// two children's Anlage Kind units apart.
PeQt::RenderUnit unit(const char* form, const char* caption, int record = 1) {
    return PeQt::RenderUnit(
        PeQt::RenderUnitContext(PeQt::RenderUnitContext::PERSON_MANN, record, QString()),
        QString::fromStdString(programFolder() + democontent::kPrintFormFolder + "/" + form), caption);
}

}  // namespace

TEST(DemoForms, TheDemoCasesFormsShowItsData) {
    const std::string content = programFolder() + "ddf/";
    DataManager data;
    ASSERT_TRUE(data.loadSchemaFile(content + democontent::kSchemaFile));
    // The data manager's error message is printed if the current year's case does not load.
    ASSERT_TRUE(data.readDataFile(DMFileName(content + democontent::kCurrentYearCase))) << data.getErrorMsg();

    PeQt::LayoutEngine engine;
    ASSERT_TRUE(engine.setRootNode(data.getNode(NDX("/"))));
    PeQt::RenderingDeviceQt device;
    // The spy records one signal per unit, whose second and third arguments are the unit's first
    // and last zero-based page indices.
    QSignalSpy spy(&engine, &PeQt::LayoutEngine::RenderUnitLayouted);
    QList<PeQt::RenderUnit> units;
    for (const char* page : democontent::kFormESt1A) units << unit(page, "ESt1A");
    units << unit(democontent::kFormAnlageKind, "Anlage Kind", 1) << unit(democontent::kFormAnlageKind, "Anlage Kind", 2)
          << unit(democontent::kFormSteuerberechnung, "Steuerberechnung");
    const int pages =
        engine.doLayout(units, PeQt::LayoutEngineOptions(PeQt::LayoutEngineOptions::IMAGES, false, false), device);
    ASSERT_GT(pages, 0) << engine.getLastError();
    ASSERT_EQ(spy.size(), units.size());
    // One page per form of the master and per child; three for the
    // calculation, whose header counts the pages of the whole document.
    EXPECT_EQ(spy[3][1].toInt(), 3);
    // The fourth unit, the master form's last page, covers index 3 alone.
    EXPECT_EQ(spy[3][2].toInt(), 3);
    // The calculation starts after the four master pages and the two child pages, at index 6.
    EXPECT_EQ(spy[6][1].toInt(), 6);
    EXPECT_EQ(spy[6][2].toInt() - spy[6][1].toInt() + 1, 3);
    // Page index 3 must be laid out in landscape.
    EXPECT_EQ(engine.getLayoutedPages()->getPage(3)->getOrientation(), PeQt::PageLayoutQt::LANDSCAPE);
    EXPECT_TRUE(engine.getLayoutedPages()->isForm());

    QStringList all;
    for (const QStringList& texts : rendertest::pageTexts(*engine.getLayoutedPages())) all << texts;
    for (const QString& shown :
         {QString::fromUtf8("Erika Müller"), QString("45.500,00"), QString("12.08.1980"), QString("Lena"),
          QString("Paul"), QString("3.000,00"), QString("Seite 7")})
        EXPECT_TRUE(all.contains(shown)) << shown.toStdString();
    // Page index 4 is the first child's form (record 1), so it holds Lena and not Paul.
    const QStringList child1 = rendertest::pageTexts(*engine.getLayoutedPages())[4];
    EXPECT_TRUE(child1.contains("Lena"));
    EXPECT_FALSE(child1.contains("Paul"));
    // The data manager's static data is released at the end of the test.
    DataManager::cleanUp();
}
