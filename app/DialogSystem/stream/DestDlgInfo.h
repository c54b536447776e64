#pragma once
// The jump target of a button: one jump-target expression, read by the
// data model's jump-target holder, which keeps its text. The other fields
// travel with the part; the stream does not fill them.

#include "datamodel/goto/TdlPathMgrClient.h"

#include <cstdint>
#include <string>

class ImportInfo;

class DestDlgInfo {
public:
    void import(ImportInfo* info);

    // The target as the data says now.
    const GotoNavigation::GotoRepresentation& getGotoRep(const GotoNavigation::ExecuteContext& context);
    const std::string& getGotoExpression() const { return m_target.getGotoTargetExpression(); }

    std::uint16_t m_destDialogId = 0;
    std::uint16_t m_subDialogId = 0;
    std::string m_personExpression;
    bool m_personSet = false;
    std::string m_recordExpression;
    bool m_recordSet = false;
    std::string m_text;

private:
    GotoNavigation::TdlPathMgrClient m_target;
};
