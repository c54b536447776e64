// Table built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// Under switch this INVALID answer makes the next alternative be evaluated.
void DMInterpreter::f_count(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_createTableEntry(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_findNodes(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_numInTbl(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// As the condition of if, this INVALID answer makes if pass over both branches and give INVALID
// itself.
void DMInterpreter::f_tblCondSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblFirstIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetCondList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Nothing here reads a table, so the answer is the same for an empty table as for a full one.
void DMInterpreter::f_tblGetGroupCount(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupValues(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetSortedGroupList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetSortedList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetValList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblLastIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// The scan ends at the end of the text as well as at ")", so a call still open at the end of the
// text stops there.
void DMInterpreter::f_tblMaxIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMaxValue(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMinIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMinValue(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Any count of arguments separated by "," is accepted, and each is passed over as a whole
// expression.
void DMInterpreter::f_tblSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
