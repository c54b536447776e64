// The data-model gateway: loading the mode's schema, the UI callbacks it
// registers, the program-wide variables, the working folders it gives the
// data model, and typed reading and writing by path.

#include "app/Core/DataManagement.h"

#include "GatewayFixture.h"
#include "app/Core/DMUICallbacks.h"
#include "app/Core/GlobalDMIVariable.h"
#include "base/ApplicationInfo.h"
#include "base/Date.h"
#include "base/FolderManager.h"
#include "base/WzqException.h"
#include "datamodel/host/DMMessageBoxInterface.h"
#include "datamodel/host/DMPasswordConsole.h"
#include "datamodel/host/DMUIManager.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMCurrency.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The gateway of a test of its own, made inside the test's installation.
class OwnGateway : public cDataManagement {
public:
    OwnGateway() = default;
};

// Leaves the data model's callback slots and the installed set as the test
// found them.
class CallbackSlotsGuard {
public:
    // The constructor takes a snapshot of the installed set and of all five static slots, and the
    // destructor writes them back, even when an ASSERT ends the test early.
    CallbackSlotsGuard()
        : m_installed(DMUICallbackRegistry::installed()),
          m_password(DMUIManager::sm_passwordInterface),
          m_fileDialog(DMUIManager::sm_fileDialogInterface),
          m_messageBox(DMUIManager::sm_messageBoxInterface),
          m_progressBox(DMUIManager::sm_progressBoxInterface),
          m_listWindow(DMUIManager::sm_listWindowInterface) {}
    ~CallbackSlotsGuard() {
        // The installed set goes back first, then each slot, because installing alone does not
        // fill the slots (see OnlyASuccessfulInitRegistersTheInstalledCallbacks).
        DMUICallbackRegistry::install(m_installed);
        DMUIManager::sm_passwordInterface = m_password;
        DMUIManager::sm_fileDialogInterface = m_fileDialog;
        DMUIManager::sm_messageBoxInterface = m_messageBox;
        DMUIManager::sm_progressBoxInterface = m_progressBox;
        DMUIManager::sm_listWindowInterface = m_listWindow;
    }

private:
    DMUICallbacks m_installed;
    DMPasswordInterface* m_password;
    DMFileDialogInterface* m_fileDialog;
    DMMessageBoxInterface* m_messageBox;
    DMProgressBoxInterface* m_progressBox;
    DMListWindowInterface* m_listWindow;
};

class AnsweringMessageBox : public DMMessageBoxInterface {
public:
    std::string execute(const std::string&, const std::string&, const std::string&, const DataType&,
                        const std::string&) override {
        // This fixed answer lets a script's result show that it reached this box.
        return "Gefragt";
    }
};

class DataManagementTest : public GatewayFixture {
protected:
    // Values of every kind the typed access knows, below "Werte".
    void loadValues() {
        // Datum is 12 August 1980, Leer is a DATE with no value, and Betrag is a currency that
        // reads as 12.5.
        loadNodes({N::record("Werte", {N::boolean("Flag", "~T"), N::integer("Zahl", "42"), N::real("Quote", "1.5"),
                                       N::string("Text", "\"abc\""), N::date("Datum", "12.8.1980d"), N::date("Leer"),
                                       N::currency("Betrag", "12.50c")})},
                  "werte.ddb");
    }
    Node* werte() { return gateway().GetNode(NDX("/.Werte")); }
};

TEST_F(DataManagementTest, ASchemaThatDoesNotLoadThrowsAndKeepsTheTree) {
    loadValues();
    Node* root = gateway().GetRoot();
    ASSERT_NE(root, nullptr);
    // A failed load below must leave both this root pointer and this generation unchanged.
    const unsigned generation = gateway().schemaGeneration();

    app.write("kaputt.ddb", "QMORDDB\0 nicht mehr");
    const struct {
        const char* what;
        std::string path;
    } cases[] = {{"missing", app.file("fehlt.ddb")}, {"damaged", app.file("kaputt.ddb")}, {"empty path", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            gateway().Init(c.path.c_str());
            ADD_FAILURE() << "no exception";
        } catch (const xWzqFatalExc& e) {
            // The message quotes the path between > and <, so the empty path gives "><".
            EXPECT_EQ(std::string(e.what()), "Schema-Datei >" + c.path + "< konnte nicht geladen werden.");
        }
        EXPECT_THROW(gateway().loadSchema(c.path.c_str()), xWzqFatalExc);
        EXPECT_EQ(gateway().GetRoot(), root);
        EXPECT_EQ(gateway().schemaGeneration(), generation);
        int value = 0;
        // The tree from before the failure still answers, with 42 from loadValues.
        EXPECT_TRUE(gateway().Get(NDX("/.Werte.Zahl"), value));
        EXPECT_EQ(value, 42);
    }
    // A null path throws as well, not only a bad one.
    EXPECT_THROW(gateway().Init(nullptr), xWzqFatalExc);
}

TEST_F(DataManagementTest, BeforeASchemaThereIsNoTree) {
    // A gateway with no schema loaded yet has no tree.
    OwnGateway own;
    EXPECT_EQ(own.GetRoot(), nullptr);
    EXPECT_EQ(own.GetNode(NDX("/")), nullptr);
    EXPECT_EQ(own.GetNode(nullptr, NDX("/")), nullptr);
    int value = 7;
    EXPECT_FALSE(own.Get(NDX("/"), value));
    EXPECT_FALSE(own.Set(NDX("/"), 1));
    // The failed Get leaves its output untouched.
    EXPECT_EQ(value, 7);
    // Cleaning an empty tree must simply return.
    own.makeAllNodesClean();
}

TEST_F(DataManagementTest, OnlyASuccessfulInitRegistersTheInstalledCallbacks) {
    CallbackSlotsGuard guard;
    DMPasswordConsole password("geheim");
    AnsweringMessageBox box;
    DMUICallbacks callbacks;
    callbacks.password = &password;
    callbacks.messageBox = &box;
    // install only stores the set, and the slots change when Init succeeds.
    DMUICallbackRegistry::install(callbacks);

    DMUIManager::sm_passwordInterface = nullptr;
    EXPECT_THROW(gateway().Init(app.file("fehlt.ddb").c_str()), xWzqFatalExc);
    // The slot was cleared first, so a null here shows that the failed Init registered nothing.
    EXPECT_EQ(DMUIManager::sm_passwordInterface, nullptr) << "registered after a failed load";

    loadValues();
    EXPECT_EQ(DMUIManager::sm_passwordInterface, &password);
    EXPECT_EQ(DMUIManager::sm_messageBoxInterface, &box);
    // Callbacks that were not set in the installed set are registered as null.
    EXPECT_EQ(DMUIManager::sm_fileDialogInterface, nullptr);
    EXPECT_EQ(DMUIManager::sm_progressBoxInterface, nullptr);
    EXPECT_EQ(DMUIManager::sm_listWindowInterface, nullptr);
    const char* const script = "callExtension(messageBox, \"Titel\", \"Info\", \"Text\", makeList(\"OK\"), \"OK\")";
    const auto run = [&] { return Expression(gateway().GetDataManager().getSchemaContext(), nullptr, nullptr, script); };
    // The script's message box goes to AnsweringMessageBox, so the result is its fixed answer.
    EXPECT_EQ(run(), DataType("Gefragt"));

    // Until the program installs its windows the slots stay empty, and
    // scripts get the data model's own answer.
    DMUICallbackRegistry::install(DMUICallbacks());
    // After an empty set is installed, the next successful load nulls the slots again.
    loadValues();
    EXPECT_EQ(DMUIManager::sm_passwordInterface, nullptr);
    EXPECT_EQ(DMUIManager::sm_messageBoxInterface, nullptr);
    EXPECT_EQ(run(), DataType("Fehler: Kein Messagebox-Interface angemeldet."));

    // A mode change loads another schema and leaves the registration.
    DMUICallbackRegistry::install(callbacks);
    testkit::SchemaBuilder other;
    other.root().add(N::integer("Anders"));
    ASSERT_TRUE(other.write(schemaFile("anders.ddb")));
    EXPECT_TRUE(gateway().loadSchema(schemaFile("anders.ddb").c_str()));
    // The set was installed again, yet the slot stays null because loadSchema alone does not
    // register it.
    EXPECT_EQ(DMUIManager::sm_passwordInterface, nullptr);
}

TEST_F(DataManagementTest, TheProgramVariablesAreDefinedOnceWithTheirKinds) {
    GlobalDMIVariable& globals = *GlobalDMIVariable::theInstance();
    // The table belongs to the shared instance from theInstance, so it is read through
    // getDMIVariable after the definitions.
    globals.defineProgramVariables();
    DMIVariable& table = *globals.getDMIVariable();
    const struct {
        const char* name;
        DataType::Type kind;
    } expected[] = {{"self", DataType::INT},           {"recNum", DataType::INT},
                    {"previous", DataType::INT},       {"thisDlg", DataType::INT},
                    {"lastDlg", DataType::INT},        {"nextDlg", DataType::INT},
                    {"nextGotoRep", DataType::STRING}, {"nextRelGotoRep", DataType::STRING},
                    {"person", DataType::INT}};
    for (const auto& variable : expected) {
        SCOPED_TRACE(variable.name);
        // isDefined answers 1 for each of the nine program variables, and each holds a value of
        // its stated kind.
        EXPECT_EQ(table.isDefined(variable.name), 1);
        EXPECT_EQ(table.get(variable.name).getType(), variable.kind);
    }

    ASSERT_TRUE(globals.modify("person", DataType(2)));
    // A second definition of a known name fails, whatever kind it asks for.
    EXPECT_FALSE(globals.define("person", DataType::STRING));
    EXPECT_EQ(table.get("person"), DataType(2)) << "a second definition keeps the value";
    // Running the definitions again also leaves the stored 2.
    globals.defineProgramVariables();
    EXPECT_EQ(table.get("person"), DataType(2));
    EXPECT_FALSE(globals.modify("person", DataType("zwei"))) << "another kind";
    EXPECT_FALSE(globals.modify("gibtsnicht", DataType(1)));
    EXPECT_TRUE(globals.define("Anteil", DataType::DOUBLE));
    EXPECT_TRUE(globals.modify("Anteil", DataType(3))) << "a DOUBLE takes an INT";
    // The INT 3 is stored as the DOUBLE 3.0, the kind the variable was defined with.
    EXPECT_EQ(table.get("Anteil"), DataType(3.0));
    // person goes back to an INT 0 so that the shared instance does not carry 2 on.
    EXPECT_TRUE(globals.modify("person", DataType(0)));
}

TEST_F(DataManagementTest, TheModesSchemaLiesBelowTheResourceFolder) {
    EXPECT_EQ(cDataManagement::GetModeSchemaPath(), appDir() + "ddf/normal.ddb") << "the default, its \\ a separator";
    // An absolute Schema setting is returned as it stands.
    install(kGlobalIni, "", "[ModusEinstellungen]\r\nSchema=/opt/inhalt/demo.ddb\r\n", "");
    EXPECT_EQ(cDataManagement::GetModeSchemaPath(), "/opt/inhalt/demo.ddb");

    // The start-up step: the mode's schema, the variables, the currency sign.
    testkit::SchemaBuilder schema;
    schema.root().add(N::string("Modus", "\"Vorweg\""));
    const std::string installed = app.file("ddf/vorweg.ddb");
    app.write("ddf/vorweg.ddb", "");
    ASSERT_TRUE(schema.write(installed));
    // A relative setting is resolved below the application folder, with the backslash read as a
    // separator.
    install(kGlobalIni, "", "[ModusEinstellungen]\r\nSchema=ddf\\vorweg.ddb\r\n[Anzeige]\r\nEuroSymbol=0\r\n", "");
    // The flag is set to the opposite of what EuroSymbol=0 gives, so InitForMode must change it.
    DMCurrency::sm_showShortCurrencySign = true;
    gateway().InitForMode();
    std::string mode;
    EXPECT_TRUE(gateway().Get(NDX("/.Modus"), mode));
    EXPECT_EQ(mode, "Vorweg");
    // InitForMode also defines the program variables.
    EXPECT_EQ(GlobalDMIVariable::theInstance()->getDMIVariable()->isDefined("nextRelGotoRep"), 1);
    EXPECT_FALSE(DMCurrency::sm_showShortCurrencySign);
}

TEST_F(DataManagementTest, TheEuroSymbolSettingChoosesTheCurrencySign) {
    const struct {
        const char* modeIni;
        bool shortSign;
    } cases[] = {{"[Other]\r\nx=1\r\n", true},
                 {"[Anzeige]\r\nEuroSymbol=0\r\n", false},
                 {"[Anzeige]\r\nEuroSymbol=2\r\n", true},
                 {"[Anzeige]\r\nEuroSymbol=kein\r\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modeIni);
        install(kGlobalIni, "", c.modeIni, "");
        // Each case starts from the opposite value, so an update that does nothing would fail.
        DMCurrency::sm_showShortCurrencySign = !c.shortSign;
        cDataManagement::updateCurrencySign();
        EXPECT_EQ(DMCurrency::sm_showShortCurrencySign, c.shortSign);
    }
}

TEST_F(DataManagementTest, ScriptsAnswerTheFourWorkingFolders) {
    const std::string common = tmp.file("Gemeinsam/");
    // The symbol is set without a trailing separator, and getCommonDir adds one, giving common.
    FolderManager::theInstance().setSymbol("COMMONSETTINGS", tmp.file("Gemeinsam"));
    OwnGateway own;
    // The scripts run in the context of a gateway built after the symbol was set.
    DMSchemaContext& context = own.GetDataManager().getSchemaContext();
    const struct {
        const char* script;
        std::string folder;
    } cases[] = {{"getUserDir()", cApplicationInfo::getHomeDataPath()},
                 {"getApplicationDir()", appDir()},
                 {"getCommonDir()", common},
                 {"getUserSettingsDir()", cApplicationInfo::getUserSettingsDir()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // An empty expected folder would let a missing answer pass unnoticed.
        EXPECT_FALSE(c.folder.empty());
        EXPECT_EQ(Expression(context, nullptr, nullptr, c.script), DataType(c.folder));
    }
    // In this installation the user's data folder is the Home folder below the application folder.
    EXPECT_EQ(cApplicationInfo::getHomeDataPath(), appDir() + "Home/");
}

// This holds the result of a typed Get, and whether the read succeeded.
template <class T>
struct Read {
    bool found;
    T value;
};

template <class T>
Read<T> readFromRoot(const char* path, T sentinel) {
    T value = sentinel;
    const bool found = cDataManagement::theInstance()->Get(NDX(path), value);
    return {found, value};
}

// Like readFromRoot, but the path is resolved from start through the Get overload that takes a
// start node.
template <class T>
Read<T> readBelow(Node* start, const char* path, T sentinel) {
    T value = sentinel;
    const bool found = cDataManagement::theInstance()->Get(start, NDX(path), value);
    return {found, value};
}

TEST_F(DataManagementTest, ReadsAcceptTheirKindsAndLeaveTheValueOtherwise) {
    loadValues();
    const double sentinel = -1.0;
    const struct {
        const char* child;
        bool fromRoot;
        bool belowNode;
        double value;
    } doubles[] = {{"Quote", true, true, 1.5},       {"Zahl", true, true, 42.0},
                   {"Betrag", false, true, 12.5},    {"Text", false, false, sentinel},
                   {"Flag", false, false, sentinel}, {"Gibtsnicht", false, false, sentinel}};
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.child);
        const std::string path = std::string("/.Werte.") + c.child;
        const Read<double> root = readFromRoot(path.c_str(), sentinel);
        EXPECT_EQ(root.found, c.fromRoot);
        EXPECT_EQ(root.value, c.fromRoot ? c.value : sentinel);
        const Read<double> below = readBelow(werte(), c.child, sentinel);
        EXPECT_EQ(below.found, c.belowNode);
        EXPECT_EQ(below.value, c.belowNode ? c.value : sentinel);
    }

    EXPECT_EQ(readFromRoot("/.Werte.Zahl", 0).value, 42);
    // An int takes neither a DOUBLE nor a currency and keeps the 5.
    EXPECT_FALSE(readFromRoot("/.Werte.Quote", 5).found) << "a DOUBLE does not go into an int";
    EXPECT_EQ(readFromRoot("/.Werte.Quote", 5).value, 5);
    EXPECT_FALSE(readFromRoot("/.Werte.Betrag", 5).found);
    EXPECT_TRUE(readFromRoot("/.Werte.Flag", false).value);
    // A bool does not take an INT.
    EXPECT_FALSE(readFromRoot("/.Werte.Zahl", true).found);
    EXPECT_EQ(readBelow(werte(), "Text", std::string("x")).value, "abc");
    EXPECT_FALSE(readFromRoot("/.Werte.Zahl", std::string("x")).found);
    // The failed string read leaves "x" in place.
    EXPECT_EQ(readFromRoot("/.Werte.Zahl", std::string("x")).value, "x");
    EXPECT_FALSE(readFromRoot("/.Werte", std::string("x")).found) << "a record has no value";

    const Read<cDate> birthday = readFromRoot("/.Werte.Datum", cDate(2000, 1, 1));
    EXPECT_TRUE(birthday.found);
    // The date 12.8.1980d is read as day 12, month 8.
    EXPECT_EQ(birthday.value, cDate(1980, 8, 12));
    const Read<cDate> empty = readBelow(werte(), "Leer", cDate(2000, 1, 1));
    EXPECT_TRUE(empty.found) << "the empty date is a DATE";
    // The empty date reads as found, with the invalid time as its value.
    EXPECT_EQ(empty.value.getTime_t(), cDate::kInvalid);
    EXPECT_FALSE(readFromRoot("/.Werte.Text", cDate(2000, 1, 1)).found);
}

TEST_F(DataManagementTest, ANullStartNodeResolvesFromTheRootButReadsAndWritesNothing) {
    loadValues();
    // For GetNode, a null start node means the root.
    EXPECT_EQ(gateway().GetNode(nullptr, NDX("/.Werte")), werte());
    EXPECT_EQ(gateway().GetNode(werte(), NDX("Zahl")), gateway().GetNode(NDX("/.Werte.Zahl")));
    // With a null start node, Get and Set fail and change nothing, and Zahl keeps 42.
    EXPECT_FALSE(readBelow(nullptr, "/.Werte.Zahl", 3).found);
    EXPECT_EQ(readBelow(nullptr, "/.Werte.Zahl", 3).value, 3);
    EXPECT_FALSE(gateway().Set(nullptr, NDX("/.Werte.Zahl"), 9));
    EXPECT_EQ(readFromRoot("/.Werte.Zahl", 0).value, 42);
    // The root path is "/", and it resolves to the root node.
    EXPECT_EQ(gateway().GetRootNDX(), NDX("/"));
    EXPECT_EQ(gateway().GetNode(gateway().GetRootNDX()), gateway().GetRoot());
}

TEST_F(DataManagementTest, WritesStoreTheirValueWhereTheNodeTakesIt) {
    loadValues();
    EXPECT_TRUE(gateway().Set(NDX("/.Werte.Zahl"), 7));
    EXPECT_TRUE(gateway().Set(NDX("/.Werte.Flag"), false));
    EXPECT_TRUE(gateway().Set(NDX("/.Werte.Quote"), 2.25));
    // Text is set from a start node, through a path relative to Werte.
    EXPECT_TRUE(gateway().Set(werte(), NDX("Text"), "neu"));
    EXPECT_EQ(readFromRoot("/.Werte.Zahl", 0).value, 7);
    EXPECT_FALSE(readFromRoot("/.Werte.Flag", true).value);
    EXPECT_EQ(readFromRoot("/.Werte.Quote", 0.0).value, 2.25);
    EXPECT_EQ(readFromRoot("/.Werte.Text", std::string()).value, "neu");

    EXPECT_FALSE(gateway().Set(NDX("/.Werte.Gibtsnicht"), 1));
    // A missing node, an empty path and the root all refuse a value.
    EXPECT_FALSE(gateway().Set(NDX(""), 1));
    EXPECT_FALSE(gateway().Set(NDX("/"), 1));

    gateway().makeAllNodesClean();
    // After the writes above, cleaning clears the dirty mark up to the root.
    EXPECT_FALSE(gateway().GetRoot()->isDirty());
}

TEST_F(DataManagementTest, AnUnreadableTaxFileCannotBeOpened) {
    loadValues();
    app.write("kaputt.stf", "kein Steuerfall");
    // A missing file, a file that is no case and a folder all fail with the same message.
    for (const std::string& file : {app.file("fehlt.stf"), app.file("kaputt.stf"), app.path()}) {
        SCOPED_TRACE(file);
        try {
            gateway().Load(file.c_str());
            ADD_FAILURE() << "no exception";
        } catch (const xWzqMessageExc& e) {
            // The expected text is converted with w1252 to match the bytes of the exception
            // message.
            EXPECT_EQ(std::string(e.what()), w1252("Datei kann nicht geöffnet werden"));
        }
    }
    EXPECT_THROW(gateway().Load(nullptr), xWzqMessageExc);

    // A case written with the schema reads back.
    gateway().GetDataManager().newFile();
    // The 11 is written into the new case and saved, then overwritten with 12 so that the load has
    // something to restore.
    ASSERT_TRUE(gateway().Set(NDX("/.Werte.Zahl"), 11));
    const std::string saved = app.file("fall.stf");
    ASSERT_TRUE(gateway().GetDataManager().writeDataFile(DMFileName(saved)));
    ASSERT_TRUE(gateway().Set(NDX("/.Werte.Zahl"), 12));
    EXPECT_TRUE(gateway().Load(saved.c_str()));
    // Loading brings back the saved 11 in place of the 12.
    EXPECT_EQ(readFromRoot("/.Werte.Zahl", 0).value, 11);
}

}  // namespace
