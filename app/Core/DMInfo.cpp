/*
 * Implements cDMInfo and its four readers. cDMInfo finds its root node through the gateway
 * singleton at the first request, keeps the pointer, and answers each child request from it. Each
 * reader method asks for one child and passes the value through a helper, which returns it only
 * when its kind matches and otherwise returns the method's default. A missing child yields a
 * default DataType, which no helper accepts, so it too gives the default.
 */
#include "app/Core/DMInfo.h"

#include "app/Core/DataManagement.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"

namespace {

const char* const kModeRoot = "/.System.Program.Modus";
const char* const kOnlineRoot = "/.System.Program.OnlineInfo";
const char* const kConvertRoot = "/.System.Program.ConvertInfo";
const char* const kGeneralRoot = "/.System.Program.Allgemein";

// No conversion between kinds: an INT 1 under a BOOL setting gives the default.
bool boolOr(const DataType& value, bool defaultValue) {
    return value.getType() == DataType::BOOL ? value.getBool() : defaultValue;
}

int intOr(const DataType& value, int defaultValue) {
    return value.getType() == DataType::INT ? value.getInt() : defaultValue;
}

std::string textOr(const DataType& value, const std::string& defaultValue) {
    return value.getType() == DataType::STRING ? value.getString() : defaultValue;
}

}  // namespace

// --- cDMInfo ----------------------------------------------------------------------

cDMInfo::cDMInfo(const std::string& rootPath) : m_rootPath(rootPath) {}

// Assigns even a null result, so a later request looks the root up again.
Node* cDMInfo::GetNode() {
    m_pRoot = cDataManagement::theInstance()->GetNode(NDX(m_rootPath));
    return m_pRoot;
}

DataType cDMInfo::GetDataType(const std::string& child) {
    // Recorded before the lookup, so GetKeyName names the child even when this call throws.
    m_key = child;
    // The root is looked up only while none is kept; once found, the pointer is reused for every
    // later child.
    if (!m_pRoot && !GetNode()) throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage(cszNodeNotFound))) << child;
    Node* node = m_pRoot->getNode(NDX(child));
    m_lastValue = node ? node->get() : DataType();
    return m_lastValue;
}

// --- cDMMode ----------------------------------------------------------------------

cDMMode::cDMMode() : m_info(kModeRoot) {}

int cDMMode::GetStartAssiIndex() { return intOr(m_info.GetDataType("StartAssiIndex"), 0); }
bool cDMMode::GetShowStartAssi() { return boolOr(m_info.GetDataType("ShowStartAssi"), false); }
// Unlike the other switches of the mode, this one defaults to true.
bool cDMMode::getScannbarEnabled() { return boolOr(m_info.GetDataType("ScannbarEnabled"), true); }
bool cDMMode::GetShowStartTipsTricks() { return boolOr(m_info.GetDataType("ShowStartTipsTricks"), false); }
bool cDMMode::GetShowTipsTricks() { return boolOr(m_info.GetDataType("ShowTipsTricks"), false); }
bool cDMMode::GetAssiErmaessModus() { return boolOr(m_info.GetDataType("AssiErmaessModus"), false); }
bool cDMMode::GetAssiVorwegModus() { return boolOr(m_info.GetDataType("AssiVorwegModus"), false); }
std::string cDMMode::GetContentFiles() { return textOr(m_info.GetDataType("ContentFiles"), ""); }
std::string cDMMode::GetActiveContentFiles() { return textOr(m_info.GetDataType("ActiveContentFiles"), ""); }
std::string cDMMode::GetContentSection() { return textOr(m_info.GetDataType("ContentSection"), ""); }

// --- cDMOnline ----------------------------------------------------------------------

cDMOnline::cDMOnline() : m_info(kOnlineRoot) {}

std::string cDMOnline::GetSparGrenze() { return textOr(m_info.GetDataType("SparGrenze"), ""); }
std::string cDMOnline::GetSparGrenzeTicker() { return textOr(m_info.GetDataType("SparGrenzeTicker"), ""); }
std::string cDMOnline::GetSparGrenzeTooltipText() { return textOr(m_info.GetDataType("SparGrenzeTooltip"), ""); }
std::string cDMOnline::GetSparGrenzeTickerTooltipText() {
    return textOr(m_info.GetDataType("SparGrenzeTickerTooltip"), "");
}
std::string cDMOnline::GetSparGrenzeTooltipWaitText() { return textOr(m_info.GetDataType("SparGrenzeWaiting"), ""); }
// Without a STRING, the text names the node, e.g. "Expr.
// >>/.System.Program.OnlineInfo.ResultTooltip<< is not a STRING".
std::string cDMOnline::GetStabaTooltipText() { return textOrNotAString("ResultTooltip"); }
std::string cDMOnline::GetStabaTooltipWaitText() { return textOrNotAString("ResultWaiting"); }

std::string cDMOnline::textOrNotAString(const char* child) {
    // The fallback text is built on every call, even when the value is a STRING.
    return textOr(m_info.GetDataType(child),
                  std::string("Expr. >>") + kOnlineRoot + "." + child + "<< is not a STRING");
}

// --- cDMConvert -----------------------------------------------------------------------

cDMConvert::cDMConvert() : m_info(kConvertRoot) {}

// Nothing is caught here, so when "Messages" is not a CONTAINER, the data model's exception
// reaches the caller.
int cDMConvert::GetListCount() { return m_info.GetDataType("Messages").getContainer().size(); }

// --- cDMAllg ------------------------------------------------------------------------

cDMAllg::cDMAllg() : m_info(kGeneralRoot) {}

bool cDMAllg::GetShowEuroToggle() { return boolOr(m_info.GetDataType("DisplayAltCurrency"), true); }
