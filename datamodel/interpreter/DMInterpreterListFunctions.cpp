// List and container built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// Sums and searches over a container give INVALID instead of a number or an index, even for an
// empty container.
void DMInterpreter::f_containerSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_firstEQIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// No list is built; the result is INVALID rather than an empty list.
void DMInterpreter::f_mkCBSList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetItem(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetItemIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetItemIndexList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Minimum and maximum give INVALID, not an item, for any list.
void DMInterpreter::f_listGetMaxItem(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetMinItem(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetSortedIndexList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Gives INVALID instead of zero for an empty list.
void DMInterpreter::f_listItemCount(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// The array constructors build no array, with or without a given size.
void DMInterpreter::f_makeArray(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeArraySize(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Like listItemCount, gives INVALID for any argument, not a size.
void DMInterpreter::f_size(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
