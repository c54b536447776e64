// Date, time and calendar built-ins.
// Until a function is built here it passes over its arguments and gives
// INVALID (see DMInterpreterUnbuiltFunctions.cpp).

#include "datamodel/interpreter/DMInterpreter.h"

// Date arithmetic such as adding months gives INVALID whatever date and count it is given.
void DMInterpreter::f_DatePlusMon(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Differences between dates give INVALID, not a count.
void DMInterpreter::f_MonDiffU(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_addMonthToDate(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_addYearToDate(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// No clock is read here or in f_time or f_timeInMilliseconds; each call gives INVALID.
void DMInterpreter::f_date(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Name lookups such as this one and monthName give INVALID, not an empty string.
void DMInterpreter::f_dayName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_daym(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_dayw(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_dayy(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Easter and the holiday lookups hold no calendar data; each gives INVALID for any argument.
void DMInterpreter::f_easter(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getPublicHolidayName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getPublicHolidaysInPeriod(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_isPublicHoliday(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_month(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_monthName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_time(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_timeInMilliseconds(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Moving a date to the first or last day of its month also gives INVALID, whatever the month's
// length.
void DMInterpreter::f_toFirstOfMonth(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_toLastOfMonth(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_weeky(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
// Extracting the year, month or day parts gives INVALID, not a number.
void DMInterpreter::f_year(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
