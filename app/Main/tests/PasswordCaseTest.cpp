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

#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <cstdlib>
#include <string>

namespace {

class PasswordCaseTest : public maintest::ScriptDialogsTest {
protected:
    void SetUp() override {
        ScriptDialogsTest::SetUp();
        // The demo content lies under the test binaries' folder named by this variable; without
        // the variable the fixture fails.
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

TEST_F(PasswordCaseTest, TheCaseOpensOnceThePasswordFitsAndThePasswordIsWrittenNowhere) {
    // Static, because a captureless lambda cannot reach a local variable, and only a captureless
    // lambda converts to the QtMessageHandler function pointer.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previousHandler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; });
    // Both console streams and Qt's messages are captured during the load, so the password can be
    // looked for in everything that was written.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // A wrong answer first and the right one second, so two questions are expected.
    passwords.answers = {"falsch", democontent::kPasswordCasePassword};
    EXPECT_TRUE(gateway.Load((content + democontent::kPasswordCase).c_str()));
    const std::string written = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    // The previous handler is put back before any check, so that check failures are logged in the
    // usual way.
    qInstallMessageHandler(previousHandler);
    EXPECT_EQ(written.find(democontent::kPasswordCasePassword), std::string::npos);
    EXPECT_TRUE(messages.filter(democontent::kPasswordCasePassword).isEmpty());
    // Every file under the program folder is also searched, so the password must not have been
    // stored on disk either.
    QDirIterator files(QString::fromStdString(programFolder()), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains(democontent::kPasswordCasePassword)) << file.fileName().toStdString();
    }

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
    // An empty answer ends the asking: the load throws instead of asking a third time.
    passwords.answers = {"falsch", ""};
    EXPECT_THROW(gateway.Load((content + democontent::kPasswordCase).c_str()), xWzqMessageExc);
    EXPECT_EQ(passwords.requests.size(), 2u);
}
