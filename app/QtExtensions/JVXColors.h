#pragma once
// The program's colours by name. Every widget asks here: a name is a key of
// the section "ApplicationColors" of the colour definitions file that
// ColorManager reads, and every getter has a built-in default for a file
// that does not define its name. ColorManager keeps the first answer per
// name, so a name asked for again gets that answer whatever default it
// passes then.
//
// Beside the named colours: the current dialog colours the dialog engine
// sets, a few fixed colours (note paper, translucent shades), colour
// arithmetic and palette setters. Static members only; GUI thread only.

#include <QColor>
#include <QPalette>

#include <string>

class QBrush;
class QWidget;

class JVXColors {
public:
    JVXColors() = delete;

    // The section of the colour definitions file.
    static const char* const sectColors;

    // Names of the 43 named getters below.
    static const char* const DefaultBkg;
    static const char* const DefaultControlBkg;
    static const char* const ButtonBkg;
    static const char* const TarbitBkg;
    static const char* const ThemenfilterBkg;
    static const char* const AssistBkg;
    static const char* const SplitterFrame;
    static const char* const SplitterTitleHigh;
    static const char* const TitleText;
    static const char* const NavHighlightHigh;
    static const char* const DlgHighlightHigh;
    static const char* const MenuHighlight;
    static const char* const ReadonlyText;
    static const char* const ReadonlyBackground;
    static const char* const DisabledBackground;
    static const char* const DisabledWindowText;
    static const char* const ErrorBkg;
    static const char* const WarningBkg;
    static const char* const TableBkg;
    static const char* const Link;
    static const char* const LinkVisited;
    static const char* const DatePickerBkg;
    static const char* const DatePickerFg;
    static const char* const DatePickerWeekdaysBkg;
    static const char* const DatePickerWeekendBkg;
    static const char* const DatePickerSelection;
    static const char* const DatePickerOtherMonthBkg;
    static const char* const DatePickerOtherMonthFg;
    static const char* const HelpViewerBkg;
    static const char* const HighlightNavTree;
    static const char* const HighlightDocListTree;
    static const char* const SearchButtonLightBkg;
    static const char* const SearchButtonDarkBkg;
    static const char* const InfoBoxTitleTop;
    static const char* const InfoBoxTitleBottom;
    static const char* const InfoBoxItemTop;
    static const char* const InfoBoxItemBottom;
    static const char* const InfoBoxItemContentTop;
    static const char* const InfoBoxItemContentMiddle;
    static const char* const InfoBoxItemContentBottom;
    static const char* const InfoBoxItemSelectedTop;
    static const char* const InfoBoxItemSelectedBottom;
    static const char* const InfoBoxBorderTop;

    // Names that callers read through getColor with defaults of their own.
    static const char* const MainWindowTop;
    static const char* const MainWindowBottom;
    static const char* const ToolbarTop;
    static const char* const ToolbarBottom;
    static const char* const StatusbarTop;
    static const char* const StatusbarBottom;
    static const char* const DialogbarTop;
    static const char* const DialogbarBottom;
    static const char* const Window;
    static const char* const NormalWindowText;
    static const char* const NormalButtonText;
    static const char* const DisabledButtonText;
    static const char* const MenuBackground;
    static const char* const Title;
    static const char* const TitleDark;
    static const char* const PrueferBkg;
    static const char* const PenHighlight;
    static const char* const Steuererstattung;
    static const char* const Steuernachzahlung;

    static const QColor defSplitterTitleHigh;

    // The named colour, or the default made opaque when the file does not
    // define the name (colour references carry no alpha).
    static QColor getColor(const std::string& name, const QColor& defaultColor);
    // The same lookup; the first argument is not consulted.
    static QColor getColorFromIni(const std::string& unused, const std::string& name, const QColor& defaultColor);

    static QColor getDefaultBackgroundColor();
    static QColor getDefaultControlBackgroundColor();
    static QColor getButtonBackgroundColor();
    static QColor getTarbitBackgroundColor();
    static QColor getThemenfilterBackgroundColor();
    static QColor getAssistentenBackgroundColor();
    static QColor getSplitterFrameColor();
    static QColor getSplitterTitleBackgroundColor();
    static QColor getSplitterTitleFontColor();
    static QColor getDefaultSelectionColor();
    static QColor getDialogSelectionColor();
    static QColor getMenuHighlightColor();
    static QColor getReadonlyTextColor();
    static QColor getReadonlyBackgroundColor();
    // Defaults to whatever the read-only background resolves to.
    static QColor getDisabledBackgroundColor();
    static QColor getDisabledTextColor();
    static QColor getErrorBackgroundColor();
    static QColor getWarningBackgroundColor();
    static QColor getTableBackgroundColor();
    static QColor getDefaultLinkColor();
    static QColor getDefaultLinkVisitedColor();
    static QColor getDatePickerBackgroundColor();
    static QColor getDatePickerForegroundColor();
    static QColor getDatePickerWeekdaysBackgroundColor();
    static QColor getDatePickerWeekendBackgroundColor();
    static QColor getDatePickerSelectionColor();
    static QColor getDatePickerOtherMonthBackgroundColor();
    static QColor getDatePickerOtherMonthForegroundColor();
    static QColor getHelpViewerBackgroundColor();
    static QColor getHighlightNavTreeItem();
    static QColor getHighlightDocListTreeItem();
    static QColor getSearchButtonLightBkgColor();
    static QColor getSearchButtonDarkBkgColor();
    static QColor getInfoBoxTitleTop();
    static QColor getInfoBoxTitleBottom();
    static QColor getInfoBoxItemTop();
    static QColor getInfoBoxItemBottom();
    static QColor getInfoBoxItemContentTop();
    static QColor getInfoBoxItemContentMiddle();
    static QColor getInfoBoxItemContentBottom();
    static QColor getInfoBoxItemSelectedTop();
    static QColor getInfoBoxItemSelectedBottom();
    static QColor getInfoBoxBorderTop();

    // Fixed colours: note paper and four translucent shades.
    static QColor getPostItColor();
    static QColor getAlphaLightColor();
    static QColor getAlphaMidLightColor();
    static QColor getAlphaMidColor();
    static QColor getAlphaDarkColor();

    // The dialog colours. Foreground and gradient start as the application
    // palette's button text and button colours, read at the first use of
    // any dialog colour (the palette exists only once the application
    // does); the background starts white.
    static QColor getDialogBackgroundColor();
    static QColor getDialogForegroundColor();
    static void setDialogBackgroundColor(const QColor& color);
    static void setDialogForegroundColor(const QColor& color);
    // Sets top and bottom; the background becomes their midpoint.
    static void setDialogGradientColors(const QColor& top, const QColor& bottom);
    // A vertical gradient from top (y 0) to bottom (y 440, padded below),
    // whose colour is the dialog background.
    static QBrush getDialogBackgroundBrush();

    // Each channel (weightA * a + weightB * b) / 100, wrapped into 0-255;
    // opaque. Weights are percentages.
    static QColor mixColor(const QColor& a, int weightA, const QColor& b, int weightB);
    static unsigned toColorRef(const QColor& color);
    static QColor fromColorRef(unsigned colorRef);
    // "#RRGGBB".
    static std::string toHtmlColor(const QColor& color);
    // The application palette's colour of the role in the current group.
    static QColor getSysColor(QPalette::ColorRole role);

    // Change the widget's own palette for its background or foreground
    // role in every colour group; automatic filling stays as it is.
    static void setBackgroundBrush(QWidget* widget, const QBrush& brush);
    static void setBackgroundColor(QWidget* widget, const QColor& color);
    static void setForegroundColor(QWidget* widget, const QColor& color);
};
