#include "datamodel/values/DMException.h"

// Out of line so the class has one home for its virtual table.
DMException::~DMException() = default;
