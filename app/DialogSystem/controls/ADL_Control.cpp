// The control base: construction, the common record and its parts, the
// tree, cloning and destruction, help topics, fonts and the search.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/Core/ContainerManager.h"
#include "app/Core/DataManagement.h"
#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_ExpressionObserver.h"
#include "app/DialogSystem/controls/ADL_PreValidation.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/stream/Font.h"
#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/DialogSystem/stream/Rect.h"
#include "base/StringFunctions.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <cstring>

// Shared by all controls; each constructor given an engine overwrites it, so the engine passed
// last applies to every control.
DialogSystem* ADL_Control::m_pDlgMan = nullptr;

Node* ADL_Control::engineDialogNode() { return m_pDlgMan ? m_pDlgMan->getDialogNode() : nullptr; }

bool ADL_Control::isVirtualDialog() { return m_pDlgMan && m_pDlgMan->isVirtualRequest(); }

namespace {

// Part mask bits.
enum PartBit : std::uint32_t {
    // Each set bit of the part mask adds one part to the control record, read by readParts in
    // ascending bit order.
    PART_FONT = 1u << 0,
    PART_VISIBLE = 1u << 1,
    PART_DEF_VISIBLE = 1u << 2,
    PART_GREY = 1u << 3,
    PART_HELP_PAGE = 1u << 4,
    PART_CAPTION = 1u << 5,
    PART_PRECISION = 1u << 6,
    PART_FILTER = 1u << 7,
    PART_VALIDATIONS = 1u << 8,
    PART_COND_HELP = 1u << 9,
    PART_COMBO_INFO = 1u << 11,
    PART_DESTINATION = 1u << 12,
    PART_TOOLTIP = 1u << 13,
    PART_RADIO_VALUE = 1u << 14,
    PART_BITMAP = 1u << 15,
    PART_DLG_PROPERTIES = 1u << 16,
    PART_LG_PROPERTIES = 1u << 17,
    PART_IMPORT_EXPR = 1u << 18,
    PART_ACTIONS = 1u << 19,
    PART_TOPIC = 1u << 20,
    PART_DIST_PROPERTIES = 1u << 21,
};

// Every control asks while its dialog is read; containers stay for the run.
QString helpPageName(std::uint16_t page) {
    // Fetched once on the first call and reused for every later one.
    static ContainerIndex* const help = ContainerManager::theInstance()->getContainer("help");
    return help->getPageName(page);
}

}  // namespace

ADL_Control::ADL_Control() = default;

// Sets the shared engine pointer for all controls, not only this one; the other fields keep their
// defaults until import.
ADL_Control::ADL_Control(DialogSystem* engine) { m_pDlgMan = engine; }

ADL_Control::~ADL_Control() {
    // For a non-clone this also destroys the whole child tree; the widget is then unlinked so it
    // no longer points at this control.
    destroyOwnedParts();
    registerUIInterface(nullptr);
}

void ADL_Control::destroyOwnedParts() {
    // The observers are this control's own, also in a clone.
    m_pCaptionObserver.reset();
    m_pVisibleObserver.reset();
    m_pGreyObserver.reset();
    // A clone only forgets the shared pointers, because deleting them would free the parts of the
    // control it was copied from.
    if (!m_bClone) {
        delete m_pRect;
        delete m_pPrecision;
        delete m_pDlgProperties;
        delete m_pLGProperties;
        delete m_pDistProperties;
        delete m_pComboInfo;
        // The default font belongs to m_pDefaultFont, so it is skipped here to avoid deleting it
        // twice.
        if (m_pFont != m_pDefaultFont.get()) delete m_pFont;
        delete m_pDestDlgInfo;
        m_validations.destroy();
        m_actions.destroy();
        m_condHelp.destroy();
        m_childs.destroy();
    }
    // Nulled for owner and clone alike, so operator= can fill the fields again from another
    // control.
    m_pRect = nullptr;
    m_pPrecision = nullptr;
    m_pDlgProperties = nullptr;
    m_pLGProperties = nullptr;
    m_pDistProperties = nullptr;
    m_pComboInfo = nullptr;
    m_pFont = nullptr;
    m_pDestDlgInfo = nullptr;
    // Points at one of the rules of m_validations, so it is forgotten together with the list.
    m_pPresValidation = nullptr;
    m_validations.clear();
    m_actions.clear();
    m_condHelp.clear();
    m_childs.clear();
}

ADL_Control& ADL_Control::operator=(ADL_Control& other) {
    if (&other == this) return *this;
    // A control that owned its parts frees them before it takes over the other's.
    destroyOwnedParts();
    // Set before the shared pointers are copied, so this control's destructor leaves them to the
    // control they came from.
    m_bClone = true;
    m_dwStyle = other.m_dwStyle;
    m_bVisible = other.m_bVisible;
    m_bGrey = other.m_bGrey;
    m_bValuePresent = other.m_bValuePresent;
    m_wTabId = other.m_wTabId;
    m_bTabStop = other.m_bTabStop;
    m_wTypeID = other.m_wTypeID;
    m_dwFlags = other.m_dwFlags;
    m_wHelpPage = other.m_wHelpPage;
    m_pDestDlgInfo = other.m_pDestDlgInfo;
    m_wRadioReturn = other.m_wRadioReturn;
    m_szBitmapName = other.m_szBitmapName;
    m_szGrey = other.m_szGrey;
    m_szVisible = other.m_szVisible;
    m_szDefVisible = other.m_szDefVisible;
    m_pParent = other.m_pParent;
    m_pPresValidation = other.m_pPresValidation;
    m_szDataSource = other.m_szDataSource;
    m_sCaption = other.m_sCaption;
    m_szFilter = other.m_szFilter;
    m_szToolTip = other.m_szToolTip;
    m_pBoundNode = other.m_pBoundNode;
    m_pFont = other.m_pFont;
    m_pComboInfo = other.m_pComboInfo;
    m_pRect = other.m_pRect;
    m_pPrecision = other.m_pPrecision;
    m_condHelp = other.m_condHelp;
    m_validations = other.m_validations;
    m_actions = other.m_actions;
    m_helpTopic = other.m_helpTopic;
    m_viewTopic = other.m_viewTopic;
    m_topicProperties = other.m_topicProperties;
    m_childs = other.m_childs;
    m_pDlgProperties = other.m_pDlgProperties;
    m_pLGProperties = other.m_pLGProperties;
    m_pDistProperties = other.m_pDistProperties;
    m_szImportExpr = other.m_szImportExpr;
    // The pre-validation is not shared; the clone starts with none, without a widget and with its
    // internal error reported as not yet shown.
    m_pPreValidation.reset();
    registerUIInterface(nullptr);
    m_bInternalErrorShown = false;
    return *this;
}

// --- reading ----------------------------------------------------------------

bool ADL_Control::import(ImportInfo* info) {
    // Field order of the common record: tab id, name, source position when debug information is
    // present, style, part mask, rect, data source, then the parts that the mask selects.
    m_wTabId = info->getWord();
    m_sName = info->getString();
    // An unnamed control is named after its tab id; for example, tab id 12 gives "12_ID".
    if (m_sName.empty()) m_sName = std::to_string(m_wTabId) + "_ID";
    m_bDebugInfo = info->hasDebugInfo();
    if (m_bDebugInfo) {
        m_szFileName = info->getString();
        m_wLineNumber = info->getWord();
    }
    m_dwStyle = info->getDword();
    const std::uint32_t mask = info->getDword();
    // The rect is read for every control, whatever the mask says.
    m_pRect = info->getRect();
    m_szDataSource = info->getString();
    readParts(info, mask);
    if (info->failed()) return false;
    // The parent has already built its topics before it reads its children, so groupHelpOf here
    // can use the topics of the ancestors.
    buildHelpTopics();
    if (!createSubControls(info) || info->failed()) return false;
    // Runs only after the whole subtree has been read.
    evalVisibilityCond();
    evalGreyCond();
    return true;
}

void ADL_Control::readParts(ImportInfo* info, std::uint32_t mask) {
    // In ascending bit order; a part the stream cannot hold ends the record.
    if (mask & PART_FONT) m_pFont = info->getFont();
    if (mask & PART_VISIBLE) m_szVisible = info->getString();
    if (mask & PART_DEF_VISIBLE) m_szDefVisible = info->getString();
    if (mask & PART_GREY) m_szGrey = info->getString();
    if (mask & PART_HELP_PAGE) m_wHelpPage = info->getWord();
    if (mask & PART_CAPTION) m_sCaption = info->getString();
    if (mask & PART_PRECISION) m_pPrecision = info->getPrecision();
    if (mask & PART_FILTER) m_szFilter = info->getString();
    if (info->failed()) return;
    if (mask & PART_VALIDATIONS) m_validations = info->getValidation();
    if (info->failed()) return;
    if (mask & PART_COND_HELP) m_condHelp = info->getCondHelp();
    if (mask & PART_COMBO_INFO) m_pComboInfo = info->getComboInfo();
    if (info->failed()) return;
    if (mask & PART_DESTINATION) m_pDestDlgInfo = info->getDestDlgInfo();
    if (mask & PART_TOOLTIP) m_szToolTip = info->getString();
    if (mask & PART_RADIO_VALUE) m_wRadioReturn = info->getWord();
    if (mask & PART_BITMAP) m_szBitmapName = info->getString();
    if (info->failed()) return;
    if (mask & PART_DLG_PROPERTIES) m_pDlgProperties = info->getDlgProps();
    if (mask & PART_LG_PROPERTIES) m_pLGProperties = info->getLGProps();
    if (mask & PART_IMPORT_EXPR) m_szImportExpr = info->getString();
    if (info->failed()) return;
    if (mask & PART_ACTIONS) m_actions = info->getActions();
    if (info->failed()) return;
    if (mask & PART_TOPIC) m_topicProperties = info->getTopicProperties();
    if (mask & PART_DIST_PROPERTIES) m_pDistProperties = info->getDistProps();
}

void ADL_Control::buildHelpTopics() {
    // The help page number is turned into a topic name through the help container, and the group
    // topic is taken from the ancestors.
    m_helpTopic.setTopicName(helpPageName(m_wHelpPage));
    m_helpTopic.setGroupTopicName(groupHelpOf(m_helpTopic.getTopicName()));

    m_viewTopic.setTopicName(Encoding::toQString(m_topicProperties.getTopicName()));
    const std::string& params = m_topicProperties.getTopicParams();
    // Without parameters the view topic keeps only its name; otherwise they are parsed against the
    // engine's dialog node and the dialog's variables.
    if (params.empty()) return;
    DMInterpreter interpreter(nullptr);
    m_viewTopic.setTopicArgumentList(
        interpreter.containerFromParamList(params.c_str(), engineDialogNode(), getDialogVariables(), false));
}

// The base reads no children, so a simple control leaves the stream at the end of its own record.
bool ADL_Control::createSubControls(ImportInfo*) { return true; }

// --- values ------------------------------------------------------------------

DataType ADL_Control::getControlData() { return DataType(); }

// The text last stored by setDefaultValue.
std::string ADL_Control::getDisplayValue() { return m_sDefaultValue; }

std::string ADL_Control::getNodeValue(const std::string& path) {
    Node* node = cDataManagement::theInstance()->GetNode(NDX(path));
    if (!node) return std::string();
    const DataType value = node->get();
    // A missing node or one that does not hold a string gives "".
    return value.getType() == DataType::STRING ? value.asString(false, 2) : std::string();
}

std::string ADL_Control::getSearchValue(const char*) { return getDisplayValue(); }

void ADL_Control::getDMValue(void*&) {}

void ADL_Control::setDMValue() {}

// Both outputs are set to zero.
void ADL_Control::getDmEuroValue(double& euro, double& other) { euro = other = 0; }

// A null text is stored as "".
void ADL_Control::setDefaultValue(const char* text) { m_sDefaultValue = text ? text : ""; }

void ADL_Control::setEnteredText(const char* text) {
    // A null text clears the stored copy, so getEnteredText then returns null.
    if (!text) {
        m_pszEnteredText.reset();
        return;
    }
    const std::size_t length = std::strlen(text);
    m_pszEnteredText = std::make_unique<char[]>(length + 1);
    // Copies the terminator too, hence length + 1.
    std::memcpy(m_pszEnteredText.get(), text, length + 1);
}

// False while no text has been entered; otherwise true when the entered text differs from the
// shown one.
bool ADL_Control::isModified() { return m_pszEnteredText && m_sDefaultValue != m_pszEnteredText.get(); }

bool ADL_Control::setDebugInfo(bool on) {
    const bool previous = m_bDebugInfo;
    // The caller can restore the returned value later.
    m_bDebugInfo = on;
    return previous;
}

// --- the tree -------------------------------------------------------------------

void ADL_Control::initCtrl(bool insert) {
    // With false, or without an engine, the base does nothing.
    if (insert && m_pDlgMan) m_pDlgMan->insertControl(this);
}

ADL_Control* ADL_Control::getRoot() {
    ADL_Control* control = this;
    while (ADL_Control* parent = control->getParentPtr()) control = parent;
    return control;
}

ADL_TableBaseControl* ADL_Control::getTableBaseControl() { return nullptr; }

ADL_TableControl* ADL_Control::getTableControl() {
    // Every control walks this on binding: the type code says it quicker
    // than the run-time type.
    static constexpr std::uint16_t kTable = typeCode('T', 'A');
    ADL_Control* parent = getParentPtr();
    if (!parent) return nullptr;
    if (parent->getwTypeID() == kTable) return static_cast<ADL_TableControl*>(parent);
    // Only two levels are checked: a cell directly in the table, or one inside a container that is
    // itself in the table.
    ADL_Control* grandparent = parent->getParentPtr();
    return grandparent && grandparent->getwTypeID() == kTable ? static_cast<ADL_TableControl*>(grandparent) : nullptr;
}

void ADL_Control::reInit() {
    // The base does nothing itself and only passes the call down the tree.
    for (ADL_Control* child : m_childs) child->reInit();
}

std::uint16_t ADL_Control::getWidth() {
    // Truncated to 16 bits; 0 without a rect.
    return m_pRect ? static_cast<std::uint16_t>(m_pRect->layoutWidth()) : 0;
}

std::uint16_t ADL_Control::getHeight() {
    return m_pRect ? static_cast<std::uint16_t>(m_pRect->layoutHeight()) : 0;
}

int ADL_Control::getBottom() { return 0; }

bool ADL_Control::reOrderChilds() { return true; }

bool ADL_Control::reOrderLayout() { return true; }

void ADL_Control::reclyReOrderChilds() {
    // Depth first: each child's subtree is reordered before the child itself. The control the call
    // starts from is not reordered.
    for (ADL_Control* child : m_childs) {
        child->reclyReOrderChilds();
        child->reOrderChilds();
    }
}

void ADL_Control::reclyReOrderLayout() {
    for (ADL_Control* child : m_childs) {
        child->reclyReOrderLayout();
        child->reOrderLayout();
    }
}

bool ADL_Control::isVisible() {
    // Visible only when its own flag and the flags of all its ancestors are set, so one hidden
    // ancestor hides the whole subtree.
    if (!m_bVisible) return false;
    ADL_Control* parent = getParentPtr();
    return parent ? parent->isVisible() : true;
}

bool ADL_Control::isGrey() {
    // Grey when its own flag or the flag of any ancestor is set.
    if (m_bGrey) return true;
    ADL_Control* parent = getParentPtr();
    return parent ? parent->isGrey() : false;
}

Font* ADL_Control::getFont() {
    for (ADL_Control* control = this; control; control = control->getParentPtr())
        if (control->m_pFont) return control->m_pFont;
    // Reached only when no control up the tree has a font. From then on this control's m_pFont is
    // the default, so later calls and descendants that look up the tree stop here.
    m_pDefaultFont = std::make_unique<Font>();
    m_pFont = m_pDefaultFont.get();
    return m_pFont;
}

void ADL_Control::registerUIInterface(UI_Interface* widget) {
    // The old widget is told to drop this control before the new one is linked; passing null only
    // unlinks.
    if (m_pUIInterface) m_pUIInterface->setADLControl(nullptr);
    m_pUIInterface = widget;
    if (m_pUIInterface) m_pUIInterface->setADLControl(this);
}

// --- help -------------------------------------------------------------------------

HelpTopic ADL_Control::getHelpTopic() {
    // In a virtual dialog the conditions are not evaluated and the control's own topic applies.
    if (m_condHelp.empty() || isVirtualDialog()) return m_helpTopic;
    for (CondHelp* entry : m_condHelp) {
        const DataType result = evaluate(entry->m_szCondition);
        // A result that is not a boolean is skipped like false, so the first condition that yields
        // true wins.
        if (result.getType() != DataType::BOOL || !result.getBool()) continue;
        const QString topicName = helpPageName(entry->m_helpPage);
        return HelpTopic(topicName, groupHelpOf(topicName));
    }
    return m_helpTopic;
}

QString ADL_Control::currentHelpTopicName() {
    // Skips building the HelpTopic when no condition can change the answer.
    if (m_condHelp.empty() || isVirtualDialog()) return m_helpTopic.getTopicName();
    return getHelpTopic().getTopicName();
}

QString ADL_Control::groupHelpOf(const QString& topicName) {
    QString result;
    // Walks upward from the parent and stops at the first ancestor after one whose name is
    // non-empty and differs from topicName. For example, a parent named like topicName and a
    // grandparent named "B" give "B". With no such ancestor, the root's name comes back.
    for (ADL_Control* ancestor = getParentPtr(); ancestor; ancestor = ancestor->getParentPtr()) {
        if (!result.isEmpty() && result != topicName) break;
        result = ancestor->currentHelpTopicName();
    }
    return result;
}

std::string ADL_Control::getGroupHelp(const std::string& topicName) {
    return Encoding::fromQString(groupHelpOf(Encoding::toQString(topicName)));
}

// --- search -------------------------------------------------------------------------

bool ADL_Control::searchText(const std::string& text) {
    // Hidden controls never match; otherwise the display value must contain the text, ignoring
    // case.
    return isVisible() && compareText(getDisplayValue(), text);
}

bool ADL_Control::compareText(const std::string& text, const std::string& searchText) {
    return StringFunctions::containsNoCase(text, searchText);
}
