/*
 * The test runs in a fixed order: record, person, visible, then available. It returns false at the
 * first step that fails. The record test is a visitor, so only record children and placeholders
 * are judged by number.
 */
#include "app/Navigation/TDLNodeConditionRelevantForGoto.h"

#include "app/Navigation/TDLNodeMulti.h"

#include <cassert>
#include <ostream>

namespace {

// The person value a selector asks for; selector 0 tests nothing.
constexpr cTDLNodeData::Sex NODE_SEX[] = {cTDLNodeData::PERSON, cTDLNodeData::PERSON, cTDLNodeData::SPOUSE};
constexpr std::int32_t kSelectors = 3;

bool isSelector(std::int32_t person) { return person >= 0 && person < kSelectors; }

}  // namespace

void cTDLNodeConditionRelevantForGoto::RecNoOkCondition::Visit(cTDLNodeMultiChild* node) {
    // Record numbers count from 1: number 2 passes only the child at index 1.
    m_result = m_recordNumber == static_cast<std::int32_t>(node->GetIndex()) + 1;
}

void cTDLNodeConditionRelevantForGoto::RecNoOkCondition::Visit(cTDLNodeMultiVirtual* node) {
    // A placeholder at index 2 passes numbers 3, 4 and up, but not 1 or 2.
    m_result = m_recordNumber >= static_cast<std::int32_t>(node->GetIndex()) + 1;
}

cTDLNodeConditionRelevantForGoto::cTDLNodeConditionRelevantForGoto(std::int32_t recordNumber, Sex person,
                                                                   bool nearest)
    : m_recordNumber(recordNumber), m_person(person), m_nearest(nearest) {
    assert(isSelector(person) && "person selector outside 0 to 2");
}

cTDLNodeConditionRelevantForGoto::cTDLNodeConditionRelevantForGoto(const cTDLNodeConditionRelevantForGoto& other)
    : cRefCounted(), cTDLNodeCondition(), m_recordNumber(other.m_recordNumber), m_person(other.m_person),
      m_nearest(other.m_nearest) {}

bool cTDLNodeConditionRelevantForGoto::operator()(cRef<cTDLNode> node) {
    if (node == nullptr) return false;
    if (m_recordNumber > 0) {
        RecNoOkCondition recordTest(m_recordNumber);
        if (!recordTest(node)) return false;
        // Only a record child switches the number; a placeholder that passes leaves it as it was.
        if (dynamic_cast<cTDLNodeMultiChild*>(node.GetPtr())) {
            m_savedRecordNumber = m_recordNumber;
            m_recordNumber = 1;
        }
    }
    // The person test applies only to nodes with a spouse link or the no-spouse flag. Selector 2
    // then needs GetSex() SPOUSE, and selector 1 needs PERSON.
    if (m_person != ANY && (node->GetSpouseNode() || node->GetNoSpouse())) {
        if (!isSelector(m_person) || node->GetSex() != NODE_SEX[m_person]) return false;
    }
    if (!node->IsVisible()) return false;
    // With nearest set, a visible but unavailable node still passes.
    if (!m_nearest && !node->IsAvailable()) return false;
    if (m_savedRecordNumber != -1) m_recordNumber = m_savedRecordNumber;
    return true;
}

std::ostream& operator<<(std::ostream& out, const cTDLNodeConditionRelevantForGoto& condition) {
    return out << "{Rec=" << condition.GetRecordNumber() << ", Sex=" << static_cast<int>(condition.GetPerson())
               << ", Nearest=" << (condition.GetNearest() ? 1 : 0) << "}";
}
