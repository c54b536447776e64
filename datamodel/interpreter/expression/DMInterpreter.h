#pragma once
// The expression interpreter: a scanner that reads one token at a time and
// a recursive-descent evaluator that computes DataType values while it
// parses. Nothing is compiled or stored between evaluations; every call
// reads its text again. The language reports no errors: whatever cannot be
// evaluated gives the invalid value (false for an assignment, no node for a
// node look-up) and a syntax error abandons the rest of the text.
//
// One object serves one evaluation at a time; the tables of global
// variables, constants and built-in functions are shared by all objects and
// are not locked (everything runs on the thread that owns the data model).

#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class DMBuiltinArgs;
class DMSchemaContext;
class Node;

class DMInterpreter {
public:
    // Token codes. A character that starts no longer token is its own code
    // (below 256), so the two ranges never meet.
    enum Token : int {
        TK_END = 0,
        TK_PLUS = 256,
        TK_MINUS = 257,
        TK_TIMES = 258,
        TK_DIVIDE = 259,
        TK_EQUAL = 261,
        TK_GREATER = 262,
        TK_LESS = 263,
        TK_GREATER_EQUAL = 264,
        TK_LESS_EQUAL = 265,
        TK_NOT_EQUAL = 266,
        TK_NOT = 267,
        TK_AND = 268,
        TK_OR = 269,
        TK_XOR = 270,
        TK_FUNCNAME = 271,
        TK_NODE = 272,
        TK_IDENT = 273,
        TK_META = 274,
        TK_FILL = 277,
        TK_INT = 278,
        TK_DOUBLE = 279,
        TK_CHAR = 280,
        TK_STRING = 281,
        TK_DATE = 282,
        TK_TRUE = 283,
        TK_FALSE = 284,
        TK_CURRENCY = 285,
        TK_ASSIGN = '=',
        TK_TILDE = '~'
    };

    // Longest identifier, number or node path the token text holds.
    static constexpr std::size_t kMaxTokenLength = 255;

    // Thrown by a built-in function that ends its call without a value, as
    // its argument helpers do for an argument of the wrong kind: the call
    // gives INVALID and the scan stays where the built-in stopped reading,
    // as if it had returned there. (A DMException out of a built-in also
    // gives INVALID, but skips to the call's closing parenthesis.)
    struct CallWithoutValue {};

    // One entry of the built-in function table.
    struct DMInterpreterFunctionEntry {
        const char* name;
        void (DMInterpreter::*handler)(DataType& result);
        // 1: a dependency scan takes only the first node reference of the
        // call's arguments.
        std::uint8_t flag;

        // For bsearch: both arguments point at a name pointer.
        static int fcmp(const void* key, const void* entry);
    };

    explicit DMInterpreter(DMIVariable* variables = nullptr);
    DMInterpreter(DMSchemaContext* context, DMIVariable* variables);
    DMInterpreter(const DMInterpreter&) = delete;
    DMInterpreter& operator=(const DMInterpreter&) = delete;

    void setVar(DMIVariable* variables) { m_pVariables = variables; }
    DMIVariable* getVar() const { return m_pVariables; }
    DMSchemaContext* getSchemaContext() const { return m_pContext; }
    Node* getBaseNode() const { return m_pBaseNode; }
    bool isBusy() const { return m_busy; }

    // --- entry points ---------------------------------------------------
    // Evaluates the text with relative node references starting at the
    // base node. An empty or null text and any evaluation error leave the
    // value invalid; the result is null when an exception ended the
    // evaluation. Text after the expression is ignored.
    DataType* interpret(DataType& value, const char* text, Node* baseNode);
    // The same with the variable table replaced for the duration (when the
    // given one is not null).
    DataType* interpret(DataType& value, const char* text, Node* baseNode, DMIVariable* variables);
    DataType interpret(const char* text, Node* baseNode, DMIVariable* variables);
    DataType interpret(const char* text, Node* baseNode);
    // The node a text names: a node reference (without row selectors), or
    // an expression giving a path text, a NODE or a row number. Exceptions
    // of the evaluation reach the caller.
    Node* interpretAsNode(const char* text, Node* baseNode);
    // One assignment statement; false when it cannot be carried out.
    bool assign(const char* text, Node* baseNode);
    bool assign(const char* text, Node* baseNode, DMIVariable* variables);
    // The comma-separated expressions of the text as a list container (a
    // null text continues at the current position). With single, no
    // element gives INVALID and one element gives that element itself.
    DataType containerFromParamList(const char* text, Node* baseNode, DMIVariable* variables, bool single);
    // Sets the text and the base node and scans the first token.
    int setExpression(const char* text, Node* baseNode);
    // The end of the first expression of the text: just behind the last
    // token before a comma or closing parenthesis at the outer level.
    const char* scanToEndOfExpression(const char* text);
    // Display form: blanks inside parentheses and after commas, node
    // references as their full paths.
    std::string formatExpression(const char* text);
    // Copies the value of every identifier of the text into the target.
    bool getVarSnapshot(const char* text, DMIVariable& target, DMIVariable* variables);

    // --- shared tables --------------------------------------------------
    // Reads the schema's constants: u16 count, then name and value pairs.
    static bool readConstants(std::istream& in);
    // Empties the constants and the global variables.
    static void cleanUp();
    // Id of a built-in function (1 to sm_funcTableCount - 1), 0 for none.
    static int get_func_id(const char* name);

    static DMIVariable sm_globalVars;
    static DMIVariable sm_constants;
    // Start value of a table sum whose summary kind is 0.
    static DataType sm_tblSumInitVal;
    static constexpr int sm_funcTableCount = 134;
    static const DMInterpreterFunctionEntry sm_funcTable[sm_funcTableCount];

    // --- scanner ----------------------------------------------------------
    int scan();
    // Moves on when the current token is the expected one; otherwise
    // abandons the rest of the text (the current token becomes the end).
    void match(int expected) {
        if (m_token == expected)
            m_token = scan();
        else
            abandonText();
    }
    int scanIdentifier();
    int scanNumeric();
    int scanString();
    int scanNode();
    std::uint16_t getYearWithCenturyFromContext(std::uint16_t year) const;
    std::uint16_t getDefaultYearFromContext(std::uint16_t month) const;

    int token() const { return m_token; }
    const char* tokenText() const { return m_tokenText; }
    const DataType& literalValue() const { return m_literal; }
    const char* position() const { return m_pos; }

    // --- grammar ----------------------------------------------------------
    void bexpr(DataType& value);
    void r_bexpr(DataType& value);
    void rexpr(DataType& value);
    void r_rexpr(DataType& value);
    void aexpr(DataType& value);
    void term(DataType& value);
    void factor(DataType& value);
    void neg_factor(DataType& value);
    void not_factor(DataType& value);
    // The node of a reference whose token (with this text) was matched,
    // with the row selectors that follow it.
    Node* node(const char* referenceText);
    Node* relnode(const char* referenceText);
    // The same for the path of a reference.
    Node* nodeAt(const NDX& path);
    Node* relnodeAt(const NDX& path);
    // The path of the current node-reference token, taken before the next
    // token overwrites it.
    NDX tokenPath() const;
    // The node of the current node-reference token with the row selectors
    // that follow it; the token is matched.
    Node* matchNodeReference();
    void ident(DataType& value, const std::string& name);
    // The value of a name: the variable table's (with its parents), else
    // the global variables', else the constants'; null when none has it.
    const DataType* findVariable(std::string_view name) const;
    void func(DataType& value);
    void builtin_func(DataType& value, int id);
    void handleElementAccessOperators(DataType& value);
    void getStructValue(DataType& value);
    void getContainerValue(DataType& value);
    void getMapValue(DataType& value);
    void structInitializer(DataType& value);
    int skip_expr();
    int skip_and_expr();
    int skip_or_expr();
    const char* get_sub_expr();
    const char* get_opt_sub_expr();
    DataType getFuncArg();
    Node* getFuncArgAsNode();
    std::string getFuncArgAsIdent();
    DataType* match_lvalue(DataType* target);
    DataType* match_lvalue_struct(DataType* target);
    DataType* match_lvalue_index(DataType* target);
    DataType* match_lvalue_map(DataType* target);
    bool match_assign_rvalue(DataType& target, bool anyKind);

    // --- built-in functions -------------------------------------------------
    void f_DatePlusMon(DataType& result);
    void f_MonDiffU(DataType& result);
    void f_Rund10PfAb(DataType& result);
    void f_Rund10PfAuf(DataType& result);
    void f_Rund5PfAb(DataType& result);
    void f_Rund5PfAuf(DataType& result);
    void f_floorN(DataType& result);
    void f_ceilN(DataType& result);
    void f_abs(DataType& result);
    void f_addMonthToDate(DataType& result);
    void f_addYearToDate(DataType& result);
    void f_ascii(DataType& result);
    void f_between(DataType& result);
    void f_c(DataType& result);
    void f_callExtension(DataType& result);
    void f_case(DataType& result);
    void f_ceil(DataType& result);
    void f_char(DataType& result);
    void f_containerSum(DataType& result);
    void f_count(DataType& result);
    void f_createTableEntry(DataType& result);
    void f_date(DataType& result);
    void f_dayName(DataType& result);
    void f_daym(DataType& result);
    void f_dayw(DataType& result);
    void f_dayy(DataType& result);
    void f_default(DataType& result);
    void f_div(DataType& result);
    void f_double(DataType& result);
    void f_easter(DataType& result);
    void f_empty(DataType& result);
    void f_exist(DataType& result);
    void f_expandPath(DataType& result);
    void f_expandString(DataType& result);
    void f_fileDate(DataType& result);
    void f_fileExists(DataType& result);
    void f_fileTime(DataType& result);
    void f_findNodes(DataType& result);
    void f_firstEQIndex(DataType& result);
    void f_floor(DataType& result);
    void f_getApplicationDir(DataType& result);
    void f_getCommonDir(DataType& result);
    void f_getEnvironment(DataType& result);
    void f_getIniString(DataType& result);
    void f_getMeta(DataType& result);
    void f_getNodeValue(DataType& result);
    void f_getPublicHolidayName(DataType& result);
    void f_getPublicHolidaysInPeriod(DataType& result);
    void f_getRunTimeInfo(DataType& result);
    void f_getSysInfo(DataType& result);
    void f_getUserDir(DataType& result);
    void f_getUserSettingsDir(DataType& result);
    void f_if(DataType& result);
    void f_int(DataType& result);
    void f_isBitSet(DataType& result);
    void f_isDefault(DataType& result);
    void f_isPublicHoliday(DataType& result);
    void f_mkCBSList(DataType& result);
    void f_listGetItem(DataType& result);
    void f_listGetItemIndex(DataType& result);
    void f_listGetItemIndexList(DataType& result);
    void f_listGetMaxItem(DataType& result);
    void f_listGetMinItem(DataType& result);
    void f_listGetSortedIndexList(DataType& result);
    void f_listItemCount(DataType& result);
    void f_localVar(DataType& result);
    void f_makeAbsPath(DataType& result);
    void f_makeArray(DataType& result);
    void f_makeArraySize(DataType& result);
    void f_makeList(DataType& result);
    void f_max(DataType& result);
    void f_min(DataType& result);
    void f_mod(DataType& result);
    void f_month(DataType& result);
    void f_monthName(DataType& result);
    void f_node(DataType& result);
    void f_numInTbl(DataType& result);
    void f_pow(DataType& result);
    void f_round(DataType& result);
    void f_setBits(DataType& result);
    void f_setMeta(DataType& result);
    void f_size(DataType& result);
    void f_strBox(DataType& result);
    void f_strCopy(DataType& result);
    void f_strCut(DataType& result);
    void f_strFillBlanks(DataType& result);
    void f_strInsert(DataType& result);
    void f_strLength(DataType& result);
    void f_strLower(DataType& result);
    void f_strPos(DataType& result);
    void f_strReplace(DataType& result);
    void f_strUpper(DataType& result);
    void f_string(DataType& result);
    void f_substNull(DataType& result);
    void f_switch(DataType& result);
    void f_tblCondSum(DataType& result);
    void f_tblFirstIndex(DataType& result);
    void f_tblGetCondList(DataType& result);
    void f_tblGetGroupCount(DataType& result);
    void f_tblGetGroupList(DataType& result);
    void f_tblGetGroupSum(DataType& result);
    void f_tblGetGroupValues(DataType& result);
    void f_tblGetSortedGroupList(DataType& result);
    void f_tblGetSortedList(DataType& result);
    void f_tblGetValList(DataType& result);
    void f_tblLastIndex(DataType& result);
    void f_tblMaxIndex(DataType& result);
    void f_tblMaxValue(DataType& result);
    void f_tblMinIndex(DataType& result);
    void f_tblMinValue(DataType& result);
    void f_tblSum(DataType& result);
    void f_techString(DataType& result);
    void f_time(DataType& result);
    void f_timeInMilliseconds(DataType& result);
    void f_toFirstOfMonth(DataType& result);
    void f_toLastOfMonth(DataType& result);
    void f_toXmlString(DataType& result);
    void f_trunc(DataType& result);
    void f_type(DataType& result);
    void f_typeName(DataType& result);
    void f_valid(DataType& result);
    void f_validVal(DataType& result);
    void f_vqName(DataType& result);
    void f_weeky(DataType& result);
    void f_year(DataType& result);
    // The DATE in `value` as text; a further argument brings a strftime
    // format. Serves "string" for dates, whose argument reader it goes on
    // with.
    void h_convertToStringFromDate(DataType& value, DMBuiltinArgs& args);

private:
    friend class DMInterpreterNodeIterator;
    friend class DMInterpreterVarIterator;

    // Consumes tokens up to the stop token; stops at "," and closers at the
    // outer level and, by the mask, also at "&", "|" or "^".
    int skipTo(bool stopAtOr, bool stopAtAnd, bool stopAtXor);
    // The path of a reference text ("@n" takes the prepared path n).
    static NDX pathOfReference(const char* text);
    // tokenPath, answering the path cache's own path where it keeps one
    // (valid until the cache is next asked), else the path built in
    // `unkept`.
    const NDX& tokenPath(NDX& unkept) const;
    // A path text, a NODE or a row number as a node of the base node.
    Node* nodeFromValue(const DataType& value);
    // The assignment statement after its first token was scanned.
    bool assignStatement();
    void setText(const char* text);
    void abandonText();
    // scanNumeric's rest of a number whose digits are followed by ".".
    int scanDecimal(const char* start, const char* digitsEnd);

    // findVariable, telling also whether the value is a constant's.
    DataType* resolveVariable(std::string_view name, bool& isConstant) const;

    // The last names resolved, by a short hash of the name: a statement run
    // again and again finds its variables here instead of searching the
    // tables. An entry holds while the variable table is the same and no
    // table gained, lost or replaced an entry since.
    struct ResolvedName {
        const DMIVariable* table = nullptr;
        std::uint64_t layout = 0;
        DataType* value = nullptr;
        bool isConstant = false;
        std::uint8_t length = 0;
        char name[22] = {};
    };
    static constexpr std::size_t kResolvedNames = 8;
    mutable ResolvedName m_resolved[kResolvedNames];

    const char* m_pos;
    Node* m_pBaseNode;
    DMIVariable* m_pVariables;
    DataType m_literal;
    int m_token;
    char m_tokenText[kMaxTokenLength + 1];
    // The length of a node reference's token text and, for a path in
    // brackets, the hash the path cache knows it by, taken while scanning.
    std::size_t m_tokenLength = 0;
    std::uint32_t m_tokenHash = 0;
    const char* m_funcName;
    DMSchemaContext* m_pContext;
    bool m_busy;
    // Nesting of operands; a deeper text is abandoned before the stack
    // runs out.
    int m_depth;
};
