#pragma once
// The parse result of one alternative of a jump target: its path elements
// as written, its search rule, whether it starts at the root and an
// optional destination control. Index expressions stay texts here; they are
// evaluated only when the target is executed.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace GotoNavigation {

enum E_PathElementType : std::int32_t {
    E_ElementRoot = 0,
    E_ElementUp = 1,
    E_ElementName = 2,
    E_ElementRecordIndex = 3,
    E_ElementBranch = 4,
    E_ElementSearch = 5,
    E_ElementInvalid = 6
};

// "!" gives 2 and "?" gives 3 on the last path; once a further path
// follows, the earlier one keeps 1 for "?" and 0 otherwise.
enum E_PathSearchRule : std::int32_t {
    E_RuleExclamation = 0,
    E_RuleQuestion = 1,
    E_RuleLastExclamation = 2,
    E_RuleLastQuestion = 3
};

struct PathElementDescription {
    std::int32_t kind = E_ElementInvalid;
    // The name for names, the expression text for record indexes and
    // branch selectors, empty otherwise.
    std::string text;
};

struct DestinationControlDescription {
    std::string controlName;
    std::string rowExpression;  // empty when no row was written
    std::string columnName;     // empty when no column was written
};

class RawTdlPath {
public:
    RawTdlPath() = default;
    RawTdlPath(const RawTdlPath&) = delete;
    RawTdlPath& operator=(const RawTdlPath&) = delete;
    virtual ~RawTdlPath();

    // A parse result has no stored form of its own: both store nothing.
    virtual bool write(std::ostream& out) const;
    virtual bool read(std::istream& in);

    void addPathElement(const PathElementDescription& element) { m_elements.push_back(element); }
    // Replaces a control added before.
    void addControl(const DestinationControlDescription& control);
    void setRule(E_PathSearchRule rule) { m_rule = rule; }
    // Clears the relative flag; answers whether the path has no elements yet.
    bool setAbsolute();

    E_PathSearchRule getRule() const { return m_rule; }
    bool isControlPresent() const { return m_control != nullptr; }
    const DestinationControlDescription* getControl() const { return m_control.get(); }
    int getPathElementCount() const { return static_cast<int>(m_elements.size()); }
    // An index outside the path answers a shared element of kind 6.
    const PathElementDescription& getPathElement(int index) const;
    bool isRelativePath() const { return m_elements.empty() || m_relative; }
    unsigned getSizeInBytes() const;

private:
    std::vector<PathElementDescription> m_elements;
    E_PathSearchRule m_rule = E_RuleExclamation;
    bool m_relative = true;
    std::unique_ptr<DestinationControlDescription> m_control;
};

}  // namespace GotoNavigation
