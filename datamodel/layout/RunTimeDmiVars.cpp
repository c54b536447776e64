/*
 * Keeps a count of live objects, raised by each construction and lowered by each destruction.
 */
#include "datamodel/layout/RunTimeDmiVars.h"

int RunTimeDmiVars::s_instances = 0;

RunTimeDmiVars::RunTimeDmiVars() { ++s_instances; }

RunTimeDmiVars::~RunTimeDmiVars() { --s_instances; }
