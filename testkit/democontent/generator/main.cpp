// Writes the demo tax content into the folder named by the first argument
// and, when a second one is given, the demo installation into that program
// folder.

#include "testkit/democontent/DemoCommandsHelp.h"
#include "testkit/democontent/DemoContent.h"
#include "testkit/democontent/DemoContentNames.h"
#include "testkit/democontent/DemoNavigation.h"
#include "testkit/democontent/installation/DemoInstallation.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "Aufruf: democontent <Zielordner> [<Programmordner>]\n";
        return 2;
    }
    std::string error;
    if (!democontent::writeDemoContent(argv[1], error) ||
        (argc == 3 && !democontent::writeDemoInstallation(argv[2], error))) {
        std::cerr << "democontent: " << error << "\n";
        return 1;
    }
    if (argc == 3 && !democontent::writeAlternativeNavigationTree(argv[2])) {
        std::cerr << "democontent: " << democontent::kAlternativeNavigationTreeFile << " nicht schreibbar in "
                  << argv[2] << "\n";
        return 1;
    }
    if (argc == 3 && !democontent::writeCommandsHelp(argv[2])) {
        std::cerr << "democontent: " << democontent::kCommandsHelpFile << " nicht schreibbar in " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
