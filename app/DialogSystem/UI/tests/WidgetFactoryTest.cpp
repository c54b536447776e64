// The factory's table of type codes, the dialog scroll view, and the drag
// data that carries import items by id.

#include "DialogTestSupport.h"

#include "app/Core/ImportData.h"
#include "app/DialogSystem/UI/DragObjectPtr.h"
#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/DialogSystem/UI/UI_ColumnControl.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/UI/UI_EditNumControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace dlgtest;

class Factory : public DialogTest {
protected:
    // Makes the control model for a two-letter type code. Codes createControl does not know give
    // null, and a plain control on the test engine takes their place. The type id is set in both
    // cases so the factory sees the code asked for.
    std::unique_ptr<ADL_Control> made(const char* code) {
        std::unique_ptr<ADL_Control> control(ADL_Control::createControl(ADL_Control::typeCode(code[0], code[1]), nullptr));
        if (!control) control = std::make_unique<ADL_Control>(&m_engine);
        control->setTypeID(ADL_Control::typeCode(code[0], code[1]));
        return control;
    }
};

TEST_F(Factory, MakesTheWidgetOfEachCodeAndLinksIt) {
    // One type code, the object name its widget must have, and whether the widget is a number
    // field.
    struct Row {
        const char* code;
        const char* objectName;
        bool number;
    };
    const Row rows[] = {{"ET", "UI_EditLineControl", false},
                        {"TT", "UI_EditLineControl", false},
                        {"EN", "UI_TableEditNumControl", true},
                        {"TN", "UI_TableEditNumControl", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        std::unique_ptr<ADL_Control> control = made(row.code);
        // Creation links both ways: the model points at its widget and the widget points back at
        // the model.
        std::unique_ptr<UI_Control> widget(UI_ControlFactory::theInstance()->createControl(control.get(), nullptr));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(control->getUIInterface(), widget.get());
        EXPECT_EQ(widget->getADLControl(), control.get());
        ASSERT_NE(widget->getWidget(), nullptr);
        EXPECT_EQ(widget->getWidget()->objectName().toStdString(), row.objectName);
        // Only the number codes give a UI_EditNumControl, yet every row, numbers included, is also
        // a UI_EditLineControl.
        EXPECT_EQ(dynamic_cast<UI_EditNumControl*>(widget.get()) != nullptr, row.number);
        EXPECT_NE(dynamic_cast<UI_EditLineControl*>(widget.get()), nullptr);
    }
}

// ET and TT give widgets with the same object name (see the table above) but different getName
// results.
TEST_F(Factory, CreationNamesDecideCompletionLater) {
    std::unique_ptr<ADL_Control> text = made("ET");
    std::unique_ptr<ADL_Control> cell = made("TT");
    std::unique_ptr<UI_Control> plain(UI_ControlFactory::theInstance()->createControl(text.get(), nullptr));
    std::unique_ptr<UI_Control> inTable(UI_ControlFactory::theInstance()->createControl(cell.get(), nullptr));
    EXPECT_STREQ(plain->getName(), "UI_EditLineControl");
    EXPECT_STREQ(inTable->getName(), "UI_TableEditLineControl");
}

TEST_F(Factory, AColumnHasNoWidget) {
    std::unique_ptr<ADL_Control> column = made("CL");
    std::unique_ptr<UI_Control> widget(UI_ControlFactory::theInstance()->createControl(column.get(), nullptr));
    ASSERT_NE(dynamic_cast<UI_ColumnControl*>(widget.get()), nullptr);
    EXPECT_EQ(widget->getWidget(), nullptr);
    EXPECT_EQ(column->getUIInterface(), widget.get());
    // With no widget there is nothing to style, so initStyle answers false.
    EXPECT_FALSE(widget->initStyle(1, 1)) << "nothing to style";
}

TEST_F(Factory, ContainersAndUnknownCodesGiveNothing) {
    // The container codes and the unknown ZZ give no widget and leave the model unlinked; a null
    // model gives null as well.
    for (const char* code : {"GR", "TA", "DG", "PA", "ZZ"}) {
        SCOPED_TRACE(code);
        std::unique_ptr<ADL_Control> control = made(code);
        EXPECT_EQ(UI_ControlFactory::theInstance()->createControl(control.get(), nullptr), nullptr);
        EXPECT_EQ(control->getUIInterface(), nullptr);
    }
    EXPECT_EQ(UI_ControlFactory::theInstance()->createControl(nullptr, nullptr), nullptr);
}

TEST(ScrollView, ReportsEachStepAfterTheMove) {
    JVXScrollView view;
    // The 1000-pixel label in a 100-pixel view gives the vertical bar room to move.
    view.resize(200, 100);
    auto* content = new QLabel;
    content->setFixedSize(150, 1000);
    view.setWidget(content);
    view.verticalScrollBar()->setPageStep(20);
    view.show();
    QSignalSpy moves(&view, &JVXScrollView::contentsMoving);
    int positionAtSignal = 0;
    // Records the label's y at the moment the signal fires, to show the signal comes after the
    // move.
    QObject::connect(&view, &JVXScrollView::contentsMoving, [&] { positionAtSignal = content->y(); });
    view.verticalScrollBar()->setValue(30);
    ASSERT_EQ(moves.count(), 1);
    // Bar value 30 is reported as 0 and -30, the second matching the label's new y.
    EXPECT_EQ(moves.at(0).at(0).toInt(), 0);
    EXPECT_EQ(moves.at(0).at(1).toInt(), -30);
    EXPECT_EQ(positionAtSignal, -30) << "the contents had moved";
    // A page step through the slider action is one more step and emits once more.
    view.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(moves.count(), 2);
}

TEST(ScrollView, ParkedFocusProxyComesBackOnShow) {
    JVXScrollView view;
    auto* content = new QLabel;
    view.setWidget(content);
    view.setFocusProxy(content);
    view.clearAndStoreFocusProxy();
    EXPECT_EQ(view.focusProxy(), nullptr);
    view.show();
    EXPECT_EQ(view.focusProxy(), content);
    // The restored proxy is not kept in store: after it is set to none, another show brings
    // nothing back.
    view.setFocusProxy(nullptr);
    view.show();
    EXPECT_EQ(view.focusProxy(), nullptr) << "nothing stored, nothing restored";
}

// The smallest ImportData: every value it gives is an invalid DataType.
class Item : public ImportData {
public:
    DataType getData(const std::string&) override { return DataType(); }
};

TEST(ImportDrag, FormatsAreFourLettersAndAZero) {
    // Each format is four Latin-1 letters and a NUL, five characters in all.
    EXPECT_EQ(ImportDataDrag::format(), QString::fromLatin1("DPMI\0", 5));
    EXPECT_EQ(ImportDataListDrag::format(), QString::fromLatin1("LPMI\0", 5));
}

TEST(ImportDrag, OnlyALiveDragFromInsideDecodes) {
    QObject source;
    Item item;
    auto* list = new QList<ImportData*>{&item};
    {
        ImportDataListDrag drag(list, true);
        // Decoding a live drag with a source object returns the very list pointer the drag was
        // built with.
        EXPECT_EQ(ImportDataListDrag::decode(&drag, &source), list);
        // Without a source object the drop counts as another program's and gives null.
        EXPECT_EQ(ImportDataListDrag::decode(&drag, nullptr), nullptr) << "another program's drop";
        EXPECT_EQ(ImportDataDrag::decode(&drag, &source), nullptr) << "another format";
        QMimeData copy;
        // The drag's bytes copied into fresh mime data stop decoding once the drag is released.
        copy.setData(ImportDataListDrag::format(), drag.data(ImportDataListDrag::format()));
        ImportDataListDrag::release(&drag);
        EXPECT_EQ(ImportDataListDrag::decode(&copy, &source), nullptr) << "released once";
    }
    QMimeData stale;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Bytes shaped as a streamed number that no live drag stands behind also decode to null.
    stream << QVariant(qlonglong(1));
    stale.setData(ImportDataListDrag::format(), bytes);
    EXPECT_EQ(ImportDataListDrag::decode(&stale, &source), nullptr) << "a number of no live drag";
}

}  // namespace
