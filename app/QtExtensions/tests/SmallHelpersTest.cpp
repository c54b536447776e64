// Trimmed labels, the indenter, the bundle identifier, covering widgets,
// click signals, scoped cursors and the maximise button.

#include "app/QtExtensions/BlockUpdatesWidget.h"
#include "app/QtExtensions/ClickEmitter.h"
#include "app/QtExtensions/Cursor.h"
#include "app/QtExtensions/SharedHelpers.h"
#include "app/QtExtensions/TrimTextLabel.h"
#include "app/QtExtensions/WidgetIndenter.h"
#include "app/QtExtensions/WindowDecoration.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPixmap>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// --- TrimTextLabel ------------------------------------------------------------

namespace {

// Uses a shown label, so resizes trigger its trimming; widths are measured in the label's own
// font.
class TrimTextLabelTest : public testing::Test {
protected:
    void SetUp() override { label.show(); }
    // The bounding-rect width in the label's font, the unit from which every resize target here is
    // built.
    int widthOf(const QString& text) const { return QFontMetrics(label.font()).boundingRect(text).width(); }
    // The height is fixed at 20; only the width affects trimming.
    void resizeTo(int width) { label.resize(width, 20); }

    TrimTextLabel label{nullptr};
    const QString text = QStringLiteral("Kinderbetreuungskosten");
};

}  // namespace

// At two pixels wider than the bare text, text plus ellipsis does not fit, so the label cuts the
// text and appends three dots; the kept prefix must still fit the label.
TEST_F(TrimTextLabelTest, TheFullTextShowsOnlyWhenItAndTheEllipsisFit) {
    resizeTo(widthOf(text) + 2);
    label.setText(text);
    EXPECT_TRUE(label.text().endsWith("...")) << label.text().toStdString();
    EXPECT_TRUE(text.startsWith(label.text().chopped(3)));
    EXPECT_LE(widthOf(label.text()), label.width());
    EXPECT_EQ(label.fullText(), text);

    // Shrinking to half width must drop characters, and growing back to the same width must
    // restore exactly the earlier count, so the cut depends on the width and not on the resize
    // history.
    const int shownBefore = label.text().length();
    resizeTo(widthOf(text) / 2);
    EXPECT_LT(label.text().length(), shownBefore) << "narrower shows less";
    resizeTo(widthOf(text) + 2);
    EXPECT_EQ(label.text().length(), shownBefore) << "wider shows more";
    // Only at text width plus ellipsis width plus 2 does the whole text return.
    resizeTo(widthOf(text) + widthOf("...") + 2);
    EXPECT_EQ(label.text(), text) << "the full text once it and the ellipsis fit";
}

// Once the whole text is shown, it stays whole when the label shrinks to one pixel wider than the
// text, although the ellipsis would no longer fit beside it.
TEST_F(TrimTextLabelTest, AFullTextStaysUncutWhileItFitsTheShrinkingLabel) {
    resizeTo(widthOf(text) + widthOf("...") + 10);
    label.setText(text);
    resizeTo(widthOf(text) + 1);
    EXPECT_EQ(label.text(), text);
}

// Below the ellipsis width, and at a single pixel, the label keeps the string it last showed
// instead of trimming further, and a new text is not shown either.
TEST_F(TrimTextLabelTest, NarrowerThanTheEllipsisOrTinyKeepsWhatItShows) {
    resizeTo(widthOf(text) / 2);
    label.setText(text);
    const QString shown = label.text();
    resizeTo(widthOf("...") - 1);
    EXPECT_EQ(label.text(), shown);
    resizeTo(1);
    EXPECT_EQ(label.text(), shown);
    label.setText("Neu");
    EXPECT_EQ(label.text(), shown) << "too narrow for any text";
}

// --- WidgetIndenter -------------------------------------------------------------

TEST(WidgetIndenter, ShowsTheContentIndented) {
    // The indenter takes the content as its child and shifts it right by the indent, 24 pixels
    // here.
    auto* content = new QWidget;
    WidgetIndenter indenter(nullptr, content, 24);
    indenter.resize(200, 40);
    indenter.show();
    EXPECT_EQ(indenter.objectName(), "WidgetIndenter");
    EXPECT_EQ(content->parentWidget(), &indenter);
    EXPECT_EQ(content->x(), 24);
}

// --- SharedHelpers --------------------------------------------------------------

namespace {

class BundleIdTest : public testing::Test {
protected:
    // Known starting values, so the tests can tell whether the helper changed them.
    void SetUp() override {
        QCoreApplication::setOrganizationDomain("vorher.de");
        QCoreApplication::setApplicationName("taxapp");
    }
    // Clears the injected provider and restores the real domain and name; the members captured
    // them when the fixture was constructed, before SetUp changed them.
    void TearDown() override {
        SharedHelpers::setBundleIdProvider({});
        QCoreApplication::setOrganizationDomain(m_domain);
        QCoreApplication::setApplicationName(m_name);
    }
    // The result and what went to standard error.
    static std::pair<bool, std::string> apply(const std::string& bundleId, const char* name) {
        // An empty id installs no provider, which is how the case without a bundle id is tested.
        if (!bundleId.empty()) SharedHelpers::setBundleIdProvider([bundleId] { return bundleId; });
        // Standard error is captured around the call because the helper reports unsuitable ids
        // there.
        testing::internal::CaptureStderr();
        const bool result = SharedHelpers::SetOrganizationDomainAndApplicationName(name);
        return {result, testing::internal::GetCapturedStderr()};
    }

private:
    QString m_domain = QCoreApplication::organizationDomain();
    QString m_name = QCoreApplication::applicationName();
};

}  // namespace

// With three parts, the first two swap into the organisation domain and the third becomes the
// name: de.steuer.taxapp gives steuer.de and taxapp, and an empty middle part gives .de.
TEST_F(BundleIdTest, ThreePartsGiveDomainAndName) {
    const struct {
        const char* bundleId;
        const char* domain;
        const char* name;
    } cases[] = {{"de.steuer.taxapp", "steuer.de", "taxapp"}, {"de..taxapp", ".de", "taxapp"}};
    for (const auto& c : cases) {
        EXPECT_EQ(apply(c.bundleId, "JVX"), std::make_pair(true, std::string())) << c.bundleId;
        EXPECT_EQ(QCoreApplication::organizationDomain(), c.domain);
        EXPECT_EQ(QCoreApplication::applicationName(), c.name);
    }
}

// Two or four parts are refused: both settings keep their SetUp values, and one line naming the id
// and the given name goes to standard error.
TEST_F(BundleIdTest, OtherIdentifiersLeaveBothAndSaySo) {
    for (const char* bundleId : {"de.taxapp", "de.steuer.taxapp.hilfe"}) {
        EXPECT_EQ(apply(bundleId, "JVX"),
                  std::make_pair(false, "Ungeeignete BundleID " + std::string(bundleId) + " fuer JVX\n"));
        EXPECT_EQ(QCoreApplication::organizationDomain(), "vorher.de");
        EXPECT_EQ(QCoreApplication::applicationName(), "taxapp");
    }
    EXPECT_EQ(apply("a.{1}", "JVX").second, "Ungeeignete BundleID a.{1} fuer JVX\n") << "placeholders filled once";
    // A null name gives false and no message, even for a three-part id.
    EXPECT_EQ(apply("a.b.c", nullptr), std::make_pair(false, std::string()));
}

// Without an injected provider, this platform yields no bundle id; the message shows the
// unknownBundleID text, and the name set in SetUp survives.
TEST_F(BundleIdTest, ThisPlatformHasNoneAndKeepsTheName) {
    EXPECT_EQ(apply("", "JVX"), std::make_pair(false, std::string("Ungeeignete BundleID unknownBundleID fuer JVX\n")));
    EXPECT_EQ(QCoreApplication::applicationName(), "taxapp");
}

// --- BlockUpdatesWidget ---------------------------------------------------------

TEST(BlockUpdatesWidget, CoversItsParentAsLargeAsTheDesktop) {
    // The child fills the parent, so once the blocker is gone, hit testing finds the child again.
    QWidget parent;
    parent.resize(200, 100);
    QWidget child(&parent);
    child.setGeometry(0, 0, 200, 100);
    parent.show();
    {
        // Constructing the blocker shows it at the parent's origin, sized like the whole desktop,
        // and raises it above the child, so it covers the parent completely.
        BlockUpdatesWidget blocker(&parent);
        EXPECT_TRUE(blocker.isVisible());
        EXPECT_EQ(blocker.pos(), QPoint(0, 0));
        EXPECT_EQ(blocker.size(), QApplication::desktop()->size());
        EXPECT_EQ(parent.children().last(), &blocker) << "raised above its siblings";
        EXPECT_EQ(parent.childAt(50, 50), &blocker);
    }
    // Leaving the scope destroyed the blocker, so the child is hit again.
    EXPECT_EQ(parent.childAt(50, 50), &child);
}

// --- ClickEmitter -----------------------------------------------------------------

namespace {

class ClickEmitterTest : public testing::Test {
protected:
    // Records the signals of a new emitter on the target.
    std::vector<std::string>& watch(Qt::MouseButtons buttons) {
        // Replacing the emitter destroys the previous one along with its connections, but signals_
        // is shared, so later watch calls append to the same record.
        emitter = std::make_unique<ClickEmitter>(&target, buttons);
        QObject::connect(emitter.get(), &ClickEmitter::pressed, [this] { signals_.push_back("pressed"); });
        QObject::connect(emitter.get(), &ClickEmitter::released, [this] { signals_.push_back("released"); });
        QObject::connect(emitter.get(), &ClickEmitter::clicked, [this] { signals_.push_back("clicked"); });
        QObject::connect(emitter.get(), &ClickEmitter::doubleClicked, [this] { signals_.push_back("doubleClicked"); });
        return signals_;
    }
    void send(QObject* to, QEvent::Type type, Qt::MouseButton button) {
        // Press and double-click events carry the button in their buttons state, while a release
        // carries none, as a real release does.
        QMouseEvent event(type, QPointF(1, 1), QPointF(1, 1), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    void click(Qt::MouseButton button) {
        send(&target, QEvent::MouseButtonPress, button);
        send(&target, QEvent::MouseButtonRelease, button);
    }

    QWidget target;
    std::unique_ptr<ClickEmitter> emitter;
    std::vector<std::string> signals_;
};

using Signals = std::vector<std::string>;

}  // namespace

// A right click is ignored by a left-button emitter; a left press and release then give pressed,
// released, clicked in that order.
TEST_F(ClickEmitterTest, TheLeftButtonClicksAndDoubleClicks) {
    const Signals& seen = watch(Qt::LeftButton);
    click(Qt::RightButton);
    EXPECT_EQ(seen, Signals{});
    click(Qt::LeftButton);
    EXPECT_EQ(seen, (Signals{"pressed", "released", "clicked"}));

    // A double-click event gives doubleClicked instead of pressed, and its release gives released
    // but no second clicked.
    send(&target, QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(&target, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(seen, (Signals{"pressed", "released", "clicked", "doubleClicked", "released"}));
}

// With two buttons configured, a click with either single button does not match; with NoButton,
// the right button's click counts.
TEST_F(ClickEmitterTest, ButtonsCountAsAWholeAndNoneMeansAll) {
    const Signals& seen = watch(Qt::LeftButton | Qt::RightButton);
    click(Qt::LeftButton);
    click(Qt::RightButton);
    EXPECT_EQ(seen, Signals{});
    watch(Qt::NoButton);
    click(Qt::RightButton);
    EXPECT_EQ(seen, (Signals{"pressed", "released", "clicked"}));
}

TEST_F(ClickEmitterTest, AReleaseElsewhereIsNoClickAndDisabledIsSilent) {
    QWidget other;
    const Signals& seen = watch(Qt::LeftButton);
    // The emitter also filters the second widget, so it sees the release there; that release still
    // signals released, but there is no clicked because it happened off the target.
    other.installEventFilter(emitter.get());
    send(&target, QEvent::MouseButtonPress, Qt::LeftButton);
    send(&other, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_EQ(seen, (Signals{"pressed", "released"}));

    // Once disabled, the emitter signals nothing, so the two earlier entries stay the only ones.
    emitter->setEnabled(false);
    EXPECT_FALSE(emitter->enabled());
    click(Qt::LeftButton);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ClickEmitterTest, TheTargetStillGetsItsEvents) {
    struct Counter : QObject {
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonPress) ++presses;
            return false;
        }
        int presses = 0;
    } counter;
    watch(Qt::LeftButton);
    // Qt calls the filter installed last first, so the emitter sees the press before the counter,
    // and the counter still reaching 1 shows that the emitter let the event through.
    target.installEventFilter(&counter);
    target.installEventFilter(emitter.get());
    click(Qt::LeftButton);
    EXPECT_EQ(counter.presses, 1);
}

// --- Cursor -------------------------------------------------------------------------

TEST(Cursor, NestedCursorsOnAWidgetRestoreInOrder) {
    QWidget widget;
    widget.setCursor(Qt::IBeamCursor);
    {
        // Each Cursor sets its shape on construction and puts back the earlier one on destruction,
        // so nested scopes unwind to WaitCursor, then IBeamCursor.
        Cursor outer(&widget, Qt::WaitCursor);
        EXPECT_EQ(widget.cursor().shape(), Qt::WaitCursor);
        {
            QPixmap picture(16, 16);
            picture.fill(Qt::red);
            // The pixmap form gives a bitmap cursor whose hot spot is the given x and y, 3 and 4.
            Cursor inner(&widget, picture, 3, 4);
            EXPECT_EQ(widget.cursor().shape(), Qt::BitmapCursor);
            EXPECT_EQ(widget.cursor().hotSpot(), QPoint(3, 4));
        }
        EXPECT_EQ(widget.cursor().shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(widget.cursor().shape(), Qt::IBeamCursor);
}

TEST(Cursor, WithoutAWidgetItStacksOnTheOverrideCursors) {
    // An override that exists beforehand stays underneath: the two scoped cursors push onto and
    // pop off Qt's override stack, so ForbiddenCursor remains, and one restore empties the stack.
    QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    {
        Cursor outer(nullptr, Qt::WaitCursor);
        {
            Cursor inner(nullptr, Qt::CrossCursor);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
        }
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Cursor, AWidgetGoneMeanwhileGetsNothingBack) {
    auto* widget = new QWidget;
    Cursor cursor(widget, Qt::WaitCursor);
    // The test requires only that the Cursor's destruction completes after its widget is gone.
    delete widget;
}

// --- the maximise button -------------------------------------------------------------

TEST(HideMaximizeButton, TakesTheButtonOffAShownWindowOnce) {
    QWidget window;
    window.resize(120, 80);
    window.show();
    // The hint must be present to begin with, or clearing it would prove nothing.
    ASSERT_TRUE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
    const QRect geometry = window.geometry();

    // On the shown window, the maximise hint goes, CustomizeWindowHint is added while close and
    // minimise stay, the native window gets the same flags, and the window keeps its visibility
    // and geometry.
    hideMaximizeButton(&window);
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(window.windowHandle()->flags(), flags);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.geometry(), geometry);

    QWidget child(&window);
    // A child of the window changed above leaves the window's flags as they are, and a null
    // pointer is accepted.
    hideMaximizeButton(&child);
    EXPECT_EQ(window.windowFlags(), flags) << "the second call changes nothing";
    hideMaximizeButton(nullptr);

    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    // A frameless window does not get CustomizeWindowHint.
    hideMaximizeButton(&frameless);
    EXPECT_EQ(frameless.windowFlags() & Qt::CustomizeWindowHint, Qt::WindowFlags());
}
