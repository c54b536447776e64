/*
 * Reads a container's child list from the control stream after its own record, then passes
 * initCtrl on to the children in list order.
 */
#include "app/DialogSystem/controls/ADL_ContainerControl.h"

bool ADL_ContainerControl::createSubControls(ImportInfo* info) {
    // The minimum size of one child record, larger when the stream carries debug information;
    // getCount uses it to reject counts the rest of the stream cannot hold.
    const std::uint16_t minRecord = ImportInfo::kMinControlRecord + (info->hasDebugInfo() ? 4 : 0);
    const std::uint16_t count = info->getCount(minRecord);
    if (info->failed()) return false;
    if (count == 0) return true;
    if (!info->enterLevel()) return false;
    bool ok = true;
    for (std::uint16_t i = 0; i < count && ok; ++i) {
        ADL_Control* child = createControl(info->getWord(), this);
        if (!child || info->failed()) {
            delete child;
            ok = false;
            break;
        }
        // Appended before import so that a child whose import fails is still freed with the list.
        m_childs.append(child);
        ok = child->import(info) && !info->failed();
    }
    info->leaveLevel();
    if (!ok) info->fail();
    return ok;
}

void ADL_ContainerControl::initChildren(bool insert) {
    for (ADL_Control* child : m_childs) child->initCtrl(insert);
}
