// The dialog window: dialog units from the font and the zoom settings, the
// scroll view it hosts, the three creation passes and where widgets go,
// showing and hiding until the dialog is stable, the size of the dialog
// area, the tab order, the overlap check, the background trigger and the
// widgets of deleted records and of the dialog before.

#include "DialogTestSupport.h"

#include "app/Core/Configuration.h"
#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/DialogSystem/window/DialogClient.h"
#include "app/DialogSystem/window/DialogFontMetrics.h"
#include "app/DialogSystem/window/DialogWindow.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

using namespace dlgtest;

// Settings section of the zoom keys; the fixture's destructor resets them.
constexpr const char* kSection = "DialogEinstellungen";

// Fixed measures of the dialog font; it notes the point sizes asked for.
class FixedMetrics : public DialogFontMetrics {
public:
    // Gives the same width for any text and the same height, and records each point size it is
    // asked to measure; the record is mutable because width is const.
    FixedMetrics(int alphabetWidth, int height) : m_width(alphabetWidth), m_height(height) {}
    int width(const QFont& font, const QString&) const override {
        pointSizes.push_back(font.pointSize());
        return m_width;
    }
    int height(const QFont&) const override { return m_height; }
    mutable std::vector<int> pointSizes;

private:
    int m_width;
    int m_height;
};

// A plain box for the kinds whose widgets are not built here; it notes the
// controls it was made for, in order.
class BoxWidget : public QFrame, public UI_Control {
public:
    // Parented to the parent control's widget when there is one; the name it records shows the
    // order in which the window made its widgets.
    BoxWidget(ADL_Control* control, UI_Control* parent, std::vector<std::string>* made)
        : QFrame(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, "BoxWidget") {
        if (made) made->push_back(control->getName());
    }
    // Scales a copy of the dialog-unit rectangle by the unit sizes and uses it as the geometry.
    void initGeometry(const Rect& rect, int unitX, int unitY) override {
        Rect scaled = rect;
        scaled.scale(unitX, unitY);
        setGeometry(scaled.left(), scaled.top(), scaled.width(), scaled.height());
    }
    // Marks its control dirty again on every repaint, when asked to.
    void notifyGreyChanged() override {
        // The base runs first; a restless box then marks its control dirty again, so the dialog
        // never settles and the pass limit is reached.
        UI_Control::notifyGreyChanged();
        if (restless) getADLControl()->setGreyConditionDirty();
    }
    bool restless = false;
};

// Boxes for the kinds of the list while it lives, in the factory's table
// (false) or the window's own (true).
class ScopedBoxes {
public:
    // Swaps in a box maker for each kind, in the window's table or the factory's, and keeps the
    // maker it replaced.
    ScopedBoxes(std::vector<std::string> kinds, bool windowKinds, std::vector<std::string>* made = nullptr,
                bool restless = false)
        : m_windowKinds(windowKinds) {
        for (const std::string& kind : kinds) {
            const std::uint16_t code = ADL_Control::typeCode(kind[0], kind[1]);
            // The maker captures the list pointer and the flag by value, so it stays valid after
            // the constructor returns.
            UI_ControlFactory::Maker maker = [made, restless](ADL_Control* c, UI_Control* p) -> UI_Control* {
                auto* box = new BoxWidget(c, p, made);
                box->restless = restless;
                return box;
            };
            m_previous.emplace_back(code, replace(code, std::move(maker)));
        }
    }
    ~ScopedBoxes() {
        // Hands back each kept maker, so the factory is as before once the object goes out of
        // scope.
        for (auto& [code, maker] : m_previous) replace(code, std::move(maker));
    }

private:
    UI_ControlFactory::Maker replace(std::uint16_t code, UI_ControlFactory::Maker maker) {
        UI_ControlFactory& factory = *UI_ControlFactory::theInstance();
        return m_windowKinds ? factory.replaceWindowMaker(code, std::move(maker))
                             : factory.replaceMaker(code, std::move(maker));
    }
    bool m_windowKinds;
    std::vector<std::pair<std::uint16_t, UI_ControlFactory::Maker>> m_previous;
};

// Position and size are in dialog units, 40 by 8 by default.
C at(C record, std::uint16_t x, std::uint16_t y, std::uint16_t width = 40, std::uint16_t height = 8) {
    record.x = x;
    record.y = y;
    record.width = width;
    record.height = height;
    return record;
}

C holding(C record, std::vector<C> children) {
    record.children = std::move(children);
    return record;
}

// The tab order is a list of tab ids carried in the root's dialog properties.
C withTabOrder(C root, std::vector<std::uint16_t> order) {
    testkit::DialogPropertiesPart properties;
    properties.tabOrder = std::move(order);
    root.dialog = properties;
    return root;
}

class DialogWindowTest : public DialogTest {
protected:
    // The configuration is shared by all tests, so the zoom keys are set back to 0, 0, 100 and
    // 100.
    ~DialogWindowTest() override {
        m_engine.shutDownActiveDlg();
        cConfiguration& settings = *cConfiguration::theInstance();
        settings.Write(kSection, "ZoomFont", 0);
        settings.Write(kSection, "ZoomDialog", 0);
        settings.Write(kSection, "ZoomDialogX", 100);
        settings.Write(kSection, "ZoomDialogY", 100);
    }

    DialogWindow& window() {
        // Returns the same client widget on a second call, so window() can be called again and
        // again.
        m_engine.createClientWindow();
        return *m_engine.getDialogWindow();
    }
    // The widget of the control with the name; null for none.
    UI_Control* widgetOf(const std::string& name) {
        for (UI_Control* widget : window().getWidgets())
            if (widget->getADLControl() && widget->getADLControl()->getName() == name) return widget;
        return nullptr;
    }
    std::vector<std::string> widgetNames() {
        std::vector<std::string> names;
        // Names in the window's widget order.
        for (UI_Control* widget : window().getWidgets()) names.push_back(widget->getADLControl()->getName());
        return names;
    }
    ADL_Control* controlOf(const std::string& name) {
        std::vector<ADL_Control*> all;
        // Flattens the control tree of the loaded dialog and returns the first control with the
        // name.
        DialogSystem::createControlVector(&all, m_engine.getLoadedRoot());
        for (ADL_Control* control : all)
            if (control->getName() == name) return control;
        return nullptr;
    }
};

// --- dialog units ------------------------------------------------------------------

TEST_F(DialogWindowTest, DialogUnitsFollowTheFontAndTheZoomSettings) {
    struct Case {
        const char* what;
        int alphabetWidth, fontHeight;
        int zoomDialog, zoomX, zoomY;
        int cx, cy;
    };
    // An alphabet 26 * w wide gives cx = (w + 1) / 2 - 1.
    const Case cases[] = {
        {"a narrow font falls back to 7 by 16", 26 * 10, 20, 0, 100, 100, 7, 16},
        {"the fallback zoomed by a quarter", 26 * 10, 20, 1, 100, 100, 8, 20},
        {"6 by 17 zoomed apart in both directions", 26 * 13, 14, 0, 150, 50, 9, 8},
        {"the quarter zoom wins over the separate ones", 26 * 13, 14, 1, 150, 50, 7, 21},
    };
    cConfiguration& settings = *cConfiguration::theInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(settings.Write(kSection, "ZoomDialog", c.zoomDialog));
        ASSERT_TRUE(settings.Write(kSection, "ZoomDialogX", c.zoomX));
        ASSERT_TRUE(settings.Write(kSection, "ZoomDialogY", c.zoomY));
        FixedMetrics metrics(c.alphabetWidth, c.fontHeight);
        DialogWindow measured(&m_engine, &metrics);
        EXPECT_EQ(measured.unitX(), c.cx);
        EXPECT_EQ(measured.unitY(), c.cy);
    }
}

TEST_F(DialogWindowTest, ZoomFontMeasuresTwoPointsLarger) {
    FixedMetrics plain(26 * 13, 14);
    // Both windows ask the metrics for a width; the last point size asked is compared between
    // them.
    DialogWindow first(&m_engine, &plain);
    ASSERT_TRUE(cConfiguration::theInstance()->Write(kSection, "ZoomFont", 1));
    FixedMetrics zoomed(26 * 13, 14);
    DialogWindow second(&m_engine, &zoomed);
    ASSERT_FALSE(plain.pointSizes.empty());
    ASSERT_FALSE(zoomed.pointSizes.empty());
    EXPECT_EQ(zoomed.pointSizes.back(), plain.pointSizes.back() + 2);
}

// --- the scroll view ------------------------------------------------------------------

TEST_F(DialogWindowTest, TheClientWindowIsOneFramelessScrollViewAroundTheDialogClient) {
    QWidget* widget = m_engine.createClientWindow();
    auto* view = qobject_cast<JVXScrollView*>(widget);
    ASSERT_NE(view, nullptr);
    // The client window is created once and the same widget is returned on a second call.
    EXPECT_EQ(m_engine.createClientWindow(), widget) << "a second call gives the same widget";
    EXPECT_EQ(view->frameStyle(), 0);
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(view->verticalScrollBar()->pageStep(), 20);
    EXPECT_EQ(view->windowTitle(), QStringLiteral("DialogWindow"));
    auto* client = qobject_cast<DialogClient*>(view->widget());
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->objectName(), QStringLiteral("DialogWindow"));
    EXPECT_EQ(client, window().getContentWidget());
}

// --- building ----------------------------------------------------------------------------

TEST_F(DialogWindowTest, BoxesComeFirstThenFramesThenTheRestWithRadioItemsInsideTheirGroup) {
    std::vector<std::string> made;
    // The kinds of these boxes are made by the window; the radio kinds below are made by the
    // factory.
    const ScopedBoxes boxes({"GR", "LG", "HL", "VL", "SF"}, true, &made);
    const ScopedBoxes radios({"RG", "RI"}, false, &made);
    C radioGroup = at(control("RG", 5, "Wahl"), 10, 40, 80, 24);
    radioGroup.children = {at(control("RI", 6, "Ja"), 8, 8), at(control("RI", 7, "Nein"), 48, 8)};
    writeDialogs({{"Passes", dialog({control("ET", 1, "Vorn"),
                                     holding(control("GR", 2, "Gruppe"),
                                             {control("SF", 0, "Rahmen"), control("ET", 3, "Innen")}),
                                     control("PA", 0, "Tafel"), radioGroup,
                                     holding(control("LG", 0, "Block"), {control("ET", 4, "Unten")})})}});
    window();
    ASSERT_TRUE(show(1));

    // Group and layout boxes are made first, then frames, then the rest; the edit fields are not
    // boxes and so are not in this list.
    EXPECT_EQ(made, (std::vector<std::string>{"Gruppe", "Block", "Rahmen", "Wahl", "Ja", "Nein"}));
    // The window's list follows the same passes, with the remaining controls in tree order.
    EXPECT_EQ(widgetNames(),
              (std::vector<std::string>{"Gruppe", "Block", "Rahmen", "Vorn", "Innen", "Wahl", "Ja", "Nein", "Unten"}));
    EXPECT_EQ(controlOf("Tafel")->getUIInterface(), nullptr) << "a panel gets no widget";
    EXPECT_EQ(m_engine.getLoadedRoot()->getUIInterface(), nullptr);

    QWidget* group = widgetOf("Wahl")->getWidget();
    QWidget* item = widgetOf("Nein")->getWidget();
    EXPECT_EQ(item->parentWidget(), group);
    EXPECT_EQ(widgetOf("Innen")->getWidget()->parentWidget(), window().getContentWidget())
        << "the children of a group lie on the dialog";
    const int cx = window().unitX();
    const int cy = window().unitY();
    // x is in quarters and y in eighths of the units: with cx 7 the item's x 48 gives 84 pixels,
    // the group's x 10 gives 17.
    EXPECT_EQ(item->pos(), QPoint(48 * cx / 4, 8 * cy / 8)) << "placed relative to the group's widget";
    EXPECT_EQ(group->pos(), QPoint(10 * cx / 4, 40 * cy / 8));
}

TEST_F(DialogWindowTest, OriginsAddDistancesOutsideLayoutsAndEveryParentsPosition) {
    C inGroup = at(control("ET", 1, "A"), 4, 8);
    // The first distance is added to the top and the third to the left.
    inGroup.distance = testkit::DistancePart{2, 0, 3, 0};
    C inLayout = at(control("ET", 2, "B"), 0, 0);
    inLayout.distance = testkit::DistancePart{5, 0, 6, 0};
    C group = holding(at(control("GR", 0, "G"), 10, 20, 200, 80), {inGroup});
    C layout = holding(at(control("VL", 0, "V"), 100, 0, 60, 20), {inLayout});
    C outer = holding(at(control("GR", 0, "Aussen"), 1000, 500, 300, 300), {layout});
    const std::unique_ptr<ADL_DialogControl> root = load(dialog({group, outer}));
    ASSERT_NE(root, nullptr);
    ADL_Control* a = root->children()[0]->children()[0];
    ADL_Control* b = root->children()[1]->children()[0]->children()[0];

    const Rect originA = window().getControlOrigin(a);
    // A: 4 plus its left distance 3 plus the group's 10 gives 17; the top is 8 + 2 + 20 = 30.
    EXPECT_EQ(originA.left(), 4 + 3 + 10);
    EXPECT_EQ(originA.top(), 8 + 2 + 20);
    EXPECT_EQ(originA.width(), 40);
    EXPECT_EQ(originA.height(), 8);
    const Rect originB = window().getControlOrigin(b);
    EXPECT_EQ(originB.left(), 0 + 100 + 1000) << "a layout's child is placed without its distances";
    EXPECT_EQ(originB.top(), 0 + 0 + 500);
    // Within its group the distances and the group's position are left out.
    const Rect inItsGroup = window().getGroupControlOrigin(a);
    EXPECT_EQ(inItsGroup.left(), 4);
    EXPECT_EQ(inItsGroup.top(), 8);

    // The width is kept in 16 bits, so 70000 wraps to 4464.
    a->getRect()->setOrgXSize(70000);
    EXPECT_EQ(window().getControlOrigin(a).width(), 70000 - 65536) << "sizes are 16-bit values";
}

// --- showing ------------------------------------------------------------------------------

TEST_F(DialogWindowTest, AGroupWithoutVisibleFrameHidesItsBoxButNotItsChildren) {
    const ScopedBoxes boxes({"GR"}, true);
    C framed = holding(control("GR", 0, "Mit"), {control("ET", 1, "InMit")});
    // Only the group with this style shows its box.
    framed.style = ADL_Control::STYLE_FRAME_VISIBLE;
    C bare = holding(control("GR", 0, "Ohne"), {control("ET", 2, "InOhne")});
    writeDialogs({{"Gruppen", dialog({framed, bare})}});
    window();
    ASSERT_TRUE(show(1));

    EXPECT_FALSE(widgetOf("Mit")->getWidget()->isHidden());
    EXPECT_TRUE(widgetOf("Ohne")->getWidget()->isHidden());
    EXPECT_FALSE(widgetOf("InOhne")->getWidget()->isHidden());
    EXPECT_FALSE(widgetOf("InMit")->getWidget()->isHidden());
}

TEST_F(DialogWindowTest, AStableDialogNeedsOnePassAndRestlessControlsStopAfterTwenty) {
    writeDialogs({{"Ruhig", dialog({control("ET", 1, "Eins")})}, {"Unruhig", dialog({control("BA", 1, "Knopf")})}});
    window();
    ASSERT_TRUE(show(1));
    EXPECT_EQ(window().getLastRepaintPasses(), 1);

    // Created after the first dialog, so only the button of the second dialog becomes restless.
    const ScopedBoxes restless({"BA"}, false, nullptr, true);
    ASSERT_TRUE(show(2));
    // The restless box marks itself dirty after every repaint, so the passes stop at the limit.
    EXPECT_EQ(window().getLastRepaintPasses(), DialogWindow::kMaxRepaintPasses);
    EXPECT_FALSE(m_engine.getLoadedRoot()->isVisibleConditionDirty()) << "the root is clean afterwards";
    EXPECT_FALSE(widgetOf("Knopf")->getWidget()->isHidden()) << "shown as reached";
}

TEST_F(DialogWindowTest, TheDialogAreaReachesTheFarthestWidgetAndSizesTheTaxFrame) {
    QWidget taxFrame;
    taxFrame.setObjectName(QStringLiteral("TaxFrame"));
    auto* layout = new QVBoxLayout(&taxFrame);
    // The client window is placed inside the frame named "TaxFrame", whose width the window sets.
    layout->addWidget(m_engine.createClientWindow());
    writeDialogs({{"Weit", dialog({at(control("ET", 1, "Links"), 0, 0), at(control("ET", 2, "Rechts"), 200, 64)})}});
    ASSERT_TRUE(show(1));

    const QRect farthest = widgetOf("Rechts")->getWidget()->frameGeometry();
    const QWidget* content = window().getContentWidget();
    // The content reaches one pixel past the farthest widget's right and bottom edges.
    EXPECT_EQ(content->width(), farthest.right() + 1);
    EXPECT_EQ(content->height(), farthest.bottom() + 1);
    // The tax frame's width is fixed at the farthest edge plus the style's slider thickness plus
    // 11; with right edge 299 and thickness 16 that is 326.
    EXPECT_EQ(taxFrame.minimumWidth(), farthest.right() + taxFrame.style()->pixelMetric(QStyle::PM_SliderControlThickness) + 11);
    EXPECT_EQ(taxFrame.maximumWidth(), taxFrame.minimumWidth());
}

TEST_F(DialogWindowTest, TheTabTableChainsTheFirstWidgetOfEachIdAndSkipsIdsWithoutOne) {
    // Id 4 belongs to a panel, which gets no widget, and no control has id 9, so both are skipped:
    // the chain runs Drei, Eins, Zwei.
    writeDialogs({{"Tabs", withTabOrder(dialog({at(control("ET", 1, "Eins"), 0, 0), at(control("ET", 2, "Zwei"), 0, 16),
                                                at(control("ET", 2, "Doppelt"), 0, 32),
                                                at(control("ET", 3, "Drei"), 0, 48), control("PA", 4, "Tafel")}),
                                         {4, 9, 3, 1, 2})}});
    window();
    ASSERT_TRUE(show(1));

    EXPECT_EQ(window().getUIControlByTabID(2), widgetOf("Zwei")) << "the first widget of a tab id wins";
    EXPECT_EQ(window().getUIControlByTabID(4), nullptr);
    EXPECT_EQ(window().getFirstTabUIControl(), widgetOf("Drei"));
    EXPECT_EQ(widgetOf("Drei")->getWidget()->nextInFocusChain(), widgetOf("Eins")->getWidget());
    EXPECT_EQ(widgetOf("Eins")->getWidget()->nextInFocusChain(), widgetOf("Zwei")->getWidget());
    // Doppelt shares id 2 with Zwei but comes later, so it is left out of the focus chain.
    EXPECT_EQ(widgetOf("Doppelt")->getWidget()->focusPolicy(), Qt::NoFocus) << "out of the chain";
}

// --- the overlap check ------------------------------------------------------------------------

TEST_F(DialogWindowTest, OverlappingFieldsAreReportedOnceAndFramesNever) {
    const ScopedBoxes frames({"SF"}, true);
    // Eins at x 4 and Zwei at x 20 are each 40 wide and so overlap; Frei lies lower; the frame
    // contains both fields but is not checked.
    writeDialogs({{"Eng", dialog({at(control("SF", 0, "Rahmen"), 0, 0, 200, 80), at(control("ET", 1, "Eins"), 4, 8),
                                  at(control("ET", 2, "Zwei"), 20, 8), at(control("ET", 3, "Frei"), 4, 40)})}});
    window();
    ASSERT_TRUE(show(1));

    std::string report;
    EXPECT_FALSE(m_engine.checkControls(report));
    // The one pair is reported on a single line ending in a newline.
    EXPECT_EQ(report, w1252("Überschneidung von <Eins> (Tab-ID: 1) mit <Zwei> (Tab-ID: 2)\n"));

    // A dialog with one field inside the frame passes and leaves the report empty.
    writeDialogs({{"Weit", dialog({at(control("SF", 0, "Rahmen"), 0, 0, 200, 80), at(control("ET", 1, "Eins"), 4, 8)})}});
    ASSERT_TRUE(show(1));
    std::string none;
    EXPECT_TRUE(m_engine.checkControls(none));
    EXPECT_EQ(none, "");
}

// --- data that changes under the dialog ---------------------------------------------------------

TEST_F(DialogWindowTest, AChangedMaritalStatusAsksForANewBackground) {
    testkit::SchemaBuilder schema;
    schema.root().add(
        N::record("System", {N::record("Program", {N::record("SpouseInfo", {N::boolean("MannUndFrau")})})}));
    loadSchema(schema);
    window();
    // Cleared first, so a true flag afterwards comes from the changed status.
    m_engine.setUpdateBackground(false);

    set(DialogWindow::kMaritalStatusPath, true);
    EXPECT_TRUE(m_engine.getUpdateBackground());
}

TEST_F(DialogWindowTest, DeletingTheShownRecordLeavesARepaintableDialog) {
    testkit::SchemaBuilder schema = caseSchema();
    loadSchema(schema);
    auto* kinder = dynamic_cast<NodeTable*>(node("/.Fall.Kinder"));
    ASSERT_NE(kinder, nullptr);
    ASSERT_EQ(kinder->create(1), 1);
    clean();
    m_engine.setDialogNode(node("/.Fall.Kinder.1"));
    // Vorname is bound to the record's data; Frei has no data path and survives its deletion.
    writeDialogs({{"Kind", dialog({control("ET", 1, "Vorname", "Vorname"), at(control("ET", 2, "Frei"), 0, 16)})},
                  {"Danach", dialog({control("ET", 1, "Anders")})}});
    window();
    ASSERT_TRUE(show(1));
    const QPointer<QWidget> edit = widgetOf("Vorname")->getWidget();

    // Deleting the shown record removes the bound widget from the window's list at once.
    ASSERT_EQ(kinder->destroy(1, true), 1);
    EXPECT_EQ(widgetOf("Vorname"), nullptr) << "the window forgot the widget";
    m_engine.setDialogNode(node("/.Fall"));
    // Repainting with the node moved to the case must still work with one widget gone.
    m_engine.getLoadedRoot()->setVisibleConditionDirty();
    m_engine.updateDialogWindow(true, true);
    EXPECT_NE(widgetOf("Frei"), nullptr);

    ASSERT_TRUE(show(2)) << "the next dialog erases the old one";
    QApplication::processEvents();
    // Deferred deletes are run so the guarded pointer shows whether the old widget was really
    // destroyed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(widgetNames(), std::vector<std::string>{"Anders"});
}

TEST_F(DialogWindowTest, EveryNewDialogErasesTheWidgetsOfTheOneBefore) {
    // The first and third dialogs start with a panel, the second has no controls.
    writeDialogs({{"Tafel", dialog({control("PA", 0, "Tafel"), at(control("ET", 1, "Feld"), 0, 16)})},
                  {"Leer", dialog()},
                  {"Wieder", dialog({control("PA", 0, "Tafel"), control("ET", 1, "Neu")})}});
    window();
    ASSERT_TRUE(show(1));
    const QPointer<QWidget> field = widgetOf("Feld")->getWidget();

    ASSERT_TRUE(show(3)) << "a dialog that starts with a panel";
    EXPECT_TRUE(field.isNull());
    EXPECT_EQ(widgetNames(), std::vector<std::string>{"Neu"});
    const QPointer<QWidget> next = widgetOf("Neu")->getWidget();

    ASSERT_TRUE(show(2)) << "a dialog without controls";
    EXPECT_TRUE(next.isNull());
    EXPECT_TRUE(window().getWidgets().empty());
    // Nothing of the earlier dialogs stays under the content widget.
    EXPECT_TRUE(window().getContentWidget()->children().isEmpty());
}

}  // namespace
