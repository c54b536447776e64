/*
 * Defaulted construction and destruction of the abstract builder of action structures.
 */
#include "app/ApplicationControl/ActionObjectFactory.h"

ActionObjectFactory::ActionObjectFactory() = default;

ActionObjectFactory::~ActionObjectFactory() = default;
