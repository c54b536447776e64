/*
 * Supplies the message text of the cycle exception thrown by cSentryCoordinator::Add.
 */
#include "app/Navigation/Sentry.h"

const char* xCycleExc::what() const { return "Zyklus gefunden."; }
