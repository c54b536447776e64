#pragma once
// Reads a jump-target text into one RawTdlPath per alternative path. The
// parser fills a list owned by its caller; the first error ends the parse
// with a false result and a German error text that marks the column.

#include "datamodel/goto/GotoRawTdlPath.h"
#include "datamodel/goto/GotoScanner.h"

#include <memory>
#include <string>
#include <vector>

namespace GotoNavigation {

using RawTdlPathList = std::vector<std::unique_ptr<RawTdlPath>>;

class GotoParser {
public:
    explicit GotoParser(RawTdlPathList& paths);
    virtual ~GotoParser();

    // Never throws; false on the first error with the error text set.
    bool parse(const char* text);
    const std::string& getParseError() const { return m_parseError; }

    RawTdlPath* getCurrentPath();
    void addPathSearchRule(E_PathSearchRule rule);
    bool parseControlName();
    void setParseError(const std::string& message);

private:
    enum State : int {
        ST_ELEMENT_EXPECTED = 0,
        ST_CONTROL_NAME = 1,
        ST_CONTROL_COLUMN = 2,
        ST_CONTROL_ROW = 3,
        ST_CONTROL_AFTER_NAME = 10,
        ST_CONTROL_AFTER_ROW = 11,
        ST_AFTER_ELEMENT = 12,
        ST_PATH_START = 13,
        ST_AFTER_BRACE = 14
    };

    // Cuts out the expression that follows an opening parenthesis and
    // moves past it and its closing parenthesis; false (error set) when the
    // text ends before the parenthesis is closed.
    bool takeExpression(std::string& expression);
    bool parseTokens();

    RawTdlPathList& m_paths;
    std::size_t m_completedPaths;
    std::string m_parseError;
    GotoScanner m_scanner;
    int m_state;
    int m_braceDepth;
};

}  // namespace GotoNavigation
