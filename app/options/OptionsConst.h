#pragma once
// The names of the program's settings, in one place: the sections and keys
// of the program ini (read and written through cConfiguration, section
// first, key second), the data-model paths the print options keep in the
// tax data, and the bits of the toolbar style. Every part of the program,
// the start center included, takes a setting's name from here instead of
// writing it out.
//
// The table does not tie keys to sections: a key belongs to the section its
// readers pair it with, as grouped below. Nor does it fix defaults: each
// reader passes its own (the option pages read "UpdateFrequency" with 1,
// the news ticker with 3). Texts are Windows-1252.

class OptionsConst {
public:
    OptionsConst() = delete;

    // --- "Start" ---------------------------------------------------------
    static constexpr const char* iniSecProgramStart = "Start";
    static constexpr const char* iniValStartbild = "StartPic";
    static constexpr const char* iniValLetztenFallLaden = "LoadLastFall";
    // Days between automatic version checks; 0 switches them off.
    static constexpr const char* iniValVersionCheckEvery = "VersionCheckEvery";
    static constexpr const char* iniValElsterThread = "ElsterThread";
    static constexpr const char* iniValValidationThread = "ValidationThread";
    static constexpr const char* iniValStartAssi = "ShowStartAssi";

    // --- "Anzeige" -------------------------------------------------------
    static constexpr const char* iniSecAnzeige = "Anzeige";
    static constexpr const char* iniValCloseFirstLevel = "AutoCloseFirstLevel";
    static constexpr const char* iniValEuroSymbol = "EuroSymbol";
    static constexpr const char* iniValEingabeKennzeichnen = "HighlightActiveInput";
    static constexpr const char* iniValEhepartnerFarbe = "NoSpouseDlgBkg";
    static constexpr const char* iniValAnimateStaticBitmaps = "AnimateStaticBitmaps";
    static constexpr const char* iniValVaromi = "ShowDulmarTipps";
    static constexpr const char* iniValUserTipps = "UserDulmarTipps";
    static constexpr const char* iniValThemenfilter = "Themenfilter";

    // --- "Navigation" ----------------------------------------------------
    static constexpr const char* iniSecNavigation = "Navigation";
    static constexpr const char* iniValNavFilter = "NavFilter";
    static constexpr const char* iniValHistoryMaxSize = "HistoryMaxSize";
    static constexpr const char* iniValNavMitDoppelklick = "NavigateOnDblClk";
    static constexpr const char* iniValNavNextButtonBehavior = "NextButtonBehavior";
    static constexpr const char* iniValNoNavTreeEmphasize = "NoNavTreeEmphasize";

    // --- "Files" ---------------------------------------------------------
    static constexpr const char* iniSecFiles = "Files";
    static constexpr const char* iniValLastWorkDir = "LastWorkDir";
    static constexpr const char* iniValWorkDirVorjahr = "WorkDirVorjahr";
    // 1 remembers the last folder.
    static constexpr const char* iniValSpeicherPfad = "SavePath";

    // --- "Compatibility" -------------------------------------------------
    static constexpr const char* iniSecCompatibility = "Compatibility";
    // 1: the file filters get "||" appended.
    static constexpr const char* iniValExternalFileDlg = "ExternalFileDlg";

    // --- "Security" ------------------------------------------------------
    static constexpr const char* iniSecSecurity = "Security";
    static constexpr const char* iniValRememberPwd = "RememberPwd";

    // --- "AutoSave" ------------------------------------------------------
    static constexpr const char* iniSecAutoSave = "AutoSave";
    static constexpr const char* iniValAutoSaveAktiv = "SaveOn";
    // Minutes; the option page keeps it as text, the shell reads a number.
    static constexpr const char* iniValAutoSaveIntervall = "SaveTime";

    // --- "DataImport" ----------------------------------------------------
    static constexpr const char* iniSecDataImport = "DataImport";
    // The convert script of a take-over that names none.
    static constexpr const char* iniValBaseImportScript = "BaseImportScript";

    // --- "ToolBar" -------------------------------------------------------
    static constexpr const char* iniSecToolbar = "ToolBar";
    // The toolbar bits below, combined.
    static constexpr const char* iniValToolbarStil = "Property";
    static constexpr const char* iniValToolbarVisible = "MainToolbarVisible";
    static constexpr const char* iniValSearchbarVisible = "SearchbarVisible";
    // Kept by a dockable toolbar window in a section named after itself.
    static constexpr const char* iniValToolbarPosition = "Harbor";

    // --- "Assist" --------------------------------------------------------
    static constexpr const char* iniSecAssis = "Assist";
    static constexpr const char* iniValAssisAktiv = "AssiOn";
    // The assistants the user switched off. A key of "Assist", never a
    // section, whatever its prefix says.
    static constexpr const char* iniSecDisabledAssis = "DisabledAssis";

    // --- "TipsTricks" ----------------------------------------------------
    static constexpr const char* iniSecTipps = "TipsTricks";
    static constexpr const char* iniValStartTipps = "ShowTip";

    // --- "Ticker" --------------------------------------------------------
    static constexpr const char* iniSecTicker = "Ticker";
    static constexpr const char* iniValAutomaticUpdate = "AutomaticUpdate";
    // 0 at every program start, 1 daily, 2 weekly, 3 monthly.
    static constexpr const char* iniValUpdateFrequency = "UpdateFrequency";
    // Date of the last news download, yyyy-MM-dd.
    static constexpr const char* iniValLastUpdate = "LastUpdate";
    static constexpr const char* iniValTickerAktiv = "TickerActive";
    static constexpr const char* iniValTickerLaufschrift = "TickerLaufschrift";
    static constexpr const char* iniValShowUnreadNewsOnly = "ShowUnreadNewsOnly";
    // Milliseconds per scrolling step.
    static constexpr const char* iniValTickerSpeed = "TickerSpeed";

    // --- "Help" ----------------------------------------------------------
    static constexpr const char* iniSecHilfe = "Help";
    static constexpr const char* iniValFontGroesse = "FontSize";
    static constexpr const char* iniValHilfeLinkTyp = "LexorLinkType";
    static constexpr const char* iniValShowZirkon = "ShowZirkon";

    // --- "Sounds" --------------------------------------------------------
    static constexpr const char* iniSecKlaenge = "Sounds";
    static constexpr const char* iniValSoundDir = "SoundDir";
    static constexpr const char* iniValKlaengeAktiv = "KlaengeAbspielen";
    static constexpr const char* iniValStartJingle = "StartJingle";
    // The sound events: each key's value names the event's sound file.
    static constexpr const char* iniValFehler = "Fehler";
    static constexpr const char* iniValWarnung = "Warnung";
    static constexpr const char* iniValInformation = "Information";
    static constexpr const char* iniValTipps_und_Tricks = "Tipps und Tricks";
    static constexpr const char* iniValAssistenten = "Assistenten";
    // "Steuerprüfer" in Windows-1252.
    static constexpr const char* iniValSteuerpruefer = "Steuerpr\xFC" "fer";

    // --- "ExterneProgramme" ----------------------------------------------
    static constexpr const char* iniSecExternalApplications = "ExterneProgramme";
    static constexpr const char* iniValEigenerRtfEditor = "UseSpecifiedRtf";
    static constexpr const char* iniValRtfEditorPath = "RtfEditorPath";
    static constexpr const char* iniValAutoOpenRTF = "AutoOpenRTF";
    static constexpr const char* iniValAutoOpenPDF = "AutoOpenPDF";

    // --- The start center --------------------------------------------------
    static constexpr const char* iniSecAppStarter = "AppStarter";
    static constexpr const char* iniValRestoreModus = "RestoreModus";
    static constexpr const char* iniValLastMode = "Modus";
    // What the start center does when it starts the main program;
    // "Minimize" when absent.
    static constexpr const char* iniValOnJVXStart = "OnJVXStart";
    static constexpr const char* iniSecAppStarterHelp = "AppStarter.HelpText";
    // Key "0" is the file used last.
    static constexpr const char* iniSecRecentFiles = "MRUFiles";
    static constexpr const char* iniSecSupport = "Support";
    static constexpr const char* iniValNetViewerURL = "NetViewerURL";

    // --- "FileExtensions", read from each mode's installed ini --------------
    static constexpr const char* iniSecFileExtensions = "FileExtensions";
    // A file pattern whose extension opens files in that mode.
    static constexpr const char* iniValOpen = "Open";

    // --- Print options kept in the tax data --------------------------------
    static constexpr const char* dmPathBriefkopfUmfang = "/.Optionen.Druck.AnlBriefKopf.Umfang";
    static constexpr const char* dmPathBriefkopfWiederholung = "/.Optionen.Druck.AnlBriefKopf.NurErsteSeite";
    static constexpr const char* dmPathBriefkopfDatum = "/.Druckdaten.BriefK.DruckeDatum";
    static constexpr const char* dmPathBriefkopfZeit = "/.Druckdaten.BriefK.DruckeZeit";
    static constexpr const char* dmPathBriefkopfDatei = "/.Druckdaten.BriefK.DruckeFile";
    static constexpr const char* dmPathFormularDatumStil = "/.Optionen.Druck.FormM1Datum.Art";
    static constexpr const char* dmPathFormularDatum = "/.Optionen.Druck.FormM1Datum.Manuell";

    // --- Toolbar style: the symbol kind in the low four bits, the title kind
    // above them.
    static constexpr int SymbolsAuto = 1;
    static constexpr int SymbolsBig = 2;
    static constexpr int SymbolsSmall = 4;
    static constexpr int SymbolsText = 8;
    static constexpr int TitlesBottom = 16;
    static constexpr int TitlesRight = 32;
    static constexpr int TitlesOff = 64;
    // A height in pixels, not a bit.
    static constexpr int ToolbarMinHeight = 32;
};
