/*
 * Reads one plausibility rule of a dialog from its stream and answers questions about it: its
 * kind, the jump targets it owns, and whether it was already shown. The shown marks live in the
 * dialog node's meta value. setIsAlreadyShown rewrites the whole comma list; getIsAlreadyShown
 * only reads it. Both give up without a dialog node or a rule name.
 */
#include "app/DialogSystem/controls/ADL_Validation.h"

#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "datamodel/goto/TdlPathMgrClient.h"
#include "datamodel/model/Node.h"

#include <algorithm>

namespace {

// The names in the meta value; empty parts stay, as the stored text has them.
std::vector<std::string> splitNames(const std::string& text) {
    // Every comma starts a new part: "a,,b" gives a, "" and b, and an empty text gives one empty
    // name.
    std::vector<std::string> names;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type comma = text.find(',', start);
        names.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return names;
        start = comma + 1;
    }
}


}  // namespace

ADL_Validation::ADL_Validation(ADL_DialogControl* dialog) : m_pDialog(dialog) {}

ADL_Validation::~ADL_Validation() {
    // The rule owns the targets that import allocated.
    for (GotoNavigation::TdlPathMgrClient* target : m_gotoTargets) delete target;
}

void ADL_Validation::import(ImportInfo* info) {
    // The fields are read in the stream's order. The source position is present only when the
    // dialog carries debug information, so dropping that check would shift every later read.
    m_dwType = info->getWord();
    if (m_pDialog && m_pDialog->hasDebugInfo()) {
        m_szFileName = info->getString();
        m_lineNumber = info->getWord();
    }
    m_szName = info->getString();
    m_szTitle = info->getString();
    m_szCondition = info->getString();
    m_szMessage = info->getString();
    // A jump target takes four bytes: its caption and its target.
    m_jumpCount = info->getCount(4);
    // Reading stops at the first failure of the stream. m_jumpCount is then set to the number of
    // targets actually read, so getGotoCount and the index checks agree.
    for (int i = 0; i < m_jumpCount && !info->failed(); ++i) {
        m_gotoCaptions.push_back(info->getString());
        auto* target = new GotoNavigation::TdlPathMgrClient;
        m_gotoTargets.push_back(target);
        info->readJumpTarget(*target);
    }
    m_jumpCount = static_cast<int>(m_gotoTargets.size());
    m_sTitle = m_szTitle;
    m_szShowInInspect = info->getString();
    m_sShowInInspect = m_szShowInInspect;
}

eValidationType ADL_Validation::getValType() const {
    // Only the low 16 bits are compared; any higher bits of the type word are ignored.
    switch (m_dwType & 0xFFFF) {
        case ADL_Control::typeCode('V', 'E'): return VT_ERROR;
        case ADL_Control::typeCode('V', 'I'): return VT_INFORMATION;
        case ADL_Control::typeCode('V', 'W'): return VT_WARNING;
        default: return VT_NONE;
    }
}

bool ADL_Validation::getIsAlreadyShown() const {
    Node* node = ADL_Control::engineDialogNode();
    if (!node || !m_szName || !*m_szName) return false;
    const DataType marks = node->getMeta(cszValidationsAlreadyShown);
    if (marks.getType() != DataType::STRING) return false;
    const std::vector<std::string> names = splitNames(marks.getString());
    // Names must match exactly. An empty part never matches, because unnamed rules have already
    // returned.
    return std::find(names.begin(), names.end(), m_szName) != names.end();
}

void ADL_Validation::setIsAlreadyShown(bool shown) {
    Node* node = ADL_Control::engineDialogNode();
    if (!node || !m_szName || !*m_szName) return;
    const DataType marks = node->getMeta(cszValidationsAlreadyShown);
    std::vector<std::string> names;
    // An empty meta value is skipped, since splitNames would yield one empty name and marking "X"
    // would then write ",X".
    if (marks.getType() == DataType::STRING && !marks.getString().empty()) names = splitNames(marks.getString());
    // Removing first keeps each name at most once: with "A,B", marking A gives "B,A" and unmarking
    // A gives "B".
    names.erase(std::remove(names.begin(), names.end(), m_szName), names.end());
    if (shown) names.push_back(m_szName);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "," : "") + names[i];
    node->setMeta(cszValidationsAlreadyShown, DataType(text));
}

const GotoNavigation::GotoRepresentation& ADL_Validation::getGotoRep(
    int index, const GotoNavigation::ExecuteContext& context) const {
    // A shared empty object gives a valid reference for an index out of range, such as -1 or the
    // count itself.
    static const GotoNavigation::GotoRepresentation empty;
    if (!isIndexInRange(index)) return empty;
    return m_gotoTargets[index]->execute(context);
}

std::string ADL_Validation::getGotoRepCaptionExpression(int index) const {
    return isIndexInRange(index) ? m_gotoCaptions[index] : std::string();
}
