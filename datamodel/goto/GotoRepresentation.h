#pragma once
// An executed jump target: concrete paths whose index expressions have been
// evaluated against the data model, ready for the navigation. A
// representation is built through its filling view GotoRepresentationInit.

#include "datamodel/goto/GotoRawTdlPath.h"
#include "datamodel/goto/TdlPathMgrBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DMIVariable;
class Node;

namespace GotoNavigation {

struct ExecuteContext {
    ExecuteContext(DMIVariable* variables, Node* currentNode)
        : pVariables(variables), pCurrentNode(currentNode), defaultBranch(-1) {}

    DMIVariable* pVariables;
    Node* pCurrentNode;
    // Branch selector put in front of paths that have none; -1 for none.
    std::int32_t defaultBranch;
};

struct ExecuteContextStringConv : ExecuteContext {
    ExecuteContextStringConv(DMIVariable* variables, Node* currentNode, const StringIdToString& converter)
        : ExecuteContext(variables, currentNode), stringConverter(converter) {}

    StringIdToString stringConverter;
};

struct TdlPathElement {
    std::uint32_t kind = E_ElementInvalid;
    // The record number of an index, the branch of a selector, otherwise 0.
    std::int32_t value = 0;
    std::string name;
};

struct DestinationControl {
    static constexpr std::int32_t invalidRowNum = -1;

    DestinationControl* clone() const { return new DestinationControl(*this); }

    std::string controlName;
    std::int32_t row = invalidRowNum;
    std::string columnName;
};

class TdlPath {
public:
    TdlPath() { m_elements.reserve(5); }
    TdlPath(const TdlPath&) = delete;
    TdlPath& operator=(const TdlPath&) = delete;
    virtual ~TdlPath();

    const std::vector<TdlPathElement>& getElements() const { return m_elements; }
    E_PathSearchRule getRule() const { return m_rule; }
    const DestinationControl* getControl() const { return m_control.get(); }
    std::string toString() const;
    TdlPath* clone() const;

protected:
    std::vector<TdlPathElement> m_elements;
    E_PathSearchRule m_rule = E_RuleExclamation;
    std::unique_ptr<DestinationControl> m_control;
};

// The same path while it is being filled.
class TdlPathInit : public TdlPath {
public:
    void addElement(const TdlPathElement& element) { m_elements.push_back(element); }
    void insertElementAtFront(const TdlPathElement& element) { m_elements.insert(m_elements.begin(), element); }
    void setRule(E_PathSearchRule rule) { m_rule = rule; }
    // Takes ownership; replaces an earlier control.
    void setControl(DestinationControl* control) { m_control.reset(control); }
};

class GotoRepresentation {
public:
    GotoRepresentation();
    // Parses and executes the text at once.
    GotoRepresentation(const std::string& text, const ExecuteContext& context);
    GotoRepresentation(const GotoRepresentation& other);
    GotoRepresentation& operator=(const GotoRepresentation& other);
    virtual ~GotoRepresentation();

    bool isValid() const { return !m_paths.empty(); }
    const std::string& getErrorMsg() const { return m_errorMsg; }
    std::string getSourceString() const { return m_sourceString; }
    int getPathCount() const { return static_cast<int>(m_paths.size()); }
    const TdlPath& getPath(int index) const { return *m_paths[static_cast<std::size_t>(index)]; }
    std::string toString() const;
    // Deletes the paths; the texts stay.
    void clear();

protected:
    std::vector<std::unique_ptr<TdlPath>> m_paths;
    std::string m_errorMsg;
    std::string m_sourceString;
};

// The same representation while it is being built.
class GotoRepresentationInit : public GotoRepresentation {
public:
    void init(std::size_t count) { m_paths.reserve(count); }
    TdlPathInit& newPath();
    void setErrorMsg(const std::string& text) { m_errorMsg = text; }
    void setDebugSourceString(const std::string& text) { m_sourceString = text; }
    // Empties the error text and the paths.
    void clear();
};

}  // namespace GotoNavigation
