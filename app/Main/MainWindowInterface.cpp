/*
 * Gives the interface its virtual destructor, defaulted and defined out of line.
 */
#include "app/Main/MainWindowInterface.h"

MainWindowInterface::~MainWindowInterface() = default;
