// Conversion, formatting and selection built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// Every function here shares one body, so each call gives INVALID whatever its arguments; a built
// body takes over the passing over of arguments that the helper does now.
void DMInterpreter::f_ascii(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_c(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_case(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_char(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_double(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Gives INVALID whichever way the condition falls.
void DMInterpreter::f_if(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_int(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_string(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Like if, gives INVALID whatever value is switched on.
void DMInterpreter::f_switch(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_techString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_type(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_typeName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// A validity check that itself gives INVALID rather than a truth value.
void DMInterpreter::f_validVal(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
