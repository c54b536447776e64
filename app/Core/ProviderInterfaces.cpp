/*
 * Gives the three provider interfaces their out-of-line virtual destructors, defined once here.
 */
#include "app/Core/DialogInterface.h"
#include "app/Core/HelpInterface.h"
#include "app/Core/NavigationInterface.h"

NavigationInterface::~NavigationInterface() = default;
DialogInterface::~DialogInterface() = default;
HelpInterface::~HelpInterface() = default;
