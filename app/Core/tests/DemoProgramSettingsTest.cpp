// The program settings of the demo content, read back through the gateway
// and the readers the program uses.

#include "GatewayFixture.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/DMAccess.h"
#include "app/Core/DMInfo.h"
#include "app/Core/DataManagement.h"
#include "app/Core/Datenuebernahme.h"
#include "app/Core/DulmarTipps.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/FilesAndPaths.h"
#include "app/Core/PMVTaxClient.h"
#include "app/Core/Themenfilter.h"
#include "base/ApplicationInfo.h"
#include "datamodel/model/Node.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"
#include "testkit/democontent/DemoContentNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class DemoProgramSettingsTest : public GatewayFixture {
protected:
    // The schema is taken from the ddf subfolder of JVX_TEST_BIN_DIR and loaded into the gateway,
    // so every test here reads the installed demo content rather than loaded test nodes.
    void SetUp() override {
        GatewayFixture::SetUp();
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        ASSERT_NE(binaries, nullptr);
        contentFolder = std::string(binaries) + "/ddf/";
        const std::string schema = contentFolder + democontent::kSchemaFile;
        ASSERT_TRUE(DMFileName(schema).exists()) << "no demo installation at " << schema;
        gateway().Init(schema.c_str());
    }

    std::string contentFolder;
};

TEST_F(DemoProgramSettingsTest, TheProgramsTextsAndSwitches) {
    // The program name is the content's text followed by a space and the major version number.
    const std::string name = "Steuer-Demo " + std::to_string(democontent::kMajorVersion);
    EXPECT_EQ(AppNameTagReplacer::getAppName(), name);
    // Both texts are converted to Windows-1252 before comparison, since the content's texts carry
    // umlauts in that encoding.
    EXPECT_EQ(AppNameTagReplacer::theInstance()->processString(w1252("[[FileNames.FileName]] öffnen")),
              w1252("Steuerfall öffnen"));
    EXPECT_EQ(AppNameTagReplacer::theInstance()->processString("[[ProgNominativGross]]"), "Das Steuerprogramm");

    cDMAccess access(&gateway());
    EXPECT_EQ(access.GetNameOfMan(), "Ehemann");
    EXPECT_EQ(access.GetNameOfWoman(), "Ehefrau");
    EXPECT_FALSE(cDMAllg().GetShowEuroToggle());

    const ApplicationFeatures& features = *ApplicationFeatures::theInstance();
    for (const char* on : {"StatuszeileEnabled", "ErgebnisAnzeigeEnabled", "PasswortschutzAnzeigeEnabled"})
        EXPECT_TRUE(features.featureEnabled(on)) << on;
    EXPECT_FALSE(features.featureEnabled("ELSTEREnabled"));

    cDMMode mode;
    EXPECT_EQ(mode.GetStartAssiIndex(), 0);
    EXPECT_FALSE(mode.GetShowStartAssi());
    EXPECT_FALSE(mode.GetShowTipsTricks());

    cDMOnline online;
    EXPECT_EQ(online.GetStabaTooltipText(), "Voraussichtliche Erstattung oder Nachzahlung");
    EXPECT_EQ(online.GetStabaTooltipWaitText(), "Das Ergebnis wird berechnet...");
    double result = -1.0;
    // The result starts at -1 so that a 0.0 afterwards shows that Get really wrote the value.
    EXPECT_TRUE(gateway().Get(gateway().GetNode(NDX("/.System.Program.OnlineInfo")), NDX("Result"), result));
    EXPECT_EQ(result, 0.0);

    // The main window's title follows the case's file name.
    std::string caption;
    EXPECT_TRUE(gateway().Get(NDX("/.System.Program.Caption"), caption));
    // The expected caption is the program name and the separator with nothing after it.
    EXPECT_EQ(caption, name + " - ");
}

TEST_F(DemoProgramSettingsTest, TheFileTypes) {
    using F = JVX_FilesAndPaths;
    // Each filter is a run of description and pattern pairs separated by bars and closed by a
    // double bar; the open filter adds a catch-all pair.
    EXPECT_EQ(F::getFileFilter(F::Open), w1252("Steuerfälle (*.stf)|*.stf|Alle Dateien (*)|*||"));
    EXPECT_EQ(F::getFileFilter(F::Save), w1252("Steuerfälle (*.stf)|*.stf||"));
    EXPECT_EQ(F::getDefaultSuffix(F::Convert), "stf");
    // The demo content declares a type for Save and none for Open.
    EXPECT_FALSE(F::getType("/.System.Program.FileTypes.Open"));
    EXPECT_TRUE(F::getType("/.System.Program.FileTypes.Save"));
    EXPECT_EQ(F::getCaption("/.System.Program.FileTypes.Convert"), AppNameTagReplacer::getAppName());
}

TEST_F(DemoProgramSettingsTest, TheTakeOverEntryNamesTheInstalledScript) {
    DatenuebernahmeWizard wizard;
    wizard.parseDmStructure();
    // The demo content holds exactly one take-over entry below the Convert menu.
    ASSERT_EQ(wizard.getNrOfSettings(), 1);
    const DatenuebernahmeSettings& entry = *wizard.getList().front();
    EXPECT_EQ(entry.getScript(), democontent::kTakeOverScript);
    EXPECT_TRUE(DMFileName(contentFolder + entry.getScript()).exists());
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(wizard.getCaptionOfScript(democontent::kTakeOverScript), w1252("Vorjahresfall übernehmen..."));

    // Convert is the menu entry whose SubMenu holds the take-over entries; it defines only a
    // caption, whose ampersand marks the accelerator.
    const cDMAccess::MenuDef convert = cDMAccess(&gateway()).GetMenuDef(NDX("MainMenu.SubMenu.Datei.SubMenu.Convert"));
    EXPECT_EQ(convert.m_mask, cDMAccess::MenuDef::CAPTION);
    EXPECT_EQ(convert.m_caption, w1252("Daten&übernahme"));
}

TEST_F(DemoProgramSettingsTest, TheTopicFilterOffersThreeAreasAllShown) {
    ASSERT_TRUE(Themenfilter::exists());
    Themenfilter filter;
    ASSERT_TRUE(filter.load());
    ASSERT_EQ(filter.size(), 3u);
    EXPECT_EQ(filter[0].caption, "Allgemeine Angaben");
    EXPECT_TRUE(filter[0].readOnly);
    EXPECT_EQ(filter[1].comment, w1252("Einkünfte aus nichtselbständiger Arbeit."));
    EXPECT_FALSE(Themenfilter::isFiltered());
    // Deselecting the third area and saving it switches the content into filtered state.
    filter[2].selected = false;
    ASSERT_TRUE(filter.save());
    EXPECT_TRUE(Themenfilter::isFiltered()) << "the content follows the choice";
    EXPECT_EQ(Themenfilter::getStatusText(), "Themen-Filter: Themen ein- und ausblenden");
}

TEST_F(DemoProgramSettingsTest, TheDemoDialogsHaveTipsAndThePartnerTakeOverItsNode) {
    const std::string oldAppDir = cApplicationInfo::theInstance().getAppDir();
    // The application folder points to the installed binaries only while the tips are read and is
    // restored right after, so later code sees the previous folder.
    cApplicationInfo::theInstance().setAppDir(std::getenv("JVX_TEST_BIN_DIR"));
    const std::list<std::string> tips = DulmarTipps().getDulmarTipps(democontent::kDialogArbeit);
    cApplicationInfo::theInstance().setAppDir(oldAppDir);
    ASSERT_EQ(tips.size(), 4u);
    EXPECT_EQ(tips.front(), w1252("Fahrten zwischen Wohnung und erster Tätigkeitsstätte"));
    // The personal data arrive as name=value text with CRLF line ends.
    EXPECT_TRUE(PMVTaxClient::theInstance()->importPersonalData("Name=Erika Mustermann\r\n"));
}

}  // namespace
