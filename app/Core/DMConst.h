/*
 * Holds only compile-time C strings and one char, with no state. The absolute paths start at the
 * root "/" and join their segments with the separator ".". A relative NDX appended to menuBase
 * names a menu entry, and the child names are looked up below whichever node the caller holds.
 */
#pragma once
// The data-model paths the main program shares. Texts that begin with "/"
// are absolute node paths; the others are child names used below a node.
// "ToolTip" (defTooltipPath) and "Tooltip" (menuTooltip) differ in case and
// name different children.

class cDMConst {
public:
    // No instances: members are read as cDMConst::name.
    cDMConst() = delete;

    static constexpr const char* separator = ".";
    static constexpr const char* dmRootPath = "/";
    static constexpr char rootChar = '/';
    // Read by cDMAccess through paths that are rebuilt after each schema load.
    static constexpr const char* dmNameOfManPath = "/.System.Program.Allgemein.PersonentextMann";
    static constexpr const char* dmNameOfWomanPath = "/.System.Program.Allgemein.PersonentextFrau";
    static constexpr const char* navShowSpousePath = "/.System.Program.Navigation.ShowSpouse";
    static constexpr const char* dmAddElsterParams = "/.System.Program.Elster.CommandLine";
    static constexpr const char* dmSteuerfallIdPath = "/.System.Program.SteuerfallID";
    static constexpr const char* defNotePath = "Notiz";
    static constexpr const char* dmPathConvertItemsOpen = "/.System.Program.ConvertGuide.ConvertItemsOpen";
    static constexpr const char* navNavFilterPath = "/.System.Program.Dialogs.Filter";
    static constexpr const char* navNavFilterActivePath = "AuswahlGeaendert";
    static constexpr const char* defPropertiesPath = "Properties";
    static constexpr const char* defTooltipPath = "ToolTip";
    static constexpr const char* defRowsPath = "Rows";
    static constexpr const char* defHeaderPath = "Header";
    static constexpr const char* defCaptionPath = "Caption";
    static constexpr const char* defCommentPath = "Comment";
    static constexpr const char* defSelectedPath = "Selected";
    static constexpr const char* defVisiblePath = "Visible";
    static constexpr const char* defReadOnlyPath = "ReadOnly";
    // Also spelled out in the message cDMAccess shows when this node cannot be read.
    static constexpr const char* dmOptionenVerweiseEnabled = "/.System.Program.AppModules.OptionenVerweiseEnabled";
    static constexpr const char* menuBase = "/.System.Program.Menu";
    // Lies below "Modus", not "Menu", and is a different node from navShowSpousePath.
    static constexpr const char* menuShowSpouse = "/.System.Program.Modus.ShowEhepartner";
    static constexpr const char* menuSubMenu = "SubMenu";
    // These are the children GetMenuDef reads below an entry; "Visible" here and defVisiblePath
    // are the same text.
    static constexpr const char* menuCaption = "Caption";
    static constexpr const char* menuHint = "Hint";
    static constexpr const char* menuTooltip = "Tooltip";
    static constexpr const char* menuEnabled = "Enabled";
    static constexpr const char* menuVisible = "Visible";
    static constexpr const char* dmiNavRecordNo = "recnum";
    static constexpr const char* dmiNavSex = "person";
};
