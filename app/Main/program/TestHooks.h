#pragma once
// The hooks of a test build of taxapp, each switched on by an environment
// variable read once at start; without the variables the program runs as
// it would without hooks.
//
//   JVX_TEST_APPDIR        the application folder, in place of the
//                          executable's (an installation written by a test)
//   JVX_TEST_ANSWERS       button indices, comma-separated, that answer the
//                          message boxes in turn (0 for boxes beyond them);
//                          every box is written to standard error
//   JVX_TEST_AUTOCLOSE_MS  closes the main window the normal way that long
//                          after the event loop has started (0: at once),
//                          after writing "Hauptfenster: <title> (Modus
//                          <mode>)" to standard output
//   JVX_TEST_SCREENSHOT    before that (or, alone, at the loop's start)
//                          saves a picture of the main window to this PNG
//                          (on an X display the whole screen, with what
//                          the window manager draws around the window)
//   JVX_TEST_CRASH         a program fault: "start" (a null write while the
//                          process is prepared), "init" (a null write before
//                          the modules are built), "loop" (an integer
//                          division by zero in the running event loop)

void installTestHooks();
