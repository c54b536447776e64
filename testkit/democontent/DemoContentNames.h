#pragma once
// Where the demo tax content lies and what it holds, shared by the
// generator and by the programs and tests that run on the content.

namespace democontent {

// Below the build tree; relative to the folder of the built executables.
constexpr const char* kFolderFromBinaries = "../content/demo";

// The current year's schema and the adjust script every load runs. Script
// files are opened by their names in lower case, so they lie on disk so.
constexpr const char* kSchemaFile = "demo.ddb";
constexpr const char* kAdjustScript = "adjust.cnb";
constexpr unsigned kMajorVersion = 2026;
constexpr unsigned kMinorVersion = 1;

// A case of the current year: a married person with an income and two
// children.
constexpr const char* kCurrentYearCase = "Musterfall.stf";

// The previous year: its schema, a case written with it and the script
// that takes such a case over into the current year.
constexpr const char* kPreviousYearFolder = "Vorjahr";
constexpr const char* kPreviousSchemaFile = "Vorjahr/vorjahr.ddb";
constexpr const char* kPreviousYearCase = "Vorjahr/Vorjahresfall.stf";
constexpr const char* kTakeOverScript = "uebernahme2025.cnb";
constexpr unsigned kPreviousMajorVersion = 2025;
// The same take-over as the script the program runs for a full take-over
// ("ddf/Alles.cnb"), and the script run after an interactive one.
constexpr const char* kFullTakeOverScript = "alles.cnb";
constexpr const char* kPostImportScript = "postimportscript.cnb";
constexpr unsigned kPreviousMinorVersion = 1;

// A current year's case protected by a password, and the password that
// opens it (demo data, not a secret).
constexpr const char* kPasswordCase = "Passwortfall.stf";
constexpr const char* kPasswordCasePassword = "Demo-Passwort";

// A picture of a print form, below the print forms' folder "frw".
constexpr const char* kFormPicture = "frw/formularkopf.svg";

// The demo dialogs in the dialog index "adl/DIALOGS.NDX" of the program
// folder: their names (the files are the names in lower case with ".adb")
// and ids.
constexpr const char* kDialogFolder = "adl";
constexpr const char* kDialogAllgemeinName = "Allgemein";
constexpr unsigned kDialogAllgemein = 1001;
constexpr const char* kDialogArbeitName = "NichtSelbst";
constexpr unsigned kDialogArbeit = 1002;
constexpr const char* kDialogSonderausgabenName = "Sonderausgaben";
constexpr unsigned kDialogSonderausgaben = 1003;
// The data nodes the dialogs show (below the root): the navigation nodes
// of the dialogs select them.
constexpr const char* kDialogAllgemeinNode = "Allgemein";
constexpr const char* kDialogArbeitNode = "Arbeit";
constexpr const char* kDialogSonderausgabenNode = "Sonderausgaben";
// The small dialog of one child, opened by each record of the children's
// topic; its data lie in the child's row.
constexpr const char* kDialogKindName = "Kind";
constexpr unsigned kDialogKind = 1004;
// Where the button of the Sonderausgaben dialog jumps: the navigation path
// of the node that shows the dialog of the employment income.
constexpr const char* kDialogArbeitJump = "/.Arbeit";

// The navigation tree of the demo mode, below the content folder; its
// name in the mode settings has the installed files' "\" separator.
constexpr const char* kNavigationTreeFile = "tdl/demo.tdb";
constexpr const char* kInstalledNavigationTree = "ddf\\tdl\\demo.tdb";
// The mode's alternative tree, below the program folder.
constexpr const char* kAlternativeNavigationTreeFile = "tdl/sondernormal.tdb";
// The topic a case without a last position opens at.
constexpr const char* kStartTopicName = "tdlStart";

}  // namespace democontent
