// String built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// The result is cleared before any argument is scanned, so a call with no arguments at all also
// gives INVALID.
void DMInterpreter::f_expandString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strBox(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strCopy(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strCut(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strFillBlanks(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strInsert(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// The scan stops at the closing ")" without consuming it, so the caller still matches it as after
// any other call.
void DMInterpreter::f_strLength(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strLower(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strPos(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strReplace(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strUpper(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// A token after an argument that is neither "," nor ")" ends the scan there, and nothing after it
// is read as an argument.
void DMInterpreter::f_toXmlString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
