#pragma once
// The state of a layout run as the print elements see it: a cursor over an
// endless sheet, page geometry and margins, the font stack, headers and
// page layouts, the values boxes read, and the filing of items into
// chapters. Positions are device units, which are print units (10
// micrometres) here; the cursor is relative to the origin, which lies at
// the origin offset inside the margins.

#include "datamodel/layout/MultiPassContextBase.h"
#include "datamodel/layout/PrintInterfaceTypes.h"
#include "datamodel/model/NDX.h"

#include <climits>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

class DMPrintElementForm;
class DMPrintElementHeader;
class DMPrintElementMargin;
class DMPrintElementOrientation;
class DMPrintElementSensiOffset;
class DMPrintFileContext;
class IRenderingDevice;
class LayoutManager;
class Node;
class PrintItemMouseSensi;
class PrintableFontItemImpl;
class RunTimeDmiVars;

class Pass1Context : public MultiPassContextBase {
public:
    static constexpr int kLargest = INT_MAX;

    Pass1Context(std::istream& in, std::ostream& out, DMSchemaContext& schema, DMScriptFileContext* fileContext,
                 LayoutManager* layoutManager, IRenderingDevice* device, DMScriptElement* root);
    ~Pass1Context() override;

    // --- cursor and geometry ---------------------------------------------
    // The cursor on the sheet.
    PI_Point getCursorPos() const;
    // The cursor with the line's height added to y.
    PI_Point getCursorBottomPos() const;
    int getSpaceToRightMargin() const;
    PI_Point getPrintAreaSize() const { return PI_Point{m_printWidth, m_printHeight}; }
    int getMaxAllowedBottomPos() const;
    // x -32767 keeps x; y -32767 starts a new line, -32768 keeps y; an
    // absolute y also starts a new line. Whether the new x lies inside the
    // printable width; the move stays made either way.
    bool moveCursor(int x, int y, bool relative);
    bool moveCursorByPrntUnits(int x, int y, bool relative);
    // A move that also keeps the line's extent above the cursor.
    bool moveRelative(int dx, int dy);
    void setPrintelementSize(int width, int height);
    void resetCursor();
    bool isValidXCursorPosition(int x) const;
    bool isValidYCursorPosition(int y) const;
    bool isValidCursorPosition(const PI_Point& point) const;
    virtual bool setOffset(int x, int y);
    void setSensiOffset(int x, int y);
    PI_Point getSensiOffset() const { return PI_Point{m_sensiOffsetX, m_sensiOffsetY}; }
    PI_Point getOffset() const { return PI_Point{m_offsetX, m_offsetY}; }
    // Note the order; the print area follows at the next orientation.
    bool setMargins(int top, int left, int right, int bottom);
    bool setOrientation(PI::PageOrientation orientation);
    PI::PageOrientation getOrientation() const { return m_orientation; }
    void setSplitArea(int percentage) { m_splitPercentage = percentage; }
    int mapXPrntUnit2DeviceUnit(int value) const { return value; }
    int mapYPrntUnit2DeviceUnit(int value) const { return value; }
    // The height of the last box placed on the current line; 0 when none.
    int getElementHeight() const { return m_elementHeight; }
    int getLineHeight() const { return m_lineHeight; }

    // --- fonts -------------------------------------------------------------
    // The top of the stack, or the default font.
    PrintableFontItemImpl* getFont() const;
    void pushFont(PrintableFontItemImpl* font) { m_fonts.push_back(font); }
    // The new current font; with an empty stack the default font, unchanged.
    PrintableFontItemImpl* popFont();
    void modifyCurrentFont(const PrintableFontItemImpl* font);
    void setupDefaultFont();
    PrintableFontItemImpl* getDefaultFont() const { return m_defaultFont.get(); }

    // --- selected nodes ----------------------------------------------------
    void pushNodeTypeSafe(Node* node, DMScriptElement*) { pushNode(node); }
    void popNodeTypeSafe(DMScriptElement*) { popNode(); }

    // --- document and items ------------------------------------------------
    void setForm();
    bool isForm() const { return m_form != 0; }
    void setHasImage();
    // Takes the item. A printable item filed with advance moves the cursor
    // right by its width and sets the line's height.
    virtual bool addItem(const LayoutItem* item, bool advance);
    bool addMouseSensiItem(PrintItemMouseSensi* item);
    bool newPage();
    bool endOfDocument();

    // --- headers and page layouts -----------------------------------------
    // Remembers the header with the selected node and the current offset.
    void setHeader(DMPrintElementHeader* header);
    bool setActivePageSetup(const std::string& name, const std::string* messagePrefix);
    bool setActivePass2PageSetup(const std::string& name, const std::string* messagePrefix, bool);
    // Runs the current header into the header chapter; its height.
    int pass1_processHeader(int& headerTop);

    // --- values for boxes --------------------------------------------------
    bool setShowBoxValue(bool show);
    bool ShowBoxValue() const { return m_showBoxValue; }
    void setLastBoxRect(const PI_Rect& rect, int value);
    const PI_Rect& getLastBoxRect() const { return m_lastBoxRect; }
    int getLastBoxValue() const { return m_lastBoxValue; }
    // Reads the "Key"/"Value" rows of the table; false when the node is no
    // table or a row's key or value is not a text (rows read stay).
    bool setPageEditDataSource(Node* node);
    const NDX& getPageEditDataSource() const { return m_pageEditDataSource; }
    const std::string& getEditBoxValue(const std::string& key) const;

    // --- the run -----------------------------------------------------------
    // The first pass; false when the root's script did not complete.
    bool execute();
    static RunTimeDmiVars& getRunTimeDmiVars();

    IRenderingDevice* device() const { return m_device; }
    LayoutManager* layoutManager() const { return m_layoutManager; }
    DMPrintFileContext* printFileContext() const;

    // Read and written by the elements directly.
    std::uint8_t m_defaultPrecision = 2;
    int m_editItemCounter = 0;
    std::uint8_t m_rasterOff = 0;
    std::string m_contextNodeName;
    int m_clickTargetValue = 0;
    // The font colour of lines: red, green, blue.
    std::uint8_t m_fontColor[3] = {0, 0, 0};

protected:
    // Starts a chapter; every chapter but the first starts at the origin.
    void pass1_nextChapter();

    PI::PageOrientation m_orientation = PI::PORTRAIT;
    int m_pageWidth = kLargest;
    int m_pageHeight = kLargest;
    int m_printWidth = kLargest;
    int m_printHeight = kLargest;
    bool m_noBounds = false;
    bool m_pendingEmbeddedForm = false;
    int m_splitPercentage = 30;
    std::uint8_t m_form = 0;
    NDX m_pageEditDataSource;
    std::map<std::string, std::string> m_editBoxValues;
    LayoutManager* m_layoutManager;
    std::deque<PrintableFontItemImpl*> m_fonts;
    std::unique_ptr<PrintableFontItemImpl> m_defaultFont;
    IRenderingDevice* m_device;
    int m_cursorX = 0;
    int m_cursorY = 0;
    int m_elementWidth = 0;
    int m_elementHeight = 0;
    int m_lineHeight = 0;
    int m_offsetX = 0;
    int m_offsetY = 0;
    int m_sensiOffsetX = 0;
    int m_sensiOffsetY = 0;
    int m_marginLeft = 0;
    int m_marginTop = 0;
    int m_marginRight = 0;
    int m_marginBottom = 0;
    Node* m_headerNode = nullptr;
    // Recorded with the header; until then a header takes the node and
    // offset in force when its page layout becomes active.
    bool m_headerRecorded = false;
    int m_headerOffsetX = 0;
    int m_headerOffsetY = 0;
    DMPrintElementForm* m_formElement = nullptr;
    DMPrintElementSensiOffset* m_sensiOffsetElement = nullptr;
    DMPrintElementMargin* m_marginElement = nullptr;
    DMPrintElementHeader* m_headerElement = nullptr;
    DMPrintElementOrientation* m_orientationElement = nullptr;
    bool m_showBoxValue = true;
    PI_Rect m_lastBoxRect{kLargest, kLargest, kLargest, kLargest};
    int m_lastBoxValue = 0;
};
