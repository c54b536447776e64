#pragma once
// The partition of the action ids into blocks: every menu entry, toolbar
// button, popup entry and shortcut of the program has an id from one of
// them, and the main window's id handler and the structure registry find
// the command behind an id by its block. The size of a block is the
// distance to the next base; nothing enforces it (a main menu of more than
// 800 ids runs into the take-over menu's block).

#include "app/ApplicationControl/QActionParameter.h"

// First id of "MainAccelerators"; "DebugAccelerators" follows right behind.
constexpr QActionParameter CMBASE_ACCELERATORS{24000, 0};
// First id of "MainMenu".
constexpr QActionParameter CMBASE_MENU{25000, 0};
// First id of "UebernahmeMenu".
constexpr QActionParameter CMBASE_DATENUEBERNAHME_MENU{25800, 0};
// Reserved for the recently used files; the id limit the main window
// passes when it builds the menu structures.
constexpr QActionParameter CMBASE_MRU{25900, 0};
// First id of "MainToolbarStructure".
constexpr QActionParameter CMBASE_TOOLBAR{26000, 0};
// The popups of the toolbars.
constexpr QActionParameter CMBASE_TOOLBAR_POPUPS{26100, 0};
// The navigation popup of the dialog navigation bar, and the ids of the
// same moves in "DialogBarStructure".
constexpr QActionParameter POPUPID_VORNODE{26100, 0};
constexpr QActionParameter POPUPID_NEXT_NODE{26101, 0};
constexpr QActionParameter POPUPID_CHILD{26102, 0};
constexpr QActionParameter POPUPID_SIBLING_DOWN{26103, 0};
constexpr QActionParameter POPUPID_SIBLING_UP{26104, 0};
constexpr QActionParameter POPUPID_PARENT{26105, 0};
constexpr QActionParameter POPUPID_SEPARATOR{26106, 0};
// The main window runs "OptionsSymbolleiste" for it itself.
constexpr QActionParameter cIdDarstellung{26125, 0};
// The undo and redo popups.
constexpr QActionParameter POPUP_UNDO_BASE{26200, 0};
constexpr QActionParameter POPUP_REDO_BASE{26300, 0};
// The history popups: base + n stands for n steps.
constexpr QActionParameter CMBASE_TOOLBAR_HISTORY_FORW{26400, 0};
constexpr QActionParameter CMBASE_TOOLBAR_HISTORY_BACK{26450, 0};
// Base of "DialogBarStructure" (its first entry is base + 1).
constexpr QActionParameter CMBASE_DIALOGBAR{26600, 0};
// First id of "MainToolbar", the filing drop-down.
constexpr QActionParameter CMBASE_DMTOOLBAR{30000, 0};
