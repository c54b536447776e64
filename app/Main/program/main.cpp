// taxapp: the main program.

#include "app/Main/ProgramStart.h"
#include "app/dialogs/CommonDialogs.h"

#ifdef JVX_TEST_HOOKS
#include "app/Main/program/TestHooks.h"
#endif

// Installs the standard dialogs first, so that test hooks can still replace them with scripted
// answers, then runs the program.
int main(int argc, char** argv) {
    CommonDialogs::install();
#ifdef JVX_TEST_HOOKS
    installTestHooks();
#endif
    return JVX_ProgramMain(argc, argv);
}
