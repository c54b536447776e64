// The widgets without a value: search marks in captions, boxes, labels,
// lines, pictures and help texts, over real dialog controls bound to a case.

#include "DialogTestSupport.h"
#include "FieldTestDoubles.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/SearchParameter.h"
#include "app/DialogSystem/UI/UI_BoxControls.h"
#include "app/DialogSystem/UI/UI_ControlFactory.h"
#include "app/DialogSystem/UI/UI_HelpControl.h"
#include "app/DialogSystem/UI/UI_StaticBitmapControl.h"
#include "app/DialogSystem/UI/UI_StaticTextControl.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/MovieManager.h"
#include "app/QtExtensions/PixmapManager.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMovie>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using namespace dlgtest;

// The exact span the highlighter wraps around each hit. The tests compare label texts against it
// character for character, so any change to the markup must be made here too.
const QString kOpen = QStringLiteral("<span style=\"color:#ffffff;background-color:#000080\">");
const QString kClose = QStringLiteral("</span>");
QString marked(const QString& word) { return kOpen + word + kClose; }

// Runs a UTF-8 literal through w1252 and then Encoding::toQString, the same path the w1252
// captions and search terms take, so umlauts compare equal.
QString q(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

// Alignment codes sit in the style bits: horizontal from bit 13, vertical from bit 11, so
// horizontal(3) is 24576. The tests map horizontal 1, 2, 3 and 0 to right, left, centre and left,
// and vertical 1, 2 and 3 to bottom, top and centre.
constexpr std::uint32_t horizontal(int align) { return static_cast<std::uint32_t>(align) << 13; }
constexpr std::uint32_t vertical(int align) { return static_cast<std::uint32_t>(align) << 11; }

// Names each control after its type and tab, such as "ST1", so records with distinct tabs get
// distinct names.
C captioned(const std::string& type, std::uint16_t tab, const std::string& caption, std::uint32_t style = 0) {
    C record = control(type, tab, type + std::to_string(tab));
    record.caption = caption;
    record.style = style;
    return record;
}

// A label that counts what it is given.
class CountingText : public UI_StaticTextControl {
public:
    // Built with no parent widget. The counter counts every setText, including the calls made
    // while styling, so tests take a baseline after initStyle.
    CountingText(ADL_Control* control) : UI_StaticTextControl(control, nullptr, "UI_StaticTextControl") {}
    void setText(const QString& text) override {
        ++sets;
        UI_StaticTextControl::setText(text);
    }
    int sets = 0;
};

// A help text that records the search it is asked to mark.
class RecordingHelp : public UI_HelpControl {
public:
    RecordingHelp(ADL_Control* control) : UI_HelpControl(control, nullptr, "UI_HelpControl") {}
    // Stores the search's pointer and marks nothing, so a test can check which parameter object
    // reached the help text.
    void highlightSearchParam(cRef<SearchParameter> search) override { marked.push_back(search.GetPtr()); }
    std::vector<const SearchParameter*> marked;
};

// Widgets over the children of a dialog bound to "/.Fall", in a window.
class Statics : public DialogTest {
protected:
    Statics() {
        testkit::SchemaBuilder schema = caseSchema();
        loadSchema(schema, "/.Fall");
        m_window.resize(600, 400);
    }
    // Drops the engine's search before the widgets are destroyed; clearing runs no reload, as one
    // test shows.
    ~Statics() override {
        m_engine.setHighlightSearchParameter(nullptr);
        m_widgets.clear();
    }

    void bindDialog(std::vector<C> children) {
        m_root = bind(std::move(children));
        ASSERT_NE(m_root, nullptr);
    }
    // Children keep the order of the records given to bindDialog.
    ADL_Control* child(std::size_t index) const { return m_root->children()[index]; }

    // The widget of a child as the dialog window makes it: the factory's,
    // or the box of the kind; styled and placed at scale 1:1.
    template <class Widget = UI_Control>
    Widget* widget(std::size_t index, UI_Control* made = nullptr) {
        ADL_Control* control = child(index);
        // Kinds the factory returns null for fall back to makeBox. A null from both fails the test
        // without stopping it, and the helper then returns null.
        if (!made) made = UI_ControlFactory::theInstance()->createControl(control, nullptr);
        if (!made) made = makeBox(control);
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        // Every widget is parented to the window, valued, styled and placed, in this order, before
        // it is shown; m_widgets holds it.
        made->getWidget()->setParent(&m_window);
        made->initValue();
        made->initStyle(4, 8);
        made->initGeometry(*control->getRect(), 4, 8);
        made->getWidget()->show();
        m_widgets.emplace_back(made);
        // The cast yields null when the made widget is of another class than the one asked for.
        return dynamic_cast<Widget*>(made);
    }

    static UI_Control* makeBox(ADL_Control* control) {
        // The type id holds the two-letter code with the first letter in the low byte, so "GR" is
        // rebuilt from the low byte 'G' and the high byte 'R'.
        const std::string code{static_cast<char>(control->getwTypeID() & 0xff),
                               static_cast<char>(control->getwTypeID() >> 8)};
        // Each of these five codes gets its box class; any other code gives null.
        if (code == "GR") return new UI_GroupControl(control, nullptr, "UI_GroupControl");
        if (code == "LG") return new UI_LayoutGroupControl(control, nullptr, "UI_LayoutGroupControl");
        if (code == "HL") return new UI_HLayoutControl(control, nullptr, "UI_HLayoutControl");
        if (code == "VL") return new UI_VLayoutControl(control, nullptr, "UI_VLayoutControl");
        if (code == "SF") return new UI_StaticFrameControl(control, nullptr, "UI_StaticFrameControl");
        return nullptr;
    }

    void search(std::vector<std::string> terms) {
        // Setting a search on the engine also runs the "ReloadDialog" command once, as a later
        // test counts.
        m_engine.setHighlightSearchParameter(cRef<SearchParameter>(new SearchParameter(std::move(terms))));
    }

    std::unique_ptr<ADL_DialogControl> m_root;
    QWidget m_window;
    std::vector<std::unique_ptr<UI_Control>> m_widgets;
};

// --- search marks --------------------------------------------------------------

TEST_F(Statics, MarksEveryOccurrenceInItsOwnCase) {
    // Matching ignores case, but each hit keeps the case of the caption. "b" also hits the start
    // of "behandeln", and a lone "<" is left as plain text rather than taken for a tag.
    bindDialog({captioned("ST", 1, "\"Kinder und kinder spielen\""),
                captioned("ST", 2, w1252("\"Ärzte behandeln\"")), captioned("ST", 3, "\"a < b\"")});
    search({"kinder", w1252("ÄRZTE"), "b"});
    EXPECT_EQ(widget<QLabel>(0)->text(), marked("Kinder") + " und " + marked("kinder") + " spielen");
    EXPECT_EQ(widget<QLabel>(1)->text(), marked(q("Ärzte")) + " " + marked("b") + "ehandeln");
    EXPECT_EQ(widget<QLabel>(2)->text(), "a < " + marked("b")) << "a \"<\" without \">\" is text";
}

TEST_F(Statics, MarksOnlyOutsideTags) {
    UI_TextHighlighter highlighter(nullptr);
    // Searching already marked text again must skip the span's own style attribute, where "color"
    // also appears. In "<B>Wort</B>", "b" hits only the tag, so nothing changes, while in
    // "<B>Bau</B>" the B of the word is marked.
    const QString first = highlighter.insertMarkTags("Kinder color", "Kinder");
    EXPECT_EQ(highlighter.insertMarkTags(first, "color"), marked("Kinder") + " " + marked("color"))
        << "the span's own style is not searched";
    EXPECT_EQ(highlighter.insertMarkTags("<B>Wort</B>", "b"), "<B>Wort</B>");
    EXPECT_EQ(highlighter.insertMarkTags("<B>Bau</B>", "b"), "<B>" + marked("B") + "au</B>");
    EXPECT_EQ(highlighter.insertMarkTags("a < b", "b"), "a < " + marked("b"));
    EXPECT_EQ(highlighter.insertMarkTags("Wort", ""), "Wort") << "an empty term changes nothing";
    EXPECT_EQ(highlighter.replaceSearchTerm("Wort", "", "[", "]"), "Wort");
    // replaceSearchTerm puts the given start and end around each hit regardless of case: "abAB"
    // with "ab" gives "[ab][AB]".
    EXPECT_EQ(highlighter.replaceSearchTerm("abAB", "ab", "[", "]"), "[ab][AB]");
}

TEST_F(Statics, WithoutSearchNothingIsSetAndNoTermsSetThePlainText) {
    bindDialog({captioned("ST", 1, "\"Kinder\"")});
    // Made here rather than by the factory so its setText calls can be counted.
    auto* text = widget<CountingText>(0, new CountingText(child(0)));
    ASSERT_NE(text, nullptr);
    const int afterStyle = text->sets;
    text->getHighlighter()->highlightControlText(text, "Kinder");
    EXPECT_EQ(text->sets, afterStyle) << "no search: nothing set";
    // An empty term list still counts as a search: the plain caption is set once.
    search({});
    text->getHighlighter()->highlightControlText(text, "Kinder");
    EXPECT_EQ(text->sets, afterStyle + 1);
    EXPECT_EQ(text->text(), "Kinder");
    search({""});
    // The caption change redraws with the single empty term, which marks nothing.
    text->notifyCaptionChanged();
    EXPECT_EQ(text->text(), "Kinder") << "an empty term changes nothing";
}

TEST_F(Statics, ClearingTheSearchAndReloadingShowsPlainCaptions) {
    bindDialog({captioned("ST", 1, "\"Kinder\""), captioned("GR", 2, "\"Kinder\"", ADL_Control::STYLE_FRAME_VISIBLE)});
    search({"kind"});
    auto* text = widget<QLabel>(0);
    auto* group = widget<UI_GroupControl>(1);
    EXPECT_EQ(text->text(), marked("Kind") + "er");
    EXPECT_EQ(group->windowTitle(), marked("Kind") + "er");
    // Only after the search is cleared are the widgets styled again, which redraws their captions
    // without marks.
    m_engine.setHighlightSearchParameter(nullptr);
    for (auto& each : m_widgets) each->initStyle(4, 8);
    EXPECT_EQ(text->text(), "Kinder");
    EXPECT_EQ(group->windowTitle(), "Kinder");
    EXPECT_TRUE(!group->titleLabel() || group->titleLabel()->isHidden()) << "a plain title is the box's own";
}

TEST_F(Statics, EachKindShowsTheMarksItsWay) {
    // Indexes 0 to 4 are a framed group, a static frame, a horizontal layout, a spacer and a help
    // text.
    bindDialog({captioned("GR", 1, "\"Kinder\"", ADL_Control::STYLE_FRAME_VISIBLE), captioned("SF", 2, "\"Kinder\""),
                captioned("HL", 3, "\"Kinder\""), captioned("XS", 4, "\"Kinder\""), captioned("HV", 5, "")});
    search({"kinder"});
    for (std::size_t box : {0u, 1u}) {
        auto* made = widget<JVXGroupBox>(box);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->windowTitle(), marked("Kinder"));
        EXPECT_EQ(made->titleLabel()->text(), marked("Kinder")) << "the label shows the marks";
        EXPECT_EQ(made->title(), "Kinder") << "the box's own title has no tags";
    }
    for (std::size_t plain : {2u, 3u}) {
        auto* made = widget<UI_BoxControl>(plain);
        ASSERT_NE(made, nullptr);
        // Layouts and spacers still run the highlighter: its last document holds the plain
        // caption, though the title shows no marks.
        EXPECT_EQ(made->windowTitle(), "Kinder") << "layouts and spacers draw no marks";
        EXPECT_EQ(made->title(), "Kinder");
        ASSERT_NE(made->getHighlighter()->lastDocument(), nullptr);
        EXPECT_EQ(made->getHighlighter()->lastDocument()->toPlainText(), "Kinder");
    }
    auto* help = widget<RecordingHelp>(4, new RecordingHelp(child(4)));
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->marked.size(), 1u);
    // The help text gets the engine's own parameter object, not one of its terms.
    EXPECT_EQ(help->marked[0], m_engine.getHighlightSearchParameter().GetPtr()) << "the whole search";
}

TEST_F(Statics, SettingASearchDrawsTheDialogAgainClearingDoesNot) {
    // Registered under "ReloadDialog" so the runs the engine triggers can be counted; it is
    // removed at the end so later tests do not run it.
    auto* reload = new CountingCommand("ReloadDialog");
    ASSERT_TRUE(CommandRegistry::theInstance()->addCommand(reload));
    search({"Kinder"});
    EXPECT_EQ(reload->runs, 1);
    m_engine.setHighlightSearchParameter(nullptr);
    EXPECT_EQ(reload->runs, 1);
    EXPECT_EQ(m_engine.getHighlightSearchParameter().GetPtr(), nullptr);
    CommandRegistry::theInstance()->removeCommand("ReloadDialog");
}

// --- boxes ----------------------------------------------------------------------

TEST_F(Statics, BoxesAreFlatUpToTwoUnitsBeforeScaling) {
    // Heights 2 and 3 lie on either side of the flat limit: a box of 2 units is flat, one of 3 is
    // framed. At the scales 16 and 32, the expected pixel height is four times the rect's, so 3
    // gives 12.
    C flat = captioned("SF", 1, "");
    flat.height = 2;
    C framed = captioned("SF", 2, "");
    framed.height = 3;
    bindDialog({flat, framed});
    for (std::size_t i : {0u, 1u}) {
        ADL_Control* control = child(i);
        // Made directly and only placed: initValue and initStyle are not run.
        auto* box = new UI_StaticFrameControl(control, nullptr, "UI_StaticFrameControl");
        m_widgets.emplace_back(box);
        box->initGeometry(*control->getRect(), 16, 32);
        EXPECT_EQ(box->isFlat(), i == 0) << i;
        EXPECT_EQ(box->height(), static_cast<int>(control->getRect()->height()) * 4);
    }
}

TEST_F(Statics, ABoldCaptionShowsBoldInTheLabelAndWithoutTagsInTheBox) {
    // For a bold caption, the label shows the rich text, while the box's own title drops the tags
    // and gets "iii" appended, so "Steuer" becomes "Steueriii". With only a start tag, as in
    // "<b>Wort", two i's are appended.
    bindDialog({captioned("SF", 1, "\"<B>Steuer</B>\"")});
    auto* box = widget<UI_StaticFrameControl>(0);
    EXPECT_EQ(box->titleLabel()->text(), "<B>Steuer</B>");
    EXPECT_EQ(box->titleLabel()->textFormat(), Qt::RichText);
    EXPECT_EQ(box->title(), "Steueriii") << "room for the bold label";
    EXPECT_EQ(JVXGroupBox::plainTitle("<b>Wort"), "Wortii") << "no end tag: the end counts";
}

TEST_F(Statics, AGroupWithoutFrameHasNoTitleAndLiesBelow) {
    // Groups without the visible-frame style, and layout groups, get no title and a background
    // other than the dialog's. The framed group and the vertical layout keep their captions, the
    // layout in the dialog colours.
    bindDialog({captioned("ST", 1, "\"Text\""), captioned("GR", 2, "\"Gruppe\""),
                captioned("LG", 3, "\"Gruppe\""), captioned("GR", 4, "\"Gruppe\"", ADL_Control::STYLE_FRAME_VISIBLE),
                captioned("VL", 5, "\"Spalte\"")});
    auto* label = widget<QLabel>(0);
    for (std::size_t group : {1u, 2u}) {
        auto* box = widget<UI_GroupControl>(group);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->title().isEmpty());
        // The label is made first, yet each box ends up before it among the window's children,
        // which in Qt means lower in the stacking order.
        EXPECT_LT(m_window.children().indexOf(box), m_window.children().indexOf(label)) << "lies below the label";
        EXPECT_NE(box->palette().color(box->backgroundRole()), JVXColors::getDialogBackgroundColor());
    }
    EXPECT_EQ(widget<UI_GroupControl>(3)->title(), "Gruppe");
    auto* layout = widget<UI_VLayoutControl>(4);
    EXPECT_EQ(layout->title(), "Spalte");
    EXPECT_EQ(layout->palette().color(layout->backgroundRole()), JVXColors::getDialogBackgroundColor());
    EXPECT_EQ(layout->palette().color(layout->foregroundRole()), JVXColors::getDialogForegroundColor());
}

TEST_F(Statics, BoxesIgnoreCaptionChangesWhileInvisibleAndHaveNothingToCommit) {
    // "~F" makes the frame invisible. Both boxes read their caption from the node Titel, which the
    // case schema starts at "Herr".
    C hidden = captioned("SF", 1, "[Titel]");
    hidden.visible = "~F";
    bindDialog({hidden, captioned("HS", 2, "[Titel]")});
    auto* frame = widget<UI_BoxControl>(0);
    auto* spacer = widget<UI_BoxControl>(1);
    EXPECT_EQ(frame->title(), "Herr");
    set("/.Fall.Titel", "Frau");
    frame->notifyCaptionChanged();
    spacer->notifyCaptionChanged();
    EXPECT_EQ(frame->title(), "Herr") << "invisible: unchanged";
    EXPECT_EQ(spacer->title(), "Frau");
    for (UI_BoxControl* box : {frame, spacer}) {
        // Boxes hold no value: a value notice leaves the title as it is, and committing reports
        // success.
        box->notifyValueChanged();
        EXPECT_TRUE(box->notifyCommitValue(false));
    }
    EXPECT_EQ(spacer->title(), "Frau");
}

// --- labels and lines -----------------------------------------------------------------

TEST_F(Statics, LabelsShowLineBreaksAndRichText) {
    set("/.Fall.Name", "Zeile 1\nZeile 2");
    // A line break in the node value is shown as <br>, and a tagged caption switches the label to
    // rich text.
    bindDialog({captioned("ST", 1, "[Name]"), captioned("ST", 2, "\"<B>fett</B>\"")});
    EXPECT_EQ(widget<QLabel>(0)->text(), "Zeile 1<br>Zeile 2");
    auto* bold = widget<QLabel>(1);
    EXPECT_EQ(bold->textFormat(), Qt::RichText);
    EXPECT_EQ(bold->text(), "<B>fett</B>");
}

TEST_F(Statics, LabelAlignmentFollowsTheControl) {
    bindDialog({captioned("ST", 1, "\"a\"", horizontal(1)), captioned("ST", 2, "\"a\"", horizontal(2)),
                captioned("ST", 3, "\"a\"", horizontal(3)), captioned("ST", 4, "\"a\"", horizontal(0))});
    const Qt::Alignment expected[] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignLeft};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* label = widget<QLabel>(i);
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, expected[i]) << i;
        EXPECT_TRUE(label->wordWrap());
    }
}

TEST_F(Statics, AHiddenLabelCatchesUpOnItsCaptionWhenShown) {
    bindDialog({captioned("ST", 1, "[Titel]")});
    auto* label = widget<UI_StaticTextControl>(0);
    // The node changes while the label is hidden; showing it through notifyVisibilityChanged
    // brings in the new caption.
    label->hide();
    set("/.Fall.Titel", "Frau");
    label->notifyVisibilityChanged();
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), "Frau");
}

TEST_F(Statics, ALineIsOnePlainHorizontalLineThroughTheMiddle) {
    // A wide flat control and a narrow tall one of 10 by 60 both become a horizontal line.
    C wide = captioned("SL", 1, "");
    wide.width = 200;
    wide.height = 2;
    C narrow = captioned("SL", 2, "");
    narrow.y = 10;
    narrow.width = 10;
    narrow.height = 60;
    bindDialog({wide, narrow});
    for (std::size_t i : {0u, 1u}) {
        auto* line = widget<QFrame>(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->frameShape(), QFrame::HLine);
        EXPECT_EQ(line->frameShadow(), QFrame::Plain);
        EXPECT_EQ(line->lineWidth(), 1);
        EXPECT_EQ(line->midLineWidth(), 0);
    }
    // Asking the helper again for child 1 makes a second widget for the same control, and that one
    // is grabbed.
    auto* narrowLine = widget<QFrame>(1);
    const QImage drawn = narrowLine->grab().toImage();
    // The middle row must differ from row 2, taken as background, and at least one row two pixels
    // away must equal the background, so the line is thin.
    const int middle = drawn.height() / 2;
    EXPECT_NE(drawn.pixel(drawn.width() / 2, middle), drawn.pixel(drawn.width() / 2, 2)) << "drawn in the middle";
    EXPECT_TRUE(drawn.pixel(drawn.width() / 2, middle - 2) == drawn.pixel(drawn.width() / 2, 2) ||
                drawn.pixel(drawn.width() / 2, middle + 2) == drawn.pixel(drawn.width() / 2, 2))
        << "one pixel wide";
}

// --- pictures ------------------------------------------------------------------------------

// The pictures and the animation "logo" of the demo installation.
class Pictures : public Statics {
protected:
    // The picture services are made over the program folder on first use;
    // the dialogs still come from the test's own folder.
    Pictures() {
        useProgramFolder();
        PixmapManager::theInstance();
        MovieManager::theInstance();
        cApplicationInfo::theInstance().setAppDir(m_app.path());
    }
    void SetUp() override {
        // A test of another suite in the same process may have made them
        // first, over its own folder: ctest runs each suite on its own.
        ASSERT_EQ(PixmapManager::theInstance()->getPictureFolder(), programFolder() + "media/")
            << "the picture services were made over another folder; run this suite on its own";
    }
    // Writes the display setting that turns animated pictures on (1) or off (0); the picture tests
    // set it before binding.
    void animate(int on) { ASSERT_TRUE(cConfiguration::theInstance()->Write("Anzeige", "AnimateStaticBitmaps", on)); }
    C picture(std::uint16_t tab, const char* name, std::uint32_t style = 0) {
        C record = control("SB", tab, "Bild" + std::to_string(tab));
        record.bitmap = name;
        record.style = style;
        return record;
    }
    // Plays the movie quickly to its end.
    static void playToEnd(QMovie* movie) {
        // QMovie takes speed as a percentage, so 2000 plays twenty times faster. The wait gives up
        // after three seconds.
        movie->setSpeed(2000);
        QSignalSpy finished(movie, &QMovie::finished);
        ASSERT_TRUE(finished.wait(3000));
    }
};

TEST_F(Pictures, WithoutAnimationsTheStillPictureShows) {
    animate(0);
    bindDialog({picture(1, "logo")});
    auto* shown = widget<UI_StaticBitmapControl>(0);
    EXPECT_EQ(shown->getShownMovie(), nullptr);
    EXPECT_FALSE(shown->pixmap(Qt::ReturnByValue).isNull());
}

TEST_F(Pictures, ALoopedAnimationRestartsAnUnloopedOneStopsOnItsLastFrame) {
    animate(1);
    bindDialog({picture(1, "logo", ADL_Control::STYLE_LOOPED), picture(2, "logo")});
    auto* looped = widget<UI_StaticBitmapControl>(0);
    ASSERT_NE(looped->getShownMovie(), nullptr);
    EXPECT_EQ(looped->movie(), looped->getShownMovie());
    playToEnd(looped->getShownMovie());
    EXPECT_EQ(looped->getShownMovie()->state(), QMovie::Running) << "started again";
    // The looped widget is destroyed before the unlooped one is made, since controls of one name
    // share the cached movie. For the same reason, that movie is stopped and started afresh below.
    m_widgets.clear();

    auto* once = widget<UI_StaticBitmapControl>(1);
    QMovie* movie = once->getShownMovie();
    ASSERT_NE(movie, nullptr);
    movie->stop();
    movie->start();
    playToEnd(movie);
    EXPECT_EQ(movie->state(), QMovie::NotRunning);
    EXPECT_EQ(movie->currentFrameNumber(), movie->frameCount() - 1);
    // The movie stays in the cache, so its normal speed is restored.
    movie->setSpeed(100);
}

TEST_F(Pictures, ControlsOfOneNameShareTheCachedMovie) {
    animate(1);
    // "logo" has an animation, "Val-Fehler" only a still picture and "gibtesnicht" neither.
    // m_boxes records no message request for the missing one.
    bindDialog({picture(1, "logo"), picture(2, "logo"), picture(3, "Val-Fehler"), picture(4, "gibtesnicht")});
    QMovie* shared = widget<UI_StaticBitmapControl>(0)->getShownMovie();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(widget<UI_StaticBitmapControl>(1)->getShownMovie(), shared);
    EXPECT_EQ(shared->frameCount(), 4);
    auto* stillOnly = widget<UI_StaticBitmapControl>(2);
    EXPECT_EQ(stillOnly->getShownMovie(), nullptr) << "no animation of the name: the picture";
    EXPECT_FALSE(stillOnly->pixmap(Qt::ReturnByValue).isNull());
    auto* unknown = widget<UI_StaticBitmapControl>(3);
    EXPECT_EQ(unknown->getShownMovie(), nullptr);
    EXPECT_TRUE(unknown->pixmap(Qt::ReturnByValue).isNull()) << "empty, no message";
    EXPECT_TRUE(m_boxes.requests().empty());
}

TEST_F(Pictures, AlignmentCombinesBothDirections) {
    animate(0);
    // Horizontal 3 with vertical 3 centres both ways, 1 with 2 gives right and top, and 2 with 1
    // gives left and bottom.
    bindDialog({picture(1, "logo", horizontal(3) | vertical(3)), picture(2, "logo", horizontal(1) | vertical(2)),
                picture(3, "logo", horizontal(2) | vertical(1))});
    EXPECT_EQ(widget<QLabel>(0)->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(widget<QLabel>(1)->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(widget<QLabel>(2)->alignment(), Qt::AlignLeft | Qt::AlignBottom);
}

TEST(MovieCache, OnlyNonEmptyAnimationsInsideTheFolder) {
    // A manager over a fresh folder returns null for an empty gif, a missing name, a name reaching
    // outside the folder through "../" and an empty name.
    testkit::TempDir folder;
    folder.write("leer.gif", "");
    MovieManager movies(folder.path() + "/");
    EXPECT_EQ(movies.getMovie("leer"), nullptr);
    EXPECT_EQ(movies.getMovie("fehlt"), nullptr);
    EXPECT_EQ(movies.getMovie("../leer"), nullptr);
    EXPECT_EQ(movies.getMovie(""), nullptr);
}

// --- help texts --------------------------------------------------------------------------------

TEST_F(Statics, TheHelpTextIsAReadOnlyViewOfTheAssistContainer) {
    bindDialog({captioned("HV", 1, "")});
    auto* help = widget<UI_HelpControl>(0);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->objectName(), "UI_HelpControl");
    EXPECT_EQ(help->getContainerName(), "assist");
    EXPECT_TRUE(help->isReadOnly());
    const QFont configured = JVXFonts::theInstance()->getFont("HelpControl");
    EXPECT_EQ(help->font().family(), configured.family());
    EXPECT_EQ(help->font().pointSize(), configured.pointSize());
    EXPECT_EQ(help->whatsThis(), "ReadOnlyInfofeld");
    EXPECT_EQ(help->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(help->tabChangesFocus());
}

TEST_F(Statics, HelpHeightIsRoundedUpToEven) {
    // Heights are rounded up to an even number of pixels: 101 becomes 102, while 100 stays.
    C odd = captioned("HV", 1, "");
    odd.height = 101;
    C even = captioned("HV", 2, "");
    even.height = 100;
    bindDialog({odd, even});
    EXPECT_EQ(widget<QWidget>(0)->height(), 102);
    EXPECT_EQ(widget<QWidget>(1)->height(), 100);
}

TEST_F(Statics, HelpCopiesWithCtrlCAndTabLeaves) {
    bindDialog({captioned("HV", 1, ""), control("ET", 2, "Name", "Name")});
    auto* help = widget<UI_HelpControl>(0);
    QWidget* next = widget<QWidget>(1);
    // The tab order from the help text to the edit field decides where Tab goes, since the help
    // text changes focus on Tab.
    QWidget::setTabOrder(help, next);
    m_window.show();
    QApplication::setActiveWindow(&m_window);
    help->setContents("Hilfetext zum Kopieren");
    help->setFocus();
    // Events are processed so the focus is in place before selecting and sending keys.
    QApplication::processEvents();
    help->selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(help, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "Hilfetext zum Kopieren");
    QTest::keyClick(help, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(help->toPlainText(), "Hilfetext zum Kopieren") << "not edited";
}

TEST_F(Statics, HelpWrapsAndScrollsAsTheControlSays) {
    // The first help text has horizontal(1) plus 2 in the bits from 19, which the test shows as
    // word wrap with the vertical scroll bar always off. The second, with style 0, keeps the text
    // area's defaults.
    bindDialog({captioned("HV", 1, "", horizontal(1) | (2u << 19)), captioned("HV", 2, "")});
    auto* right = widget<UI_HelpControl>(0);
    auto* plain = widget<UI_HelpControl>(1);
    EXPECT_EQ(right->wordWrapMode(), QTextOption::WordWrap);
    EXPECT_EQ(plain->wordWrapMode(), QTextEdit().wordWrapMode()) << "the text area's default";
    EXPECT_EQ(right->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // 2000 characters and 50 line breaks would overflow the box, yet no scroll bar appears.
    right->setContents(std::string(2000, 'x') + std::string(50, '\n'));
    QApplication::processEvents();
    EXPECT_FALSE(right->verticalScrollBar()->isVisible());
    EXPECT_EQ(plain->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

TEST_F(Statics, EnteringSelectsAllAfterTheFocusChangeLeavingDeselects) {
    bindDialog({captioned("HV", 1, "")});
    auto* help = widget<UI_HelpControl>(0);
    help->setContents("Alles markiert");
    // selectCtrl selects nothing at once; the select-all takes effect only once the event loop
    // runs.
    help->selectCtrl();
    EXPECT_FALSE(help->textCursor().hasSelection()) << "not before the event loop ran";
    QApplication::processEvents();
    EXPECT_EQ(help->textCursor().selectedText(), "Alles markiert");
    help->deselectCtrl();
    EXPECT_FALSE(help->textCursor().hasSelection());
}

// --- the factory's rows ----------------------------------------------------------------------------

TEST_F(Statics, TheFactoryMakesTheStaticKinds) {
    struct Row {
        const char* code;
        const char* objectName;
    };
    // Both "ST" and "TS" give the static text, and the last three rows are the spacer kinds.
    const Row rows[] = {{"ST", "UI_StaticTextControl"}, {"TS", "UI_StaticTextControl"},
                        {"SL", "UI_StaticLineControl"}, {"SB", "UI_StaticBitmapControl"},
                        {"HV", "UI_HelpControl"},       {"XS", "UI_SpaceControl"},
                        {"HS", "UI_HSpaceControl"},     {"VS", "UI_VSpaceControl"}};
    std::vector<C> records;
    // Tabs run from 1 to 8 in table order, so child(i) is the record of rows[i].
    for (const Row& row : rows) records.push_back(captioned(row.code, static_cast<std::uint16_t>(records.size() + 1), ""));
    bindDialog(records);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].code);
        std::unique_ptr<UI_Control> made(UI_ControlFactory::theInstance()->createControl(child(i), nullptr));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getWidget()->objectName(), rows[i].objectName);
        EXPECT_STREQ(made->getName(), rows[i].objectName);
        // Making a widget also registers it as the control's UI interface.
        EXPECT_EQ(child(i)->getUIInterface(), made.get());
    }
}

}  // namespace
