#pragma once
// One control of an input dialog. A dialog is a tree of controls under an
// ADL_DialogControl, read from the dialog file's control stream; each kind
// is a class of its own, made from its two-letter type code. The base
// holds the common control record and its parts, the links of the tree,
// the expressions of visibility, greying and caption with their results,
// the binding to the tax data and the plausibility rules with their
// results; the kinds add how they load, show and store a value.
//
// Texts read from the stream point into the dialog file's string table,
// which the dialog root owns. A control that is not a clone owns its parts,
// lists and children; a clone shares them with the control it was copied
// from, which must outlive it.
//
// Every control reaches the dialog engine through m_pDlgMan.

#include "app/Core/HelpTopic.h"
#include "app/DialogSystem/stream/ImportInfo.h"
#include "app/DialogSystem/stream/NullTerminatedList.h"
#include "app/DialogSystem/stream/SmallParts.h"
#include "datamodel/values/DataType.h"

#include <cstdint>
#include <memory>
#include <string>

class ADL_Action;
class ADL_CaptionExpressionObserver;
class ADL_DialogControl;
class ADL_GreyExpressionObserver;
class ADL_PreValidation;
class ADL_TableBaseControl;
class ADL_TableControl;
class ADL_Validation;
class ADL_VisibleExpressionObserver;
class DestDlgInfo;
class DialogSystem;
class DistProperties;
class DlgProperties;
class DMIVariable;
class DMSchemaContext;
class Font;
class LGProperties;
class Node;
class NodeInfo;
class Precision;
class Rect;
class TransitiveNodeDependencyCollector;
class UI_Interface;
class cTDLNode;

class ADL_Control {
public:
    // Errors of a dialog description found at run time.
    enum eErrCode {
        EC_UNKNOWN = 0,
        EC_NODE_NOT_FOUND = 2,
        EC_WRONG_TYPE = 3,
        EC_INVALID = 4,
        EC_CURRENCY = 5,
        EC_EXPRESSION = 6,
    };

    // Style word bits.
    static constexpr std::uint32_t STYLE_READONLY = 1u << 0;
    static constexpr std::uint32_t STYLE_VIS_BY_DEFAULT = 1u << 1;
    static constexpr std::uint32_t STYLE_STANDVAL_DEACTIVATED = 1u << 2;
    static constexpr std::uint32_t STYLE_RECNUM_FIXED = 1u << 3;
    static constexpr std::uint32_t STYLE_UPDATE_CAPTION = 1u << 4;
    static constexpr std::uint32_t STYLE_CURRENCY = 1u << 5;
    static constexpr std::uint32_t STYLE_FRAME_VISIBLE = 1u << 8;
    static constexpr std::uint32_t STYLE_FRAME_NOT_SUNKEN = 1u << 9;
    static constexpr std::uint32_t STYLE_FRAME_NOT_PLANE = 1u << 10;
    static constexpr std::uint32_t STYLE_MULTILINE = 1u << 16;
    static constexpr std::uint32_t STYLE_WRAPPABLE = 1u << 17;
    static constexpr std::uint32_t STYLE_STRETCH = 1u << 26;
    static constexpr std::uint32_t STYLE_ANIMATED = 1u << 27;
    static constexpr std::uint32_t STYLE_LOOPED = 1u << 28;

    // The engine every control reaches; set by each construction that is
    // given one.
    static DialogSystem* m_pDlgMan;
    // The engine's dialog node; null without engine or node.
    static Node* engineDialogNode();
    // Whether the engine's dialog shows a record that does not exist yet.
    static bool isVirtualDialog();

    ADL_Control();
    explicit ADL_Control(DialogSystem* engine);
    virtual ~ADL_Control();
    ADL_Control(const ADL_Control&) = delete;
    ADL_Control& operator=(const ADL_Control&) = delete;
    // Makes this control a clone of the other: it shares the other's parts,
    // lists and children and keeps its own name, texts, value, observers
    // and debugging information.
    ADL_Control& operator=(ADL_Control& other);

    // A new, empty control of the kind the type code names, with the code
    // and the parent set; null for a code outside the table.
    static ADL_Control* createControl(std::uint16_t typeCode, ADL_Control* parent);
    // The type word of two letters, the first in the low byte ("DG": 0x4744).
    static constexpr std::uint16_t typeCode(char first, char second) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(first) |
                                          (static_cast<unsigned char>(second) << 8));
    }

    // --- reading ---------------------------------------------------------
    // Reads the common record, its parts and (for containers) the children,
    // then evaluates visibility and greying; false when the stream failed.
    virtual bool import(ImportInfo* info);
    // Reads the children; the base has none.
    virtual bool createSubControls(ImportInfo* info);

    // --- values -------------------------------------------------------------
    // The control's data value; the base has none.
    virtual DataType getControlData();
    // The text the control shows; until a kind says otherwise, the text its
    // widget last reported.
    virtual std::string getDisplayValue();
    // The text of a string node at an absolute path; "" for anything else.
    virtual std::string getNodeValue(const std::string& path);
    // The text a search looks at; the argument is not used here.
    virtual std::string getSearchValue(const char* searchText);
    virtual void getDMValue(void*& value);
    virtual void setDMValue();
    virtual void getDmEuroValue(double& euro, double& other);

    // --- developer information ----------------------------------------------
    // The reports on a dialog's content for its authors; the node is the
    // navigation node whose dialog is reported. Nothing in a virtual dialog.
    // Appends this control's run-time errors: data sources without node,
    // expressions that cannot be evaluated, with their source position.
    virtual void traceInformation(cTDLNode* node, std::string& text, int level);
    // traceInformation for the subtree (the root only describes itself).
    virtual void traceOut(cTDLNode* node, std::string& text);
    // Feeds the collector with what the subtree's expressions and bound
    // nodes depend on.
    virtual void traceDependencies(cTDLNode* node, TransitiveNodeDependencyCollector* collector, std::string& text);
    virtual void traceDependency(cTDLNode* node, TransitiveNodeDependencyCollector* collector, std::string& text,
                                 int level);
    // One line per editable bound field of the subtree, marked " ! : "
    // when the collector depends on its node.
    virtual void collectDependencies(cTDLNode* node, TransitiveNodeDependencyCollector* collector,
                                     std::string& text);
    // The tooltip comparing a number field with last year's value (the
    // node's meta value "oldVal17"); "" when there is nothing to compare.
    virtual std::string createVorjahresTipp(ADL_Control* control);
    // The bound node as the reports see it: a cell of a table without
    // records is examined against a probe record the engine removes again.
    Node* findDiagnosticNode();
    // Writes the long description of this control's settings that the
    // dialog spy shows.
    void updateNodeInfo(NodeInfo* info);
    // The class name as the control's run-time type spells it, demangled.
    std::string getClassName() const;
    // The precision as the description of the control shows it.
    std::string precisionText() const;

    // --- the tree -----------------------------------------------------------
    // With true, enters the control into the engine's control table; the
    // arranging kinds and radio groups also pass the call on to their
    // children, the root only passes it on.
    virtual void initCtrl(bool insert);
    virtual ADL_Control* getParentPtr() const { return m_pParent; }
    virtual ADL_Control* getRoot();
    virtual Rect* getRect() const { return m_pRect; }
    virtual ADL_TableBaseControl* getTableBaseControl();
    // The parent or grandparent when it is an input table; else null.
    virtual ADL_TableControl* getTableControl();
    virtual void reInit();
    virtual std::uint16_t getWidth();
    virtual std::uint16_t getHeight();
    virtual int getBottom();
    virtual bool reOrderChilds();
    virtual bool reOrderLayout();
    void reclyReOrderChilds();
    void reclyReOrderLayout();
    ADL_Control** getChilds() const { return m_childs.get(); }
    const NullTerminatedList<ADL_Control>& children() const { return m_childs; }

    // --- help -------------------------------------------------------------
    // The help topic that applies now: the first conditional help whose
    // condition holds, else the control's own.
    virtual HelpTopic getHelpTopic();
    // The topic name of the nearest ancestor whose topic is neither empty
    // nor the given one; the root's when there is none.
    std::string getGroupHelp(const std::string& topicName);
    HelpTopic getHelpViewTopic() const { return m_viewTopic; }

    // --- data binding -------------------------------------------------------
    // Binds every descendant: children before their parent, siblings in
    // record order; not the control it is called on.
    void reclyConnectToDM();
    // Sets up the visibility, grey and caption evaluation; bound kinds then
    // resolve their data source.
    virtual void connectToDM();
    // Binds a table cell to the record of a 0-based row.
    virtual void connectNodeObserver(int row);
    virtual void detachNodeObserver();
    virtual Node* getSourceNode();
    // Resolves the data source and reports a node that is missing.
    virtual void loadDmValue();
    virtual void saveDmValue();
    virtual void loadValueFromDm(int row);
    virtual void saveValueToDm(int row, const char* text);
    virtual void saveValueToDm(int row, bool value);
    virtual void saveValueToDm(int row, int value);
    // Resets the node of the control (row -1) or of one record's cell to its
    // default; false when a cell had no node to reset.
    virtual bool setDefault(int row);
    // Asks the navigation to make the record the dialog shows real; the
    // control keeps its value through whatever that reloads. False when no
    // record was made.
    bool createLastVirtuelDlg();
    // Where the data-source path of this control starts: the table's bound
    // node inside a bound table, else the dialog node; null without one.
    Node* getStartNode();
    // The node of the data source below the start node; null when there is
    // none or the control has no data source.
    Node* resolveDataSource(Node* start) const;

    // --- expressions --------------------------------------------------------
    virtual bool evalVisibilityCond();
    virtual bool evalGreyCond();
    virtual void setVisibleConditionDirty();
    virtual void setVisibleConditionDirtyRec();
    virtual void setRootVisibleConditionDirty();
    virtual void setGreyConditionDirty();
    virtual void setVisibleConditionClean() { m_bVisibleClean = true; }
    virtual void setGreyConditionClean() { m_bGreyClean = true; }
    virtual bool isVisibleConditionDirty() const { return !m_bVisibleClean; }
    virtual bool isGreyConditionDirty() const { return !m_bGreyClean; }
    virtual bool refreshGreyConditions();
    std::string getInterpretedCaption();
    virtual std::string getCaption();
    // An expression of this control, evaluated against the dialog node with
    // the dialog's variables in the schema context of the open tax file.
    DataType evaluate(const char* text);
    // The dialog's variable table (its root's, or the engine's dialog's).
    DMIVariable* getDialogVariables() const;

    // --- search -------------------------------------------------------------
    virtual bool searchText(const std::string& text);
    virtual bool compareText(const std::string& text, const std::string& searchText);

    // --- validation -----------------------------------------------------------
    bool doPreValidation(const char* text, int row);
    virtual bool preValidate(const char* text, int row);
    virtual bool showPreValidationMsg();
    bool doValidation(int row, eValidationType kinds);
    virtual bool validate(int row, eValidationType kinds);
    virtual bool globalValidation(eValidationType kinds);
    virtual bool executeValidation(eValidationType kinds);
    virtual int showValidationMsg(std::string sound);
    virtual ADL_Validation* getPresValidation();
    // The message of the rule that fired last (" " when it yields no text).
    std::string getPresValidationMessage();
    ADL_Validation* searchPresValidation();
    virtual void deleteValidations();
    virtual void showInternalError(eErrCode code, const std::string& text);
    // The node the rules of this control are evaluated against: the record
    // of a table cell, else the dialog node.
    Node* getValidationContextNode();
    virtual bool isModified();
    void setPreValidation(ADL_PreValidation* preValidation);
    ADL_PreValidation* getPreValidation() const { return m_pPreValidation.get(); }
    bool isInternalErrorShown() const { return m_bInternalErrorShown; }

    // --- state of the tree ----------------------------------------------------
    virtual bool isVisible();
    virtual bool isGrey();
    bool isEditable() { return !isGrey() && !isReadonly(); }
    // The control's own results of the last evaluation, without its
    // ancestors'.
    bool getOwnVisibleFlag() const { return m_bVisible; }
    bool getOwnGreyFlag() const { return m_bGrey; }

    // --- style --------------------------------------------------------------
    std::uint32_t getStyle() const { return m_dwStyle; }
    bool isReadonly() const { return (m_dwStyle & STYLE_READONLY) != 0; }
    virtual bool isVisByDefault() { return (m_dwStyle & STYLE_VIS_BY_DEFAULT) != 0; }
    virtual bool isStandValDeactivated() { return (m_dwStyle & STYLE_STANDVAL_DEACTIVATED) != 0; }
    virtual bool isRecNumFixed() { return (m_dwStyle & STYLE_RECNUM_FIXED) != 0; }
    virtual bool permUpdateCaption() { return (m_dwStyle & STYLE_UPDATE_CAPTION) != 0; }
    bool isCurrencyField() const { return (m_dwStyle & STYLE_CURRENCY) != 0; }
    virtual bool isFrameVisible() { return (m_dwStyle & STYLE_FRAME_VISIBLE) != 0; }
    virtual bool isFrameSunken() { return (m_dwStyle & STYLE_FRAME_NOT_SUNKEN) == 0; }
    virtual bool isFramePlane() { return (m_dwStyle & STYLE_FRAME_NOT_PLANE) == 0; }
    virtual int getVertAlign() { return (m_dwStyle >> 11) & 3; }
    virtual int getHorAlign() { return (m_dwStyle >> 13) & 3; }
    virtual bool isMultiline() { return (m_dwStyle & STYLE_MULTILINE) != 0; }
    virtual bool isWrappable() { return (m_dwStyle & STYLE_WRAPPABLE) != 0; }
    virtual int getVerticalScrollerAlignment() { return (m_dwStyle >> 19) & 3; }
    virtual int getHorizontalScrollerAlignment() { return (m_dwStyle >> 21) & 3; }
    bool isStretch() const { return (m_dwStyle & STYLE_STRETCH) != 0; }
    bool isAnimated() const { return (m_dwStyle & STYLE_ANIMATED) != 0; }
    bool isLooped() const { return (m_dwStyle & STYLE_LOOPED) != 0; }

    // --- fields ---------------------------------------------------------------
    virtual bool hasDebugInfo() const { return m_bDebugInfo; }
    // Returns the previous value.
    virtual bool setDebugInfo(bool on);
    // Stores the text the widget shows (null stores "").
    virtual void setDefaultValue(const char* text);
    const std::string& getShownText() const { return m_sDefaultValue; }
    // The text last handed to preValidate by a kind.
    void setEnteredText(const char* text);
    const char* getEnteredText() const { return m_pszEnteredText.get(); }

    const std::string& getName() const { return m_sName; }
    std::uint16_t getTabId() const { return m_wTabId; }
    bool isTabStop() const { return m_bTabStop; }
    void setTabStop(bool on) { m_bTabStop = on; }
    virtual std::uint16_t getwTypeID() const { return m_wTypeID; }
    virtual std::uint32_t getdwFlags() const { return m_dwFlags; }
    virtual const char* getszDataSource() const { return m_szDataSource; }
    const char* getDataSource() const { return m_szDataSource; }
    virtual const char* getszVisible() const { return m_szVisible; }
    virtual const char* getszDefVisible() const { return m_szDefVisible; }
    virtual const char* getszGrey() const { return m_szGrey; }
    virtual std::string getsCaption() const { return m_sCaption; }
    virtual const char* getszFilter() const { return m_szFilter; }
    virtual DestDlgInfo* getDestDlgInfo() const { return m_pDestDlgInfo; }
    virtual const char* getszToolTip() const { return m_szToolTip; }
    virtual std::uint16_t getwRadioReturn() const { return m_wRadioReturn; }
    virtual const char* getBitmapName() const { return m_szBitmapName; }
    virtual const char* getszImportExpr() const { return m_szImportExpr; }
    virtual const char* getFileName() const { return m_szFileName; }
    virtual std::uint16_t getLineNumber() const { return m_wLineNumber; }
    virtual bool isClone() const { return m_bClone; }
    std::uint16_t getHelpPage() const { return m_wHelpPage; }
    Precision* getPrecision() const { return m_pPrecision; }
    ComboInfo* getComboInfo() const { return m_pComboInfo; }
    DlgProperties* getDlgProperties() const { return m_pDlgProperties; }
    LGProperties* getLGProperties() const { return m_pLGProperties; }
    DistProperties* getDistProperties() const { return m_pDistProperties; }
    const TopicProperties& getTopicProperties() const { return m_topicProperties; }
    ADL_Validation** getValidations() const { return m_validations.get(); }
    ADL_Action** getActionList() const { return m_actions.get(); }
    CondHelp** getCondHelp() const { return m_condHelp.get(); }
    DataType getControlValue() const { return m_value; }
    void setControlValue(const DataType& value) { m_value = value; }
    bool isValuePresent() const { return m_bValuePresent; }
    void setValuePresent(bool present) { m_bValuePresent = present; }
    // The font that applies: the nearest one up the tree, else a default
    // font made once for this control.
    Font* getFont();
    Font* getOwnFont() const { return m_pFont; }

    // --- the widget -----------------------------------------------------------
    UI_Interface* getUIInterface() const { return m_pUIInterface; }
    // Links the widget both ways, unlinking the one before.
    void registerUIInterface(UI_Interface* widget);

    // The type code of the root, which the loader reads for it.
    void setTypeID(std::uint16_t typeCode) { m_wTypeID = typeCode; }

protected:
    void setParent(ADL_Control* parent) { m_pParent = parent; }
    // The evaluation of a caption, visible or grey expression.
    DataType evaluateSafely(const char* text, Node* baseNode);
    void reportMissingNode();
    // One finding of the error report: prefix, name, tab id and detail,
    // the source position when known, and an empty line.
    void appendFinding(std::string& text, const std::string& prefix, const std::string& detail) const;
    // Destroys what this control owns (nothing of a clone but its
    // observers) and forgets the shared parts; the tree below goes with it.
    void destroyOwnedParts();

    std::uint32_t m_dwStyle = 0;
    std::string m_sName = "no";
    ADL_Control* m_pParent = nullptr;
    bool m_bVisible = true;
    bool m_bGrey = false;
    bool m_bValuePresent = false;
    bool m_bDebugInfo = false;
    bool m_bInternalErrorShown = false;
    bool m_bVisibleClean = false;
    bool m_bGreyClean = false;
    bool m_bClone = false;
    std::unique_ptr<ADL_CaptionExpressionObserver> m_pCaptionObserver;
    std::unique_ptr<ADL_VisibleExpressionObserver> m_pVisibleObserver;
    std::unique_ptr<ADL_GreyExpressionObserver> m_pGreyObserver;
    std::unique_ptr<char[]> m_pszEnteredText;
    std::string m_sDefaultValue;
    ADL_Validation* m_pPresValidation = nullptr;
    std::unique_ptr<ADL_PreValidation> m_pPreValidation;
    std::uint16_t m_wTabId = 0;
    bool m_bTabStop = false;
    std::uint16_t m_wTypeID = 0;
    std::uint32_t m_dwFlags = 0;
    const char* m_szDataSource = nullptr;
    const char* m_szVisible = nullptr;
    const char* m_szDefVisible = nullptr;
    const char* m_szGrey = nullptr;
    const char* m_szImportExpr = nullptr;
    const char* m_szFileName = nullptr;
    std::uint16_t m_wLineNumber = 0;
    std::uint16_t m_wHelpPage = 0;
    HelpTopic m_helpTopic;
    HelpTopic m_viewTopic;
    std::string m_sCaption;
    std::string m_sInterpretedCaption;
    const char* m_szFilter = nullptr;
    DestDlgInfo* m_pDestDlgInfo = nullptr;
    const char* m_szToolTip = nullptr;
    std::uint16_t m_wRadioReturn = 0;
    const char* m_szBitmapName = nullptr;
    Node* m_pBoundNode = nullptr;
    Font* m_pFont = nullptr;
    // The default font made when nothing up the tree has one.
    std::unique_ptr<Font> m_pDefaultFont;
    ComboInfo* m_pComboInfo = nullptr;
    Rect* m_pRect = nullptr;
    Precision* m_pPrecision = nullptr;
    NullTerminatedList<CondHelp> m_condHelp;
    NullTerminatedList<ADL_Validation> m_validations;
    NullTerminatedList<ADL_Action> m_actions;
    TopicProperties m_topicProperties;
    NullTerminatedList<ADL_Control> m_childs;
    DlgProperties* m_pDlgProperties = nullptr;
    DistProperties* m_pDistProperties = nullptr;
    LGProperties* m_pLGProperties = nullptr;
    UI_Interface* m_pUIInterface = nullptr;
    DataType m_value;

private:
    void readParts(ImportInfo* info, std::uint32_t mask);
    void buildHelpTopics();
    QString groupHelpOf(const QString& topicName);
    // The topic name getHelpTopic() gives, without copying the topic when
    // no condition can change it.
    QString currentHelpTopicName();
    void createObservers(Node* dialogNode);
    bool collectGreyChanges();
};
