/*
 * The first-pass layout context holds the cursor, margins, page geometry, font stack and edit-box
 * values, runs the form's script from execute, and files every item that elements add into the
 * current chapter or the header chapter. The constructor runs the print file's form and
 * sensi-offset elements, then activates the default page setup, which runs the margin and
 * orientation elements and recomputes the print area. NEWPAGE starts a new chapter, and
 * endOfDocument hands over to runPass2. pass1_processHeader lays out the header into its own
 * chapter and answers its height.
 */
#include "datamodel/layout/Pass1Context.h"

#include "datamodel/layout/DMPrintFileContext.h"
#include "datamodel/layout/HighLightItems.h"
#include "datamodel/layout/IRenderingDevice.h"
#include "datamodel/layout/LayoutManager.h"
#include "datamodel/layout/PlacementElements.h"
#include "datamodel/layout/PrintableFontItems.h"
#include "datamodel/layout/RunTimeDmiVars.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"

#include <algorithm>
#include <cstdlib>

Pass1Context::Pass1Context(std::istream& in, std::ostream& out, DMSchemaContext& schema,
                           DMScriptFileContext* fileContext, LayoutManager* layoutManager, IRenderingDevice* device,
                           DMScriptElement* root)
    : MultiPassContextBase(in, out, schema, fileContext, root), m_layoutManager(layoutManager), m_device(device) {
    // The default font exists before the form element runs, so getFont never answers null.
    setupDefaultFont();
    if (DMPrintFileContext* printFile = printFileContext()) {
        m_formElement = printFile->getForm();
        m_sensiOffsetElement = printFile->getSensiOffset();
    }
    if (m_formElement) m_formElement->execute(*this);
    if (m_sensiOffsetElement) m_sensiOffsetElement->execute(*this);
    // Portrait is the fallback; setActivePageSetup below runs the orientation element if the
    // layout has one.
    m_orientation = PI::PORTRAIT;
    setActivePageSetup(DMPrintFileContext::sm_defaultLayoutName, nullptr);
}

Pass1Context::~Pass1Context() = default;

DMPrintFileContext* Pass1Context::printFileContext() const {
    return dynamic_cast<DMPrintFileContext*>(getFileContext());
}

RunTimeDmiVars& Pass1Context::getRunTimeDmiVars() {
    // One static instance is shared by every context.
    static RunTimeDmiVars names;
    return names;
}

// --- cursor and geometry -----------------------------------------------------

PI_Point Pass1Context::getCursorPos() const {
    // The cursor is relative to the offset and the top-left margin; for example, cursor x 100,
    // offset 20 and left margin 500 give x 620.
    return PI_Point{m_cursorX + m_offsetX + m_marginLeft, m_cursorY + m_offsetY + m_marginTop};
}

PI_Point Pass1Context::getCursorBottomPos() const {
    PI_Point point = getCursorPos();
    point.y += m_lineHeight;
    return point;
}

int Pass1Context::getSpaceToRightMargin() const {
    // The sum is formed in long long so a print width near kLargest cannot overflow int.
    return static_cast<int>(static_cast<long long>(m_printWidth) + m_marginLeft - getCursorPos().x);
}

int Pass1Context::getMaxAllowedBottomPos() const {
    return static_cast<int>(std::min<long long>(static_cast<long long>(m_printHeight) + m_marginTop, kLargest));
}

bool Pass1Context::moveCursor(int x, int y, bool relative) {
    // An x of -32767 leaves x unchanged, and an absolute x clears the element width.
    if (x != -32767) {
        if (relative) {
            m_cursorX += x;
        } else {
            m_cursorX = x;
            m_elementWidth = 0;
        }
    }
    // A y of -32767 is a line feed: the cursor drops by the line height and the line starts empty.
    // A y of -32768 leaves y alone, and an absolute y clears the element and line heights.
    if (y == -32767) {
        m_cursorY += m_lineHeight;
        m_elementHeight = 0;
        m_lineHeight = 0;
    } else if (y != -32768) {
        if (relative) {
            m_cursorY += y;
        } else {
            m_cursorY = y;
            m_elementHeight = 0;
            m_lineHeight = 0;
        }
    }
    // Only x is checked; the result tells whether the new x lies inside the print area.
    return isValidXCursorPosition(getCursorPos().x);
}

bool Pass1Context::moveCursorByPrntUnits(int x, int y, bool relative) {
    return moveCursor(mapXPrntUnit2DeviceUnit(x), mapYPrntUnit2DeviceUnit(y), relative);
}

bool Pass1Context::moveRelative(int dx, int dy) {
    if (dy != 0 && m_lineHeight != 0) m_lineHeight -= dy;
    return moveCursor(mapXPrntUnit2DeviceUnit(dx), mapYPrntUnit2DeviceUnit(dy), true);
}

void Pass1Context::setPrintelementSize(int width, int height) {
    m_elementWidth = width;
    m_elementHeight = height;
    // The line height keeps the tallest element on the line; a height of 0 resets it.
    if (height > m_lineHeight || height == 0) m_lineHeight = height;
}

void Pass1Context::resetCursor() {
    m_cursorX = 0;
    m_cursorY = 0;
    setPrintelementSize(0, 0);
}

bool Pass1Context::isValidXCursorPosition(int x) const {
    // Forms and no-bounds mode accept any position.
    if (isForm() || m_noBounds) return true;
    return x >= m_marginLeft && static_cast<long long>(x) <= static_cast<long long>(m_marginLeft) + m_printWidth;
}

bool Pass1Context::isValidYCursorPosition(int y) const {
    if (isForm() || m_noBounds) return true;
    return y >= m_marginTop && y <= getMaxAllowedBottomPos();
}

bool Pass1Context::isValidCursorPosition(const PI_Point& point) const {
    return isValidXCursorPosition(point.x) && isValidYCursorPosition(point.y);
}

bool Pass1Context::setOffset(int x, int y) {
    m_offsetX = mapXPrntUnit2DeviceUnit(x);
    m_offsetY = mapYPrntUnit2DeviceUnit(y);
    return true;
}

void Pass1Context::setSensiOffset(int x, int y) {
    m_sensiOffsetX = x;
    m_sensiOffsetY = y;
}

bool Pass1Context::setMargins(int top, int left, int right, int bottom) {
    m_marginTop = top;
    m_marginLeft = left;
    m_marginRight = right;
    m_marginBottom = bottom;
    return true;
}

bool Pass1Context::setOrientation(PI::PageOrientation orientation) {
    m_orientation = orientation;
    // Without a device the page is a kLargest square.
    const PI_Point page = m_device ? m_device->getPageSize(orientation) : PI_Point{kLargest, kLargest};
    m_pageWidth = page.x;
    m_pageHeight = page.y;
    // The print area is the page minus the margins. setMargins does not recompute it, so margins
    // must be set before this call, as setActivePass2PageSetup does.
    m_printWidth = m_pageWidth - m_marginLeft - m_marginRight;
    m_printHeight = m_pageHeight - m_marginTop - m_marginBottom;
    if (m_device) m_device->onOrientationChanged(orientation);
    return true;
}

// --- fonts -------------------------------------------------------------------

PrintableFontItemImpl* Pass1Context::getFont() const {
    // With an empty stack the default font is current, so popFont can never remove it.
    return m_fonts.empty() ? m_defaultFont.get() : m_fonts.back();
}

PrintableFontItemImpl* Pass1Context::popFont() {
    if (m_fonts.empty()) return m_defaultFont.get();
    m_fonts.pop_back();
    return getFont();
}

void Pass1Context::modifyCurrentFont(const PrintableFontItemImpl* font) {
    // Overwrites the current font in place, which is the default font when the stack is empty.
    if (font) *getFont() = *font;
}

void Pass1Context::setupDefaultFont() {
    m_defaultFont = std::make_unique<PrintableFontItemImpl>();
    int size = 0;
    const char* face = m_device ? m_device->getDefaultProportionalFont(size) : nullptr;
    m_defaultFont->setFontFace(face ? face : "");
    // The device's size is multiplied by ten; for example, 10 becomes 100.
    m_defaultFont->setFontSize(static_cast<short>(size * 10));
    m_defaultFont->setItemColor(m_fontColor[0], m_fontColor[1], m_fontColor[2]);
}

// --- document and items --------------------------------------------------------

void Pass1Context::setForm() {
    m_form = 1;
    // isForm turns off the cursor bounds checks.
    if (m_layoutManager) m_layoutManager->setForm(true);
}

void Pass1Context::setHasImage() {
    if (m_layoutManager) m_layoutManager->setHasImage();
}

bool Pass1Context::addItem(const LayoutItem* item, bool advance) {
    auto* owned = const_cast<LayoutItem*>(item);
    // A null item counts as success.
    if (!owned) return true;
    // The first item creates the first chapter lazily.
    if (!m_currentChapter) pass1_nextChapter();
    Chapter* target = m_headerMode ? &m_headerChapter : m_currentChapter;
    if (owned->getItemType() == LayoutItem::CONTROL_SPLIT) {
        // A header cannot be split.
        if (m_headerMode) {
            delete owned;
            return true;
        }
        // A split is listed in the chapter's splits and, below, also filed in its items;
        // Chapter::clear deletes it through items only.
        m_currentChapter->splits.emplace_back(static_cast<SplitLayoutControlItem*>(owned));
    }
    // With advance, the cursor moves right by the item's width, the line takes the item's height,
    // and the chapter's bottom tracks the lowest item. For example, a rectangle from x 100 to 400
    // and y 50 to 90 moves the cursor 300 right and sets the element height to 40.
    if (!owned->isLayoutControlItem() && advance) {
        target->count += 1;
        const PI_Rect& r = owned->getItemRect();
        moveCursor(std::abs(r.right - r.left), 0, true);
        setPrintelementSize(0, std::abs(r.bottom - r.top));
        target->bottom = std::max(target->bottom, r.bottom);
    }
    target->items.emplace_back(owned);
    // Once any item prints on paper, the chapter stays printable.
    target->printable = target->printable || owned->isPrintableOnPaper();
    return true;
}

bool Pass1Context::addMouseSensiItem(PrintItemMouseSensi* item) { return addItem(item, false); }

bool Pass1Context::newPage() {
    pass1_nextChapter();
    return true;
}

bool Pass1Context::endOfDocument() { return runPass2(); }

void Pass1Context::pass1_nextChapter() {
    // The remembered box is reset so no box value carries over into the new chapter.
    m_lastBoxRect = PI_Rect{kLargest, kLargest, kLargest, kLargest};
    m_lastBoxValue = 0;
    // The first chapter keeps whatever cursor the elements set before it; every later chapter
    // starts at the top-left.
    if (!m_chapters.empty()) resetCursor();
    m_chapters.push_back(std::make_unique<Chapter>());
    m_currentChapter = m_chapters.back().get();
}

// --- headers and page layouts -----------------------------------------------------

void Pass1Context::setHeader(DMPrintElementHeader* header) {
    m_headerElement = header;
    m_headerNode = selNode();
    m_headerOffsetX = m_offsetX;
    m_headerOffsetY = m_offsetY;
    m_headerRecorded = true;
}

bool Pass1Context::setActivePageSetup(const std::string& name, const std::string* messagePrefix) {
    return setActivePass2PageSetup(name, messagePrefix, false);
}

bool Pass1Context::setActivePass2PageSetup(const std::string& name, const std::string* messagePrefix, bool) {
    DMPrintFileContext* printFile = printFileContext();
    if (!printFile || !printFile->setActiveLayout(name)) return false;
    m_headerElement = printFile->getHeader();
    m_marginElement = printFile->getMargin();
    m_orientationElement = printFile->getOrientation();
    // A header that comes with a page layout before any HEADER element ran
    // is laid out where the layout took effect.
    if (m_headerElement && !m_headerRecorded) {
        m_headerNode = selNode();
        m_headerOffsetX = m_offsetX;
        m_headerOffsetY = m_offsetY;
        m_headerRecorded = true;
    }
    bool ok = true;
    // The margin element runs before the orientation element, and a failure of either makes the
    // result false.
    if (m_marginElement) ok = m_marginElement->execute(*this) == DMScriptElement::EXEC_DONE;
    if (m_orientationElement)
        ok = m_orientationElement->execute(*this) == DMScriptElement::EXEC_DONE && ok;
    else
        m_orientation = PI::PORTRAIT;
    // Recomputes the print area with the margins just set.
    setOrientation(m_orientation);
    if (!ok && messagePrefix) setScriptErrorMsg(*messagePrefix + "USE_PAGESETUP ist fehlgeschlagen");
    return ok;
}

int Pass1Context::pass1_processHeader(int& headerTop) {
    m_headerMode = true;
    // Each call empties the header chapter, deleting the previous header's items.
    m_headerChapter.clear();
    m_headerChapter.count = 0;
    const int savedPass = m_pass;
    // The header is filed in the filing pass, and the caller's pass is restored afterward.
    m_pass = PASS_FILING;
    resetCursor();
    headerTop = getCursorPos().y;
    int height = 0;
    if (m_headerElement) {
        // A header starts with the default font.
        const std::deque<PrintableFontItemImpl*> fonts = m_fonts;
        m_fonts.clear();
        // The header runs on the node selected when it was recorded, or on the root.
        pushNode(m_headerNode ? m_headerNode : rootNode());
        setOffset(m_headerOffsetX, m_headerOffsetY);
        m_headerElement->executeHeader(*this);
        popNode();
        m_fonts = fonts;
        // A line feed closes the header's last line, and the height is its bottom minus the top;
        // for example, top 500 and bottom 800 give 300.
        moveCursor(0, -32767, true);
        m_cursorX = 0;
        height = getCursorBottomPos().y - headerTop;
    }
    m_headerMode = false;
    m_pass = savedPass;
    return height;
}

// --- values for boxes ----------------------------------------------------------------

bool Pass1Context::setShowBoxValue(bool show) {
    // Answers the previous setting so a caller can restore it.
    const bool previous = m_showBoxValue;
    m_showBoxValue = show;
    return previous;
}

void Pass1Context::setLastBoxRect(const PI_Rect& rect, int value) {
    m_lastBoxRect = rect;
    m_lastBoxValue = value;
}

bool Pass1Context::setPageEditDataSource(Node* node) {
    if (!node) return false;
    // The name is kept even when the node turns out not to be a usable table.
    m_pageEditDataSource = node->getVQName();
    auto* table = dynamic_cast<NodeTable*>(node);
    if (!table) return false;
    const NDX keyPath(PrintItemEditable::getColumnName(PrintItemEditable::COLUMN_KEY));
    const NDX valuePath(PrintItemEditable::getColumnName(PrintItemEditable::COLUMN_VALUE));
    const int rows = table->count();
    // Rows are numbered from 1. A row without key or value, or with a non-string one, stops the
    // load with false but keeps the values already read. A duplicate key keeps the last value.
    for (int row = 1; row <= rows; ++row) {
        Node* record = table->getNodeNum(static_cast<std::uint16_t>(row));
        Node* key = record ? record->getNode(keyPath) : nullptr;
        Node* value = record ? record->getNode(valuePath) : nullptr;
        if (!key || !value) return false;
        const DataType keyText = key->get();
        const DataType valueText = value->get();
        if (keyText.getType() != DataType::STRING || valueText.getType() != DataType::STRING) return false;
        m_editBoxValues[keyText.getString()] = valueText.getString();
    }
    return true;
}

const std::string& Pass1Context::getEditBoxValue(const std::string& key) const {
    // An unknown key answers a reference to a static empty string, which stays valid for the
    // program's lifetime.
    static const std::string empty;
    auto found = m_editBoxValues.find(key);
    return found != m_editBoxValues.end() ? found->second : empty;
}

// --- the run ---------------------------------------------------------------------

bool Pass1Context::execute() {
    setOrientation(PI::PORTRAIT);
    // The device's begin and end calls bracket the run even when the script fails; a null root
    // makes the run fail.
    if (m_device) m_device->onBeginRendering();
    m_pass = PASS_FILING;
    const bool ok = m_root && m_root->execute(*this) == DMScriptElement::EXEC_DONE;
    if (m_device) m_device->onEndRendering();
    return ok;
}
