// Numeric, rounding and bit built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// The four Rund built-ins give INVALID for any amount.
void DMInterpreter::f_Rund10PfAb(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund10PfAuf(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund5PfAb(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund5PfAuf(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// floorN and ceilN give INVALID whatever their arguments.
void DMInterpreter::f_floorN(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_ceilN(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Gives INVALID even for a number that is already positive.
void DMInterpreter::f_abs(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_between(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_ceil(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// No division is done here or in f_mod, so a zero divisor cannot fail; the result is INVALID
// either way.
void DMInterpreter::f_div(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_floor(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Bit tests and setBits give INVALID, not a truth value or a changed number.
void DMInterpreter::f_isBitSet(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// max and min give INVALID for any arguments, with no comparison made.
void DMInterpreter::f_max(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_min(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_mod(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// No power is computed, so large exponents cannot overflow here.
void DMInterpreter::f_pow(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// round and trunc give INVALID as well.
void DMInterpreter::f_round(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_setBits(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_trunc(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
