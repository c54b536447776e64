#pragma once
// The menus and keyboard shortcuts of the demo tax content.

#include "testkit/SchemaBuilder.h"

namespace democontent {

// "Menu" of "/.System.Program": the main menu with the German key names,
// the take-over menu, the main toolbar's filing drop-down and the (empty)
// debug menu. The file menu's take-over submenu holds the given entry.
testkit::SchemaNode menuRecord(const testkit::SchemaNode& takeOverEntry);
// "Accelerators" of "/.System.Program": the program-wide shortcuts.
testkit::SchemaNode acceleratorsRecord();

}  // namespace democontent
