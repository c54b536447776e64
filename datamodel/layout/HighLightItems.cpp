/*
 * Copies click targets and builds their display texts on first request, keeping them in a mutable
 * member. It also names the edit table's columns and scales an editable field's extra measures.
 */
#include "datamodel/layout/HighLightItems.h"

#include <cstdio>

MouseSensiInfo::~MouseSensiInfo() = default;

PrintItemMouseSensi* PrintItemMouseSensiImpl::clone() const {
    auto* copy = new PrintItemMouseSensiImpl;
    copy->m_connectedToBox = m_connectedToBox;
    copy->m_personId = m_personId;
    copy->m_recordId = m_recordId;
    copy->m_dialogId = m_dialogId;
    copy->m_dialogName = m_dialogName;
    copy->m_controlName = m_controlName;
    copy->m_text = m_text;
    return copy;
}

// Built only while the cached text is empty, so names or ids set afterwards do not show; e.g.
// person 5, record 12 ends in "   Person(5)  Record(12)".
const char* PrintItemMouseSensiImpl::getItemText() const {
    if (m_text.empty()) {
        char ids[64];
        // 64 bytes hold the fixed text plus two ints of at most 11 characters each.
        std::snprintf(ids, sizeof ids, "   Person(%d)  Record(%d)", m_personId, m_recordId);
        m_text = "Dialog " + m_dialogName + "   Control " + m_controlName + ids;
    }
    return m_text.c_str();
}

PrintItemMouseSensi* PrintItemMouseSensiNewGoto::clone() const {
    auto* copy = new PrintItemMouseSensiNewGoto;
    copy->m_connectedToBox = m_connectedToBox;
    copy->m_target = m_target;
    copy->m_text = m_text;
    return copy;
}

const char* PrintItemMouseSensiNewGoto::getItemText() const {
    if (m_text.empty()) m_text = m_target.toString();
    return m_text.c_str();
}

const char* PrintItemEditable::getColumnName(ColumnID column) {
    switch (column) {
        case COLUMN_KEY:
            return "Key";
        case COLUMN_VALUE:
            return "Value";
    }
    // Reached only for values outside the enum.
    return "";
}

void PrintItemEditableImpl::scaleItemRect(double f) {
    PrintItemEditable::scaleItemRect(f);
    // Unlike the base rectangle, these fields are overwritten, so scaling twice compounds: height
    // 20 at 0.5 twice gives 5.
    m_fontHeight = roundHalfAway(m_fontHeight * f);
    m_textAreaMargin = PI_Rect{roundHalfAway(m_textAreaMargin.left * f), roundHalfAway(m_textAreaMargin.top * f),
                               roundHalfAway(m_textAreaMargin.right * f),
                               roundHalfAway(m_textAreaMargin.bottom * f)};
}
