// Node, variable, meta, file and environment built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// The node and environment queries here read nothing from the data model, the file system or the
// process; each call gives INVALID.
void DMInterpreter::f_default(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// The checks empty, exist, isDefault and valid give INVALID rather than true or false.
void DMInterpreter::f_empty(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_exist(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_expandPath(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_fileDate(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// No file is looked up, so existence, date and time give INVALID even for files that exist.
void DMInterpreter::f_fileExists(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_fileTime(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// The directory queries give INVALID, not a path.
void DMInterpreter::f_getApplicationDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getCommonDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// No environment variable or settings file is read here.
void DMInterpreter::f_getEnvironment(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getIniString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getMeta(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Reading a node's value gives INVALID; this body does not touch the node named in the arguments.
void DMInterpreter::f_getNodeValue(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getRunTimeInfo(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getSysInfo(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getUserDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getUserSettingsDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_isDefault(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// This body creates and reads no local variable.
void DMInterpreter::f_localVar(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeAbsPath(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_node(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// This body writes no meta data; a script's setMeta call has no effect here beyond its INVALID
// result.
void DMInterpreter::f_setMeta(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_substNull(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_valid(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_vqName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
