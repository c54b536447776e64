// Built-in functions whose families are not built yet. Each passes over its
// arguments without evaluating them and gives INVALID, so a text that calls
// one still evaluates the rest of its operands. A family's own file replaces
// its entries here.

#include "datamodel/interpreter/DMInterpreter.h"

void DMInterpreter::skipArgumentsOfUnbuiltFunction(DataType& result) {
    result.del_ptr();
    while (m_token != ')' && m_token != TK_END) {
        skip_expr();
        if (m_token != ',') break;
        match(',');
    }
}

void DMInterpreter::f_DatePlusMon(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_MonDiffU(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund10PfAb(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund10PfAuf(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund5PfAb(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_Rund5PfAuf(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_floorN(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_ceilN(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_abs(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_addMonthToDate(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_addYearToDate(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_ascii(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_between(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_c(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_callExtension(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_case(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_ceil(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_char(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_containerSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_count(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_createTableEntry(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_date(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_dayName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_daym(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_dayw(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_dayy(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_default(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_div(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_double(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_easter(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_empty(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_exist(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_expandPath(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_expandString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_fileDate(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_fileExists(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_fileTime(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_findNodes(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_firstEQIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_floor(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getApplicationDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getCommonDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getEnvironment(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getIniString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getMeta(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getNodeValue(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getPublicHolidayName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getPublicHolidaysInPeriod(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getRunTimeInfo(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getSysInfo(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getUserDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_getUserSettingsDir(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_if(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_int(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_isBitSet(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_isDefault(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_isPublicHoliday(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_mkCBSList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetItem(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetItemIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetItemIndexList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetMaxItem(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetMinItem(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listGetSortedIndexList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_listItemCount(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_localVar(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeAbsPath(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeArray(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeArraySize(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_makeList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_max(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_min(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_mod(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_month(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_monthName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_node(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_numInTbl(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_pow(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_round(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_setBits(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_setMeta(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_size(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strBox(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strCopy(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strCut(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strFillBlanks(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strInsert(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strLength(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strLower(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strPos(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strReplace(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_strUpper(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_string(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_substNull(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_switch(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblCondSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblFirstIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetCondList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupCount(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetGroupValues(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetSortedGroupList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetSortedList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblGetValList(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblLastIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMaxIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMaxValue(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMinIndex(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblMinValue(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_tblSum(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_techString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_time(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_timeInMilliseconds(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_toFirstOfMonth(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_toLastOfMonth(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_toXmlString(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_trunc(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_type(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_typeName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_valid(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_validVal(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_vqName(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_weeky(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
void DMInterpreter::f_year(DataType& result) { skipArgumentsOfUnbuiltFunction(result); }
