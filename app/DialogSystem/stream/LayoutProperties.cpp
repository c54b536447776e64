/*
 * Reads the layout group and neighbour distance parts as consecutive u16 words in field order;
 * when the stream is short, getWord gives 0 for the remaining fields.
 */
#include "app/DialogSystem/stream/LayoutProperties.h"

#include "app/DialogSystem/stream/ImportInfo.h"

void LGProperties::import(ImportInfo* info) {
    for (std::uint16_t* field :
         {&m_topMargin, &m_bottomMargin, &m_leftMargin, &m_rightMargin, &m_hSpacing, &m_vSpacing, &m_flags})
        *field = info->getWord();
}

void DistProperties::import(ImportInfo* info) {
    for (std::uint16_t* field : {&m_above, &m_below, &m_left, &m_right}) *field = info->getWord();
}
