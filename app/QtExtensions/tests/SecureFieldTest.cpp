// The password field: the text travels through "text" properties, and the
// keys that leave a field reach the dialog around it.

#include "app/QtExtensions/SecureLineEditViewContainer.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// A dialog with a line edit, the password field's owner, another line edit
// and the default button.
class SecureFieldTest : public ::testing::Test {
protected:
    // Widgets join the dialog's focus chain in the order they are created, which the tab test
    // relies on: before, owner with the container inside, after, ok.
    SecureFieldTest() {
        auto* layout = new QVBoxLayout(&dialog);
        before = new QLineEdit(&dialog);
        owner = new QWidget(&dialog);
        container = createNSSecureField(owner);
        after = new QLineEdit(&dialog);
        ok = new QPushButton("OK", &dialog);
        // The default button is what Return pressed in the password field must reach.
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        for (QWidget* widget : std::initializer_list<QWidget*>{before, owner, after, ok}) layout->addWidget(widget);
    }

    // Key focus needs an active window; without waiting for activation, the focus assertions would
    // race the window system.
    void showActive() {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QDialog dialog;
    QLineEdit* before;
    QWidget* owner;
    SecureLineEditViewContainer* container;
    QLineEdit* after;
    QPushButton* ok;
};

}  // namespace

TEST_F(SecureFieldTest, IsAHiddenPasswordFieldBehindTheOwnersFocus) {
    QLineEdit* field = container->field();
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(field->inputMethodHints() & Qt::ImhSensitiveData);
    EXPECT_EQ(field->parentWidget(), container);
    EXPECT_EQ(container->parentWidget(), owner);
    EXPECT_EQ(owner->focusProxy(), container);
    EXPECT_EQ(container->focusProxy(), field);
    EXPECT_EQ(container->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(container->sizeHint(), QSize(23, 23));
}

TEST_F(SecureFieldTest, TheTextTravelsThroughTextProperties) {
    QLineEdit* field = container->field();
    container->setProperty("text", QString("geheim"));
    EXPECT_EQ(field->text(), "geheim");
    EXPECT_FALSE(owner->property("text").isValid()) << "a text set from outside is not sent back";

    // Moves the cursor to the end without selecting, so the keys below append to the text set
    // above.
    field->end(false);
    QKeyEvent umlaut(QEvent::KeyPress, Qt::Key_Adiaeresis, Qt::NoModifier, QString::fromUtf8("ä"));
    QApplication::sendEvent(field, &umlaut);
    QTest::keyClicks(field, "1");
    // Each keyboard edit is copied into the owner's text property, so after the umlaut and the 1
    // it holds geheimä1, and after Backspace geheimä.
    EXPECT_EQ(owner->property("text").toString(), QString::fromUtf8("geheimä1"));
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(owner->property("text").toString(), QString::fromUtf8("geheimä"));

    // An empty string clears the field.
    container->setProperty("text", QString());
    EXPECT_TRUE(field->text().isEmpty());
}

TEST_F(SecureFieldTest, TabMovesOnAndReturnPressesTheDefaultButton) {
    showActive();
    owner->setFocus();
    ASSERT_TRUE(container->field()->hasFocus());

    // Tab from the field passes over the owner and container, whose focus leads to the field, and
    // lands on the next line edit.
    QTest::keyClick(container->field(), Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_TRUE(container->field()->hasFocus());
    // Backtab from the field leaves the owner and container pair entirely and lands on the line
    // edit before it.
    QTest::keyClick(container->field(), Qt::Key_Backtab);
    EXPECT_TRUE(before->hasFocus());

    owner->setFocus();
    // Return in the field reaches the dialog's default button, whose click calls accept and hides
    // the dialog.
    QTest::keyClick(container->field(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
