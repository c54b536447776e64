#pragma once
// What is asked before the active node changes. A validation may store what
// belongs to the node being left (SaveData) and may refuse the change
// (CanChangeNode; the target is null when only leaving is asked). The
// facade asks its validations as a set, in the order of their addresses,
// and the first refusal ends the question.
//
// NavigationValidationFilter protects steps into nodes the navigator filter
// hides: it offers to reset the filter and refuses when the user declines.

#include "base/RefCounted.h"

#include <set>

class cTDLNode;

class cNavigationValidation : public virtual cRefCounted {
public:
    ~cNavigationValidation() override = default;
    // False refuses the change.
    virtual bool SaveData(cTDLNode* node) = 0;
    virtual bool CanChangeNode(cTDLNode* from, cTDLNode* to) = 0;
};

class cNavigationValidations {
public:
    virtual ~cNavigationValidations();

    // A second registration of the same object is ignored.
    void Register(const cRef<cNavigationValidation>& validation);
    void Unregister(const cRef<cNavigationValidation>& validation);
    bool empty() const { return m_validations.empty(); }

    // True for an empty set.
    bool SaveData(cTDLNode* node);
    // A question of this set asked while one is running (a validation that
    // starts a step of its own) answers true at once. The guard is lifted
    // however the question ends, also by an exception.
    bool CanChangeNode(cTDLNode* from, cTDLNode* to);

private:
    template <class Ask>
    bool askAll(Ask ask);

    std::set<cRef<cNavigationValidation>> m_validations;
    bool m_checking = false;
};

class NavigationValidationFilter : public cNavigationValidation {
public:
    bool SaveData(cTDLNode*) override { return true; }
    // A target that passes the filter goes ahead; otherwise the user is
    // asked whether to reset the filter, and a Yes resets it ("Navigation"/
    // "NavFilter" = 0) and lets the step go ahead.
    bool CanChangeNode(cTDLNode* from, cTDLNode* to) override;
};
