// The demo's password-protected case, opened through the gateway: the data
// model asks the program's password prompt until the password fits or the
// user gives up.

#include "ScriptDialogsSupport.h"

#include "app/Core/DataManagement.h"
#include "app/Main/ScriptDialogs/ScriptDialogs.h"
#include "base/WzqException.h"
#include "datamodel/model/DataManager.h"
#include "services/Encoding.h"
#include "testkit/ModalDialogDriver.h"
#include "testkit/democontent/DemoContentNames.h"

#include <QLabel>
#include <QTest>

#include <cstdlib>
#include <string>

using testkit::ModalDialogDriver;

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

    // Types the text into the prompt and confirms it; notes the prompt.
    void answer(ModalDialogDriver& driver, const char* password) {
        driver.act([this, password](QWidget& dialog) {
            for (QLabel* label : dialog.findChildren<QLabel*>())
                if (!label->text().isEmpty()) prompts << label->text();
            QTest::keyClicks(dialog.focusWidget(), password);
        });
        driver.key(Qt::Key_Return);
    }

    std::string content;
    QStringList prompts;
    cDataManagement& gateway = *cDataManagement::theInstance();

private:
    maintest::RestoredUICallbacks m_restored;
};

}  // namespace

TEST_F(PasswordCaseTest, TheCaseOpensOnceThePasswordFits) {
    ModalDialogDriver driver;
    answer(driver, "falsch");
    answer(driver, democontent::kPasswordCasePassword);
    EXPECT_TRUE(gateway.Load((content + democontent::kPasswordCase).c_str()));
    EXPECT_TRUE(driver.finished()) << driver.report();
    const QString prompt = QString::fromUtf8("Bitte geben Sie zum Öffnen der Datei das Passwort ein.");
    EXPECT_EQ(prompts, QStringList({prompt, prompt})) << "asked again after the wrong one";
    std::string name;
    EXPECT_TRUE(gateway.Get(NDX("/.Person.Name"), name));
    EXPECT_EQ(name, w1252("Jörg Geheimer"));
}

TEST_F(PasswordCaseTest, GivingUpLeavesTheCaseUnread) {
    ModalDialogDriver driver;
    driver.press("Abbrechen");
    EXPECT_THROW(gateway.Load((content + democontent::kPasswordCase).c_str()), xWzqMessageExc);
    EXPECT_TRUE(driver.finished()) << driver.report();
}
