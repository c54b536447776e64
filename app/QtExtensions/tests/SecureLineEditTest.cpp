/*
 * Checks that copy and cut on a SecureLineEdit leave both the clipboard's earlier content and the
 * field's text untouched, and that the field marks its input as sensitive.
 */
#include "app/QtExtensions/SecureLineEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SecureLineEditTest, NothingOfTheTextLeavesByCopyOrCut) {
    SecureLineEdit field;
    field.setText("Geheim");
    field.selectAll();
    QApplication::clipboard()->setText("vorher");
    QTest::keySequence(&field, QKeySequence::Copy);
    QTest::keySequence(&field, QKeySequence::Cut);
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
    EXPECT_EQ(field.text(), "Geheim");
    EXPECT_TRUE(field.inputMethodHints() & Qt::ImhSensitiveData);
}

}  // namespace
