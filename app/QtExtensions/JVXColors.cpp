/*
 * Supplies the program's colours: named colours that ColorManager looks up by a fixed key with a
 * built-in fallback, fixed translucent colours, and a dialog colour set held in one function-local
 * static. Each named getter passes a prebuilt NamedColor to getColor. getColor converts the
 * fallback to a colour reference, lets ColorManager choose, and converts the answer back to an
 * opaque QColor. The dialog set starts from the application palette on first use and is changed by
 * the setters. The widget helpers copy a widget's palette, set one role's brush for every colour
 * group and put the palette back.
 */
#include "app/QtExtensions/JVXColors.h"

#include "app/Core/ColorManager.h"

#include <QApplication>
#include <QBrush>
#include <QLinearGradient>
#include <QWidget>

namespace {

// Where the dialog background gradient ends, in the painted widget's
// coordinates; below it the bottom colour continues.
const qreal kDialogGradientHeight = 440;

// The dialog colours shared by every caller; background starts white and the others are filled
// from the palette on first use.
struct DialogColors {
    QColor background{255, 255, 255};
    QColor foreground;
    QColor top;
    QColor bottom;
};

// The lambda runs once, on the first call, and reads the application palette at that moment, so a
// palette set later does not reach these colours. Later calls return the same object, which the
// setters change in place.
DialogColors& dialogColors() {
    static DialogColors colors = [] {
        DialogColors initial;
        // Foreground takes the button text colour and both gradient ends take the button colour,
        // so dialogs start out matching the system's buttons.
        initial.foreground = JVXColors::getSysColor(QPalette::ButtonText);
        initial.top = JVXColors::getSysColor(QPalette::Button);
        // Bottom equals top, so the gradient starts out as one flat colour.
        initial.bottom = initial.top;
        return initial;
    }();
    return colors;
}

// Mixes one channel by percentage weights; for example, 200 at 50 and 100 at 50 gives (10000 +
// 5000) / 100 = 150.
int mixChannel(int a, int weightA, int b, int weightB) {
    // The products are taken in long long, so large weights stay within range. The % 256 keeps the
    // result in a byte, so weights totalling over 100 wrap: 255 at 100 and 255 at 100 gives 510 %
    // 256 = 254.
    const long long mixed = (static_cast<long long>(weightA) * a + static_cast<long long>(weightB) * b) / 100 % 256;
    // A negative weight can make the sum negative, and C++ % keeps the sign, so 256 is added to
    // bring the value into 0 to 255; -10 becomes 246.
    return static_cast<int>(mixed < 0 ? mixed + 256 : mixed);
}

void setRoleBrush(QWidget* widget, QPalette::ColorRole role, const QBrush& brush) {
    if (!widget) return;
    QPalette palette = widget->palette();
    // QPalette::All sets the brush for the active, inactive and disabled groups alike, so the
    // colour stays the same when the window loses focus or the widget is disabled.
    palette.setBrush(QPalette::All, role, brush);
    // widget->palette() returns a const reference, so the palette is copied, changed and set back;
    // all other roles keep their values.
    widget->setPalette(palette);
}

}  // namespace

const char* const JVXColors::sectColors = "ApplicationColors";

// Keys that the named getters below pass to ColorManager; each one is paired with a fallback in
// the NamedColor table further down.
const char* const JVXColors::DefaultBkg = "DefaultBkg";
const char* const JVXColors::DefaultControlBkg = "DefaultControlBkg";
const char* const JVXColors::ButtonBkg = "ControlButtonBkg";
const char* const JVXColors::TarbitBkg = "TarbitBkg";
const char* const JVXColors::ThemenfilterBkg = "ThemenfilterBkg";
const char* const JVXColors::AssistBkg = "AssistBkg";
const char* const JVXColors::SplitterFrame = "SplitterFrame";
const char* const JVXColors::SplitterTitleHigh = "SplitterTitleHigh";
const char* const JVXColors::TitleText = "FrameTitleText";
const char* const JVXColors::NavHighlightHigh = "NavHighlightHigh";
const char* const JVXColors::DlgHighlightHigh = "ControlHighlightBkgHigh";
const char* const JVXColors::MenuHighlight = "MenuAndButtonHighlight";
const char* const JVXColors::ReadonlyText = "ControlReadonlyText";
const char* const JVXColors::ReadonlyBackground = "ControlReadonlyBkg";
const char* const JVXColors::DisabledBackground = "ControlDisabledBkg";
const char* const JVXColors::DisabledWindowText = "DisabledText";
const char* const JVXColors::ErrorBkg = "ErrorBkg";
const char* const JVXColors::WarningBkg = "WarningBkg";
const char* const JVXColors::TableBkg = "TableBkg";
const char* const JVXColors::Link = "Link";
const char* const JVXColors::LinkVisited = "LinkVisited";
const char* const JVXColors::DatePickerBkg = "DatePickerBkg";
const char* const JVXColors::DatePickerFg = "DatePickerFg";
const char* const JVXColors::DatePickerWeekdaysBkg = "DatePickerWeekdaysBkg";
const char* const JVXColors::DatePickerWeekendBkg = "DatePickerWeekendBkg";
const char* const JVXColors::DatePickerSelection = "DatePickerSelection";
const char* const JVXColors::DatePickerOtherMonthBkg = "DatePickerOtherMonthBkg";
const char* const JVXColors::DatePickerOtherMonthFg = "DatePickerOtherMonthFg";
const char* const JVXColors::HelpViewerBkg = "HelpViewerBkg";
const char* const JVXColors::HighlightNavTree = "HighlightNavTree";
const char* const JVXColors::HighlightDocListTree = "HighlightDocListTree";
const char* const JVXColors::SearchButtonLightBkg = "SearchButtonLightBkg";
const char* const JVXColors::SearchButtonDarkBkg = "SearchButtonDarkBkg";
const char* const JVXColors::InfoBoxTitleTop = "InfoBoxTitleTop";
const char* const JVXColors::InfoBoxTitleBottom = "InfoBoxTitleBottom";
const char* const JVXColors::InfoBoxItemTop = "InfoBoxItemTop";
const char* const JVXColors::InfoBoxItemBottom = "InfoBoxItemBottom";
const char* const JVXColors::InfoBoxItemContentTop = "InfoBoxItemContentTop";
const char* const JVXColors::InfoBoxItemContentMiddle = "InfoBoxItemContentMiddle";
const char* const JVXColors::InfoBoxItemContentBottom = "InfoBoxItemContentBottom";
const char* const JVXColors::InfoBoxItemSelectedTop = "InfoBoxItemSelectedTop";
const char* const JVXColors::InfoBoxItemSelectedBottom = "InfoBoxItemSelectedBottom";
const char* const JVXColors::InfoBoxBorderTop = "InfoBoxBorderTop";

const char* const JVXColors::MainWindowTop = "MainWindowGradientTop";
const char* const JVXColors::MainWindowBottom = "MainWindowGradientBottom";
const char* const JVXColors::ToolbarTop = "ToolbarGradientTop";
const char* const JVXColors::ToolbarBottom = "ToolbarGradientBottom";
const char* const JVXColors::StatusbarTop = "StatusbarGradientTop";
const char* const JVXColors::StatusbarBottom = "StatusbarGradientBottom";
const char* const JVXColors::DialogbarTop = "DialogbarGradientTop";
const char* const JVXColors::DialogbarBottom = "DialogbarGradientBottom";
const char* const JVXColors::Window = "Background";
const char* const JVXColors::NormalWindowText = "NormalText";
const char* const JVXColors::NormalButtonText = "NormalToolbarText";
const char* const JVXColors::DisabledButtonText = "DisabledToolbarText";
const char* const JVXColors::MenuBackground = "MenuBackground";
const char* const JVXColors::Title = "FrameTitleTop";
const char* const JVXColors::TitleDark = "FrameTitleBottom";
const char* const JVXColors::PrueferBkg = "PrueferBkg";
const char* const JVXColors::PenHighlight = "PenHighlight";
const char* const JVXColors::Steuererstattung = "SteuererstattungFontColor";
const char* const JVXColors::Steuernachzahlung = "SteuernachzahlungFontColor";

// Defined before the NamedColor table, which copies it. Static objects in one file are initialised
// in order, so kSplitterTitleHigh gets this colour and not an empty one.
const QColor JVXColors::defSplitterTitleHigh(255, 234, 168);

namespace {

// The named getters' names and defaults, made once with the program's static
// data (the name constants above are constant-initialised), so a getter
// costs one lookup and no string.
struct NamedColor {
    std::string name;
    // Used when ColorManager has no colour for the name; only its red, green and blue count.
    QColor fallback;
};

const NamedColor kDefaultBkg{JVXColors::DefaultBkg, {255, 250, 235}};
const NamedColor kDefaultControlBkg{JVXColors::DefaultControlBkg, {255, 250, 235}};
const NamedColor kButtonBkg{JVXColors::ButtonBkg, QColor(Qt::darkGray)};
const NamedColor kTarbitBkg{JVXColors::TarbitBkg, {254, 238, 231}};
const NamedColor kThemenfilterBkg{JVXColors::ThemenfilterBkg, {240, 240, 255}};
const NamedColor kAssistBkg{JVXColors::AssistBkg, {240, 240, 255}};
const NamedColor kSplitterFrame{JVXColors::SplitterFrame, {136, 127, 98}};
const NamedColor kSplitterTitleHigh{JVXColors::SplitterTitleHigh, JVXColors::defSplitterTitleHigh};
const NamedColor kTitleText{JVXColors::TitleText, {0, 0, 128}};
// Several keys share a fallback, such as the navigation, dialog and date picker selections at
// (255, 234, 168), yet each can be set apart because the keys differ.
const NamedColor kNavHighlightHigh{JVXColors::NavHighlightHigh, {255, 234, 168}};
const NamedColor kDlgHighlightHigh{JVXColors::DlgHighlightHigh, {255, 234, 168}};
const NamedColor kMenuHighlight{JVXColors::MenuHighlight, {103, 141, 178}};
const NamedColor kReadonlyText{JVXColors::ReadonlyText, {0, 0, 153}};
const NamedColor kReadonlyBackground{JVXColors::ReadonlyBackground, QColor(Qt::darkGray)};
const NamedColor kDisabledWindowText{JVXColors::DisabledWindowText, {128, 128, 128}};
const NamedColor kErrorBkg{JVXColors::ErrorBkg, {255, 188, 181}};
const NamedColor kWarningBkg{JVXColors::WarningBkg, {255, 238, 231}};
const NamedColor kTableBkg{JVXColors::TableBkg, {170, 170, 170}};
const NamedColor kLink{JVXColors::Link, {0, 0, 153}};
const NamedColor kLinkVisited{JVXColors::LinkVisited, {153, 0, 153}};
const NamedColor kDatePickerBkg{JVXColors::DatePickerBkg, {230, 230, 230}};
const NamedColor kDatePickerFg{JVXColors::DatePickerFg, {0, 0, 0}};
const NamedColor kDatePickerWeekdaysBkg{JVXColors::DatePickerWeekdaysBkg, {255, 255, 255}};
const NamedColor kDatePickerWeekendBkg{JVXColors::DatePickerWeekendBkg, {252, 232, 224}};
const NamedColor kDatePickerSelection{JVXColors::DatePickerSelection, {255, 234, 168}};
const NamedColor kDatePickerOtherMonthBkg{JVXColors::DatePickerOtherMonthBkg, {215, 215, 215}};
const NamedColor kDatePickerOtherMonthFg{JVXColors::DatePickerOtherMonthFg, {255, 255, 255}};
const NamedColor kHelpViewerBkg{JVXColors::HelpViewerBkg, {255, 250, 210}};
const NamedColor kHighlightNavTree{JVXColors::HighlightNavTree, {255, 250, 210}};
const NamedColor kHighlightDocListTree{JVXColors::HighlightDocListTree, {255, 250, 210}};
const NamedColor kSearchButtonLightBkg{JVXColors::SearchButtonLightBkg, {144, 178, 223}};
const NamedColor kSearchButtonDarkBkg{JVXColors::SearchButtonDarkBkg, {44, 111, 202}};
const NamedColor kInfoBoxTitleTop{JVXColors::InfoBoxTitleTop, {227, 231, 236}};
const NamedColor kInfoBoxTitleBottom{JVXColors::InfoBoxTitleBottom, {182, 186, 200}};
const NamedColor kInfoBoxItemTop{JVXColors::InfoBoxItemTop, {238, 241, 242}};
const NamedColor kInfoBoxItemBottom{JVXColors::InfoBoxItemBottom, {215, 218, 219}};
const NamedColor kInfoBoxItemContentTop{JVXColors::InfoBoxItemContentTop, {211, 211, 211}};
const NamedColor kInfoBoxItemContentMiddle{JVXColors::InfoBoxItemContentMiddle, {255, 255, 255}};
const NamedColor kInfoBoxItemContentBottom{JVXColors::InfoBoxItemContentBottom, {239, 242, 243}};
const NamedColor kInfoBoxItemSelectedTop{JVXColors::InfoBoxItemSelectedTop, {255, 248, 159}};
const NamedColor kInfoBoxItemSelectedBottom{JVXColors::InfoBoxItemSelectedBottom, {255, 237, 33}};
const NamedColor kInfoBoxBorderTop{JVXColors::InfoBoxBorderTop, {119, 121, 121}};

// ColorManager is asked on every call and nothing is cached here, so each getter returns the
// current setting.
QColor named(const NamedColor& color) { return JVXColors::getColor(color.name, color.fallback); }

}  // namespace

// --- named colours -------------------------------------------------------------

QColor JVXColors::getColor(const std::string& name, const QColor& defaultColor) {
    // The fallback goes in as a colour reference and the answer comes back as one, so any alpha is
    // lost and the result is always opaque.
    return fromColorRef(ColorManager::theInstance()->getColor(name, toColorRef(defaultColor)));
}

QColor JVXColors::getColorFromIni(const std::string&, const std::string& name, const QColor& defaultColor) {
    return getColor(name, defaultColor);
}

QColor JVXColors::getDefaultBackgroundColor() { return named(kDefaultBkg); }
QColor JVXColors::getDefaultControlBackgroundColor() { return named(kDefaultControlBkg); }
QColor JVXColors::getButtonBackgroundColor() { return named(kButtonBkg); }
QColor JVXColors::getTarbitBackgroundColor() { return named(kTarbitBkg); }
QColor JVXColors::getThemenfilterBackgroundColor() { return named(kThemenfilterBkg); }
QColor JVXColors::getAssistentenBackgroundColor() { return named(kAssistBkg); }
QColor JVXColors::getSplitterFrameColor() { return named(kSplitterFrame); }
QColor JVXColors::getSplitterTitleBackgroundColor() { return named(kSplitterTitleHigh); }
QColor JVXColors::getSplitterTitleFontColor() { return named(kTitleText); }
// Selection colours for views and dialogs have separate keys, although their fallbacks are the
// same colour.
QColor JVXColors::getDefaultSelectionColor() { return named(kNavHighlightHigh); }
QColor JVXColors::getDialogSelectionColor() { return named(kDlgHighlightHigh); }
QColor JVXColors::getMenuHighlightColor() { return named(kMenuHighlight); }
QColor JVXColors::getReadonlyTextColor() { return named(kReadonlyText); }
QColor JVXColors::getReadonlyBackgroundColor() { return named(kReadonlyBackground); }
// The only named getter with a computed fallback: a missing key gives whatever the readonly
// background is, and that is dark grey by default.
QColor JVXColors::getDisabledBackgroundColor() {
    // Built on the first call from the constant, so the key string is made once.
    static const std::string name = DisabledBackground;
    return getColor(name, getReadonlyBackgroundColor());
}
QColor JVXColors::getDisabledTextColor() { return named(kDisabledWindowText); }
QColor JVXColors::getErrorBackgroundColor() { return named(kErrorBkg); }
QColor JVXColors::getWarningBackgroundColor() { return named(kWarningBkg); }
QColor JVXColors::getTableBackgroundColor() { return named(kTableBkg); }
QColor JVXColors::getDefaultLinkColor() { return named(kLink); }
QColor JVXColors::getDefaultLinkVisitedColor() { return named(kLinkVisited); }
QColor JVXColors::getDatePickerBackgroundColor() { return named(kDatePickerBkg); }
QColor JVXColors::getDatePickerForegroundColor() { return named(kDatePickerFg); }
QColor JVXColors::getDatePickerWeekdaysBackgroundColor() { return named(kDatePickerWeekdaysBkg); }
QColor JVXColors::getDatePickerWeekendBackgroundColor() { return named(kDatePickerWeekendBkg); }
QColor JVXColors::getDatePickerSelectionColor() { return named(kDatePickerSelection); }
QColor JVXColors::getDatePickerOtherMonthBackgroundColor() { return named(kDatePickerOtherMonthBkg); }
QColor JVXColors::getDatePickerOtherMonthForegroundColor() { return named(kDatePickerOtherMonthFg); }
QColor JVXColors::getHelpViewerBackgroundColor() { return named(kHelpViewerBkg); }
QColor JVXColors::getHighlightNavTreeItem() { return named(kHighlightNavTree); }
QColor JVXColors::getHighlightDocListTreeItem() { return named(kHighlightDocListTree); }
QColor JVXColors::getSearchButtonLightBkgColor() { return named(kSearchButtonLightBkg); }
QColor JVXColors::getSearchButtonDarkBkgColor() { return named(kSearchButtonDarkBkg); }
QColor JVXColors::getInfoBoxTitleTop() { return named(kInfoBoxTitleTop); }
QColor JVXColors::getInfoBoxTitleBottom() { return named(kInfoBoxTitleBottom); }
QColor JVXColors::getInfoBoxItemTop() { return named(kInfoBoxItemTop); }
QColor JVXColors::getInfoBoxItemBottom() { return named(kInfoBoxItemBottom); }
QColor JVXColors::getInfoBoxItemContentTop() { return named(kInfoBoxItemContentTop); }
QColor JVXColors::getInfoBoxItemContentMiddle() { return named(kInfoBoxItemContentMiddle); }
QColor JVXColors::getInfoBoxItemContentBottom() { return named(kInfoBoxItemContentBottom); }
QColor JVXColors::getInfoBoxItemSelectedTop() { return named(kInfoBoxItemSelectedTop); }
QColor JVXColors::getInfoBoxItemSelectedBottom() { return named(kInfoBoxItemSelectedBottom); }
QColor JVXColors::getInfoBoxBorderTop() { return named(kInfoBoxBorderTop); }

// --- fixed colours -------------------------------------------------------------

QColor JVXColors::getPostItColor() { return QColor(255, 255, 204); }
// Alpha 224 of 255 leaves white about 88% opaque; 128 makes it half opaque.
QColor JVXColors::getAlphaLightColor() { return QColor(255, 255, 255, 224); }
QColor JVXColors::getAlphaMidLightColor() { return QColor(255, 255, 255, 128); }
// Black at alpha 64 and at alpha 128 darkens what lies under it by about a quarter and by a half.
QColor JVXColors::getAlphaMidColor() { return QColor(0, 0, 0, 64); }
QColor JVXColors::getAlphaDarkColor() { return QColor(0, 0, 0, 128); }

// --- dialog colours ------------------------------------------------------------

QColor JVXColors::getDialogBackgroundColor() { return dialogColors().background; }
QColor JVXColors::getDialogForegroundColor() { return dialogColors().foreground; }
// Sets the background only. Top and bottom stay as they were, so the gradient brush still paints
// the old ends and only its plain colour changes.
void JVXColors::setDialogBackgroundColor(const QColor& color) { dialogColors().background = color; }
void JVXColors::setDialogForegroundColor(const QColor& color) { dialogColors().foreground = color; }

// Sets both gradient ends and derives the plain background from them.
void JVXColors::setDialogGradientColors(const QColor& top, const QColor& bottom) {
    DialogColors& colors = dialogColors();
    colors.top = top;
    colors.bottom = bottom;
    // For example, top (240, 240, 240) and bottom (200, 220, 180) give (220, 230, 210).
    colors.background = mixColor(top, 50, bottom, 50);
}

// Builds a new brush on each call from the current dialog colours, so later setter calls show in
// brushes made afterwards but not in brushes already handed out.
QBrush JVXColors::getDialogBackgroundBrush() {
    const DialogColors& colors = dialogColors();
    // x runs from 0 to 0, so the colour changes with y only, and every widget gets the same band
    // regardless of its width.
    QLinearGradient gradient(0, 0, 0, kDialogGradientHeight);
    gradient.setColorAt(0, colors.top);
    gradient.setColorAt(1, colors.bottom);
    QBrush brush(gradient);
    // The brush carries the mixed background as its colour besides the gradient, for code that
    // reads color() rather than painting with the gradient.
    brush.setColor(colors.background);
    return brush;
}

// --- helpers -------------------------------------------------------------------

QColor JVXColors::mixColor(const QColor& a, int weightA, const QColor& b, int weightB) {
    // Each channel is mixed on its own; alpha is not mixed, so the result is opaque.
    return QColor(mixChannel(a.red(), weightA, b.red(), weightB), mixChannel(a.green(), weightA, b.green(), weightB),
                  mixChannel(a.blue(), weightA, b.blue(), weightB));
}

// Only red, green and blue are passed, so an alpha channel is dropped here.
unsigned JVXColors::toColorRef(const QColor& color) {
    return ColorManager::rgb2colorRef(color.red(), color.green(), color.blue());
}

// Reads red from the lowest byte, green from the next and blue from the third, and ignores the
// bits above; for example, 0x00FF8000 gives (0, 128, 255).
QColor JVXColors::fromColorRef(unsigned colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

// Goes through a colour reference, so the HTML text carries no alpha.
std::string JVXColors::toHtmlColor(const QColor& color) { return ColorManager::colorRef2htmlColor(toColorRef(color)); }

// Takes the brush colour from the application palette's current colour group.
QColor JVXColors::getSysColor(QPalette::ColorRole role) { return QApplication::palette().brush(role).color(); }

// Uses whichever role the widget paints its background with, which may be Window, Base or another
// role set by setBackgroundRole.
void JVXColors::setBackgroundBrush(QWidget* widget, const QBrush& brush) {
    if (widget) setRoleBrush(widget, widget->backgroundRole(), brush);
}

void JVXColors::setBackgroundColor(QWidget* widget, const QColor& color) { setBackgroundBrush(widget, QBrush(color)); }

// Uses the widget's foreground role, so a widget whose text role is not WindowText still gets the
// colour on the role it draws with.
void JVXColors::setForegroundColor(QWidget* widget, const QColor& color) {
    if (widget) setRoleBrush(widget, widget->foregroundRole(), QBrush(color));
}
