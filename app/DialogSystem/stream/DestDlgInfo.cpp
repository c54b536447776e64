/*
 * Reads a button's jump target from the stream and evaluates it against a navigation context on
 * request.
 */
#include "app/DialogSystem/stream/DestDlgInfo.h"

#include "app/DialogSystem/stream/ImportInfo.h"

void DestDlgInfo::import(ImportInfo* info) { info->readJumpTarget(m_target); }

const GotoNavigation::GotoRepresentation& DestDlgInfo::getGotoRep(const GotoNavigation::ExecuteContext& context) {
    return m_target.execute(context);
}
