// The print system's dialogs as the application runs them: the print
// filter sets the preview's close command when it is accepted, the
// adjustment answers whether it was.

#include "ApplicationTestSupport.h"

#include "app/Main/PrintDialogInterfaces.h"
#include "testkit/ModalDialogDriver.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testkit::ModalDialogDriver;

namespace {

// Stand-ins of the print system's dialogs, "Drucken" and "Abbrechen".
class ScriptedFactory : public PrintDialogFactory {
public:
    // Installs itself as the factory when built and puts the previous factory back when destroyed,
    // so each test's scope bounds its use.
    ScriptedFactory() : m_previous(install(this)) {}
    ~ScriptedFactory() override { install(m_previous); }

    // Records the mode and the parent, then returns a dialog with the two scripted buttons.
    std::unique_ptr<QDialog> createPrintFilterDlg(QWidget* parent, PrintSystem*, PrintFilterMode mode) override {
        modes.push_back(mode);
        parents.push_back(parent);
        return dialog(parent);
    }
    std::unique_ptr<QDialog> createJustierDlg(QWidget* parent, JustierTreeNode*, const std::string& file) override {
        files.push_back(file);
        parents.push_back(parent);
        return dialog(parent);
    }
    // Records the close command instead of applying it, for the test to check.
    void setCloseCommand(PrintPreviewFrame* preview, const std::string& command) override {
        closeCommands.emplace_back(preview, command);
    }

    std::vector<PrintFilterMode> modes;
    std::vector<std::string> files;
    std::vector<QWidget*> parents;
    std::vector<std::pair<PrintPreviewFrame*, std::string>> closeCommands;

private:
    // The accept-role button ends the dialog with accept, so exec reports Accepted only for
    // "Drucken"; the driver finds the buttons by their text.
    static std::unique_ptr<QDialog> dialog(QWidget* parent) {
        auto dialog = std::make_unique<QDialog>(parent);
        auto* buttons = new QDialogButtonBox(dialog.get());
        buttons->addButton("Drucken", QDialogButtonBox::AcceptRole);
        buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
        (new QVBoxLayout(dialog.get()))->addWidget(buttons);
        return dialog;
    }

    PrintDialogFactory* m_previous;
};

// Only compared by address, to check which preview the close command is set for.
PrintPreviewFrame* const kPreview = reinterpret_cast<PrintPreviewFrame*>(0x1000);

}  // namespace

TEST(PrintDialogInterfaces, AnAcceptedPrintFilterPrintsWhenThePreviewCloses) {
    maintest::application();
    ScriptedFactory factory;
    PrintFilterUIInterfaceImpl printFilter(kPreview);
    {
        ModalDialogDriver driver;
        // The button is chosen before the dialog opens, because the modal call does not return
        // until the dialog is closed.
        driver.press("Abbrechen");
        // The modes are recorded in call order, 2 and then 1, which is checked below.
        printFilter.executePrintFilterDlg(nullptr, 2);
        EXPECT_TRUE(driver.finished()) << driver.report();
        EXPECT_TRUE(factory.closeCommands.empty()) << "a cancelled filter leaves the close command";
    }
    ModalDialogDriver driver;
    driver.press("Drucken");
    printFilter.executePrintFilterDlg(nullptr, 1);
    EXPECT_TRUE(driver.finished()) << driver.report();
    ASSERT_EQ(factory.closeCommands.size(), 1u);
    EXPECT_EQ(factory.closeCommands[0].first, kPreview);
    EXPECT_EQ(factory.closeCommands[0].second, "FilePrint");
    EXPECT_EQ(factory.modes, (std::vector<PrintFilterMode>{2, 1}));
    // Both calls pass a null parent, and the test expects each dialog to be parented to the main
    // widget instead.
    EXPECT_EQ(factory.parents,
              (std::vector<QWidget*>{QApplicationAccess::getMainWidget(), QApplicationAccess::getMainWidget()}));
}

TEST(PrintDialogInterfaces, TheAdjustmentAnswersWhetherItWasConfirmed) {
    maintest::application();
    JustificationUIInterfaceImpl adjustment;
    // Before the scripted factory is installed, the call returns false.
    EXPECT_FALSE(adjustment.executeJustificationDlg(nullptr, "justier.ini")) << "no print system, nothing confirmed";

    ScriptedFactory factory;
    for (const char* button : {"Abbrechen", "Drucken"}) {
        ModalDialogDriver driver;
        driver.press(button);
        // Only the "Drucken" button counts as a confirmation.
        EXPECT_EQ(adjustment.executeJustificationDlg(nullptr, "justier.ini"), std::string(button) == "Drucken");
        EXPECT_TRUE(driver.finished()) << driver.report();
    }
    // The file name reaches the factory unchanged on both calls.
    EXPECT_EQ(factory.files, (std::vector<std::string>{"justier.ini", "justier.ini"}));
}
