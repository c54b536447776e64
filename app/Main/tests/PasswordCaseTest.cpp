// The demo's password-protected case, opened through the gateway: the data
// model asks the program's password question until the password fits or
// the user gives up.

#include "ScriptDialogsSupport.h"
#include "ScriptedChoosers.h"

#include "app/Core/DataManagement.h"
#include "app/Main/ScriptDialogs/ScriptDialogs.h"
#include "base/WzqException.h"
#include "datamodel/model/DataManager.h"
#include "services/Encoding.h"
#include "testkit/democontent/DemoContentNames.h"

#include <cstdlib>
#include <string>

namespace {

class PasswordCaseTest : public maintest::ScriptDialogsTest {
protected:
    void SetUp() override {
        ScriptDialogsTest::SetUp();
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        ASSERT_NE(binaries, nullptr);
        content = std::string(binaries) + "/" + democontent::kFolderFromBinaries + "/";
        installScriptDialogs();
        gateway.Init((content + democontent::kSchemaFile).c_str());
        // A new case: the reader would try the password of the case before.
        gateway.GetDataManager().newFile();
        gateway.GetDataManager().setPassword("");
    }

    std::string content;
    maintest::ScriptedPasswords passwords;
    cDataManagement& gateway = *cDataManagement::theInstance();

private:
    maintest::RestoredUICallbacks m_restored;
};

}  // namespace

TEST_F(PasswordCaseTest, TheCaseOpensOnceThePasswordFits) {
    passwords.answers = {"falsch", democontent::kPasswordCasePassword};
    EXPECT_TRUE(gateway.Load((content + democontent::kPasswordCase).c_str()));
    ASSERT_EQ(passwords.requests.size(), 2u) << "asked again after the wrong one";
    for (const PasswordRequest& request : passwords.requests) {
        EXPECT_EQ(request.mode, PasswordDlg::ModeAsk);
        EXPECT_EQ(request.text, w1252("Bitte geben Sie zum Öffnen der Datei das Passwort ein."));
    }
    std::string name;
    EXPECT_TRUE(gateway.Get(NDX("/.Person.Name"), name));
    EXPECT_EQ(name, w1252("Jörg Geheimer"));
}

TEST_F(PasswordCaseTest, GivingUpLeavesTheCaseUnread) {
    passwords.answers = {"falsch", ""};
    EXPECT_THROW(gateway.Load((content + democontent::kPasswordCase).c_str()), xWzqMessageExc);
    EXPECT_EQ(passwords.requests.size(), 2u);
}
