// Writes the demo tax content into the folder named by the only argument.

#include "testkit/democontent/DemoContent.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Aufruf: democontent <Zielordner>\n";
        return 2;
    }
    std::string error;
    if (!democontent::writeDemoContent(argv[1], error)) {
        std::cerr << "democontent: " << error << "\n";
        return 1;
    }
    return 0;
}
