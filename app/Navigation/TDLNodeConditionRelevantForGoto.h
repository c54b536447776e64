#pragma once
// Whether a node is a legal target of a jump to a dialog for a person and a
// record. Inside repeated-record groups only the wanted record passes (the
// placeholder for any record number at or past its own); a person-specific
// node must belong to the wanted person; the node must be visible, and
// available unless the nearest match will do.
//
// The condition changes while it answers: a record node that passed the
// record test sets the record number to 1 for the nodes inside it, and the
// next successful answer puts the number back. A search that goes on below
// a record hands a copy on; a copy starts with nothing remembered.

#include "app/Navigation/TDLNodeConditions.h"

#include <cstdint>
#include <iosfwd>

class cTDLNodeConditionRelevantForGoto : public virtual cTDLNodeCondition {
public:
    // 0 any person; 1 the first person; 2 the spouse.
    enum Sex : std::int32_t { ANY = 0, FIRST_PERSON = 1, SECOND_PERSON = 2 };

    // Passes a record child only at the record number, the placeholder at
    // any number from its own on, every other kind.
    class RecNoOkCondition : public cTDLNodeConditionVisitor<true> {
    public:
        explicit RecNoOkCondition(std::int32_t recordNumber) : m_recordNumber(recordNumber) {}
        void Visit(cTDLNodeMultiChild* node) override;
        void Visit(cTDLNodeMultiVirtual* node) override;
        using cTDLNodeConditionVisitor<true>::Visit;

    private:
        std::int32_t m_recordNumber;
    };

    // A record number of 0 or less means any record. A person selector
    // outside 0 to 2 is a programming error: it asserts in debug builds and
    // matches no person-specific node.
    cTDLNodeConditionRelevantForGoto(std::int32_t recordNumber, Sex person, bool nearest);
    // Takes record number, person and flag; nothing remembered.
    cTDLNodeConditionRelevantForGoto(const cTDLNodeConditionRelevantForGoto& other);
    cTDLNodeConditionRelevantForGoto& operator=(const cTDLNodeConditionRelevantForGoto&) = delete;

    bool operator()(cRef<cTDLNode> node) override;

    std::int32_t GetRecordNumber() const { return m_recordNumber; }
    std::int32_t GetSavedRecordNumber() const { return m_savedRecordNumber; }
    Sex GetPerson() const { return m_person; }
    bool GetNearest() const { return m_nearest; }

private:
    std::int32_t m_recordNumber;
    std::int32_t m_savedRecordNumber = -1;
    Sex m_person;
    bool m_nearest;
};

// "{Rec=2, Sex=1, Nearest=0}".
std::ostream& operator<<(std::ostream& out, const cTDLNodeConditionRelevantForGoto& condition);
