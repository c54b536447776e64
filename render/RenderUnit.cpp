/*
 * Constructs and compares the form documents and print jobs that the main program hands to the
 * renderer; equality is checked field by field.
 */
#include "render/RenderUnit.h"

namespace PeQt {

RenderUnitContext::RenderUnitContext() : m_person(PERSON_NONE), m_formNum(-1) {}

RenderUnitContext::RenderUnitContext(Person person) : m_person(person), m_formNum(1) {}

// The node name is stored as given; the other constructors leave it empty.
RenderUnitContext::RenderUnitContext(Person person, int formNum, const QString& contextNodeName)
    : m_person(person), m_formNum(formNum), m_contextNodeName(contextNodeName) {}

RenderUnitContext::~RenderUnitContext() = default;

bool RenderUnitContext::operator==(const RenderUnitContext& other) const {
    return m_person == other.m_person && m_formNum == other.m_formNum && m_contextNodeName == other.m_contextNodeName;
}

RenderUnit::RenderUnit(const RenderUnitContext& context, const QString& frbFileName, const QString& displayName)
    : m_context(context), m_frbFileName(frbFileName), m_displayName(displayName) {}

RenderUnit::~RenderUnit() = default;

// Page range, adjustment and both page numbers are compared too, so a unit narrowed by
// setPageRange no longer equals an unnarrowed copy.
bool RenderUnit::operator==(const RenderUnit& other) const {
    return m_context == other.m_context && m_frbFileName == other.m_frbFileName &&
           m_displayName == other.m_displayName && m_startPage == other.m_startPage &&
           m_endPage == other.m_endPage && m_adjustment == other.m_adjustment &&
           m_docPageNum == other.m_docPageNum && m_formPageNum == other.m_formPageNum;
}

PrintJobData::~PrintJobData() = default;

}  // namespace PeQt
