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

struct DialogColors {
    QColor background{255, 255, 255};
    QColor foreground;
    QColor top;
    QColor bottom;
};

DialogColors& dialogColors() {
    static DialogColors colors = [] {
        DialogColors initial;
        initial.foreground = JVXColors::getSysColor(QPalette::ButtonText);
        initial.top = JVXColors::getSysColor(QPalette::Button);
        initial.bottom = initial.top;
        return initial;
    }();
    return colors;
}

int mixChannel(int a, int weightA, int b, int weightB) {
    const long long mixed = (static_cast<long long>(weightA) * a + static_cast<long long>(weightB) * b) / 100 % 256;
    return static_cast<int>(mixed < 0 ? mixed + 256 : mixed);
}

void setRoleBrush(QWidget* widget, QPalette::ColorRole role, const QBrush& brush) {
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::All, role, brush);
    widget->setPalette(palette);
}

}  // namespace

const char* const JVXColors::sectColors = "ApplicationColors";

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

const QColor JVXColors::defSplitterTitleHigh(255, 234, 168);

// --- named colours -------------------------------------------------------------

QColor JVXColors::getColor(const std::string& name, const QColor& defaultColor) {
    return fromColorRef(ColorManager::theInstance()->getColor(name, toColorRef(defaultColor)));
}

QColor JVXColors::getColorFromIni(const std::string&, const std::string& name, const QColor& defaultColor) {
    return getColor(name, defaultColor);
}

QColor JVXColors::getDefaultBackgroundColor() { return getColor(DefaultBkg, QColor(255, 250, 235)); }
QColor JVXColors::getDefaultControlBackgroundColor() { return getColor(DefaultControlBkg, QColor(255, 250, 235)); }
QColor JVXColors::getButtonBackgroundColor() { return getColor(ButtonBkg, QColor(Qt::darkGray)); }
QColor JVXColors::getTarbitBackgroundColor() { return getColor(TarbitBkg, QColor(254, 238, 231)); }
QColor JVXColors::getThemenfilterBackgroundColor() { return getColor(ThemenfilterBkg, QColor(240, 240, 255)); }
QColor JVXColors::getAssistentenBackgroundColor() { return getColor(AssistBkg, QColor(240, 240, 255)); }
QColor JVXColors::getSplitterFrameColor() { return getColor(SplitterFrame, QColor(136, 127, 98)); }
QColor JVXColors::getSplitterTitleBackgroundColor() { return getColor(SplitterTitleHigh, defSplitterTitleHigh); }
QColor JVXColors::getSplitterTitleFontColor() { return getColor(TitleText, QColor(0, 0, 128)); }
QColor JVXColors::getDefaultSelectionColor() { return getColor(NavHighlightHigh, QColor(255, 234, 168)); }
QColor JVXColors::getDialogSelectionColor() { return getColor(DlgHighlightHigh, QColor(255, 234, 168)); }
QColor JVXColors::getMenuHighlightColor() { return getColor(MenuHighlight, QColor(103, 141, 178)); }
QColor JVXColors::getReadonlyTextColor() { return getColor(ReadonlyText, QColor(0, 0, 153)); }
QColor JVXColors::getReadonlyBackgroundColor() { return getColor(ReadonlyBackground, QColor(Qt::darkGray)); }
QColor JVXColors::getDisabledBackgroundColor() { return getColor(DisabledBackground, getReadonlyBackgroundColor()); }
QColor JVXColors::getDisabledTextColor() { return getColor(DisabledWindowText, QColor(128, 128, 128)); }
QColor JVXColors::getErrorBackgroundColor() { return getColor(ErrorBkg, QColor(255, 188, 181)); }
QColor JVXColors::getWarningBackgroundColor() { return getColor(WarningBkg, QColor(255, 238, 231)); }
QColor JVXColors::getTableBackgroundColor() { return getColor(TableBkg, QColor(170, 170, 170)); }
QColor JVXColors::getDefaultLinkColor() { return getColor(Link, QColor(0, 0, 153)); }
QColor JVXColors::getDefaultLinkVisitedColor() { return getColor(LinkVisited, QColor(153, 0, 153)); }
QColor JVXColors::getDatePickerBackgroundColor() { return getColor(DatePickerBkg, QColor(230, 230, 230)); }
QColor JVXColors::getDatePickerForegroundColor() { return getColor(DatePickerFg, QColor(0, 0, 0)); }
QColor JVXColors::getDatePickerWeekdaysBackgroundColor() { return getColor(DatePickerWeekdaysBkg, QColor(255, 255, 255)); }
QColor JVXColors::getDatePickerWeekendBackgroundColor() { return getColor(DatePickerWeekendBkg, QColor(252, 232, 224)); }
QColor JVXColors::getDatePickerSelectionColor() { return getColor(DatePickerSelection, QColor(255, 234, 168)); }
QColor JVXColors::getDatePickerOtherMonthBackgroundColor() {
    return getColor(DatePickerOtherMonthBkg, QColor(215, 215, 215));
}
QColor JVXColors::getDatePickerOtherMonthForegroundColor() {
    return getColor(DatePickerOtherMonthFg, QColor(255, 255, 255));
}
QColor JVXColors::getHelpViewerBackgroundColor() { return getColor(HelpViewerBkg, QColor(255, 250, 210)); }
QColor JVXColors::getHighlightNavTreeItem() { return getColor(HighlightNavTree, QColor(255, 250, 210)); }
QColor JVXColors::getHighlightDocListTreeItem() { return getColor(HighlightDocListTree, QColor(255, 250, 210)); }
QColor JVXColors::getSearchButtonLightBkgColor() { return getColor(SearchButtonLightBkg, QColor(144, 178, 223)); }
QColor JVXColors::getSearchButtonDarkBkgColor() { return getColor(SearchButtonDarkBkg, QColor(44, 111, 202)); }
QColor JVXColors::getInfoBoxTitleTop() { return getColor(InfoBoxTitleTop, QColor(227, 231, 236)); }
QColor JVXColors::getInfoBoxTitleBottom() { return getColor(InfoBoxTitleBottom, QColor(182, 186, 200)); }
QColor JVXColors::getInfoBoxItemTop() { return getColor(InfoBoxItemTop, QColor(238, 241, 242)); }
QColor JVXColors::getInfoBoxItemBottom() { return getColor(InfoBoxItemBottom, QColor(215, 218, 219)); }
QColor JVXColors::getInfoBoxItemContentTop() { return getColor(InfoBoxItemContentTop, QColor(211, 211, 211)); }
QColor JVXColors::getInfoBoxItemContentMiddle() { return getColor(InfoBoxItemContentMiddle, QColor(255, 255, 255)); }
QColor JVXColors::getInfoBoxItemContentBottom() { return getColor(InfoBoxItemContentBottom, QColor(239, 242, 243)); }
QColor JVXColors::getInfoBoxItemSelectedTop() { return getColor(InfoBoxItemSelectedTop, QColor(255, 248, 159)); }
QColor JVXColors::getInfoBoxItemSelectedBottom() { return getColor(InfoBoxItemSelectedBottom, QColor(255, 237, 33)); }
QColor JVXColors::getInfoBoxBorderTop() { return getColor(InfoBoxBorderTop, QColor(119, 121, 121)); }

// --- fixed colours -------------------------------------------------------------

QColor JVXColors::getPostItColor() { return QColor(255, 255, 204); }
QColor JVXColors::getAlphaLightColor() { return QColor(255, 255, 255, 224); }
QColor JVXColors::getAlphaMidLightColor() { return QColor(255, 255, 255, 128); }
QColor JVXColors::getAlphaMidColor() { return QColor(0, 0, 0, 64); }
QColor JVXColors::getAlphaDarkColor() { return QColor(0, 0, 0, 128); }

// --- dialog colours ------------------------------------------------------------

QColor JVXColors::getDialogBackgroundColor() { return dialogColors().background; }
QColor JVXColors::getDialogForegroundColor() { return dialogColors().foreground; }
void JVXColors::setDialogBackgroundColor(const QColor& color) { dialogColors().background = color; }
void JVXColors::setDialogForegroundColor(const QColor& color) { dialogColors().foreground = color; }

void JVXColors::setDialogGradientColors(const QColor& top, const QColor& bottom) {
    DialogColors& colors = dialogColors();
    colors.top = top;
    colors.bottom = bottom;
    colors.background = mixColor(top, 50, bottom, 50);
}

QBrush JVXColors::getDialogBackgroundBrush() {
    const DialogColors& colors = dialogColors();
    QLinearGradient gradient(0, 0, 0, kDialogGradientHeight);
    gradient.setColorAt(0, colors.top);
    gradient.setColorAt(1, colors.bottom);
    QBrush brush(gradient);
    brush.setColor(colors.background);
    return brush;
}

// --- helpers -------------------------------------------------------------------

QColor JVXColors::mixColor(const QColor& a, int weightA, const QColor& b, int weightB) {
    return QColor(mixChannel(a.red(), weightA, b.red(), weightB), mixChannel(a.green(), weightA, b.green(), weightB),
                  mixChannel(a.blue(), weightA, b.blue(), weightB));
}

unsigned JVXColors::toColorRef(const QColor& color) {
    return ColorManager::rgb2colorRef(color.red(), color.green(), color.blue());
}

QColor JVXColors::fromColorRef(unsigned colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

std::string JVXColors::toHtmlColor(const QColor& color) { return ColorManager::colorRef2htmlColor(toColorRef(color)); }

QColor JVXColors::getSysColor(QPalette::ColorRole role) { return QApplication::palette().brush(role).color(); }

void JVXColors::setBackgroundBrush(QWidget* widget, const QBrush& brush) {
    if (widget) setRoleBrush(widget, widget->backgroundRole(), brush);
}

void JVXColors::setBackgroundColor(QWidget* widget, const QColor& color) { setBackgroundBrush(widget, QBrush(color)); }

void JVXColors::setForegroundColor(QWidget* widget, const QColor& color) {
    if (widget) setRoleBrush(widget, widget->foregroundRole(), QBrush(color));
}
