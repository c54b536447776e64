// The long description of one control that the dialog spy of the developer
// tools shows: every setting the dialog file gave it, its state, and its
// plausibility rules.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/DialogSystem/UI/UI_Interface.h"
#include "app/DialogSystem/controls/ADL_Action.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_Validation.h"
#include "app/DialogSystem/controls/NodeInfo.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/stream/DestDlgInfo.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/stream/Font.h"
#include "app/DialogSystem/stream/LayoutProperties.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/DialogSystem/window/DialogClient.h"
#include "app/DialogSystem/window/DialogWindow.h"
#include "app/Core/DlgParam.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/MessageBox.h"
#include "app/Core/UndoRedo.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMIVariable.h"
#include "services/Encoding.h"

#include <QWidget>

#include <cxxabi.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>
#include <vector>

namespace {

// The spy's buffer, its terminating zero included.
constexpr std::size_t kSpyBufferSize = 65535;

// Warned once a run: a description cut short is still worth showing.
bool SpyBufferWarned = false;

// Appends one printf-formatted line ending in a carriage return and a line feed.
__attribute__((format(printf, 2, 3))) void line(std::string& text, const char* format, ...) {
    // Formats twice: a sizing pass on a copy of the arguments, since a va_list can be walked only
    // once, then the real pass into a buffer one byte longer for the zero. 'Tab-Id     : %4d' with
    // 7 appends 'Tab-Id     :    7' plus CR LF. A length of zero or an error appends nothing, but
    // the CR LF is still added.
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    const int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length > 0) {
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.append(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    text += "\r\n";
}

// Null and empty texts both print as Not set; orEmpty covers only null.
const char* orNotSet(const char* text) { return text && *text ? text : "Not set"; }
const char* orEmpty(const char* text) { return text ? text : ""; }
const char* yesNo(bool on) { return on ? "Yes" : "No"; }
const char* trueFalse(bool on) { return on ? "True" : "False"; }
const char* lowerTrueFalse(bool on) { return on ? "true" : "false"; }

// Shows an expression as DMInterpreter formats it, with Not set for a null or empty one.
std::string spyExpression(const char* expression) {
    if (!expression || !*expression) return "Not set";
    DMInterpreter interpreter;
    return interpreter.formatExpression(expression);
}

// A gathered text whose lines end in a line feed, with carriage returns added.
std::string withCarriageReturns(const std::string& text) {
    // A line feed becomes a carriage return plus the line feed. A text that already holds CR LF
    // would get a second CR, so callers pass text built with line feeds only.
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The source text of a resolved jump target; "Not set" when it does not resolve.
std::string gotoText(const GotoNavigation::GotoRepresentation& target) {
    // A target counts only when it is valid and its source text is not empty.
    const std::string source = target.getSourceString();
    return target.isValid() && !source.empty() ? source : "Not set";
}

// Jump targets resolve over the application-wide variables and the dialog node.
GotoNavigation::ExecuteContext spyGotoContext() {
    return GotoNavigation::ExecuteContext(GlobalDMIVariable::theInstance()->getDMIVariable(),
                                          ADL_Control::engineDialogNode());
}

// Values not listed print as an empty text.
const char* sexText(eSexState sex) {
    switch (sex) {
        case SXT_DONTCARE: return "Don't care.. [illegal in DlgMan!";
        case SXT_WIFE: return "Wife";
        case SXT_MAN: return "Man";
        case SXT_SPOUSE: return "Spouse [illegal in DlgMan!";
        default: return "";
    }
}

// The state behind a dialog: the file's undo and redo steps, the dialog's
// variables and the request that showed it; lines end in a line feed.
std::string dialogState(const ADL_DialogControl& dialog) {
    std::ostringstream out;
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    out << "==[ Undo-Stack   ]==\n";
    // Without an undo stack the undo and redo sections show only their headers.
    if (stack) out << stack->getUndoDescriptionList();
    out << "==[ Redo-Stack   ]==\n";
    if (stack) out << stack->getRedoDescriptionList();
    out << "==[ DMIVariablen ]==\n";
    if (const DMIVariable* own = dialog.getDMIVariables()) {
        own->print(out);
    } else {
        // Without local variables the global ones are printed, below a note saying so.
        out << "Dialog hat keine lokalen DMI-Variable, gebe daher globale aus:\n";
        if (const DMIVariable* global = GlobalDMIVariable::theInstance()->getDMIVariable()) global->print(out);
    }
    out << "==[ Dialog Parameter ]==\n";
    if (ADL_Control::m_pDlgMan) {
        const cDlgParam& request = ADL_Control::m_pDlgMan->getCurrentRequest();
        std::string lines;
        line(lines, "Dialog-ID     :%3d", request.ID);
        line(lines, "Control Name  :%s", request.Text.c_str());
        line(lines, "Record-Num    :%3d", request.Rec);
        line(lines, "Sex           :%s", sexText(request.Sex));
        line(lines, "IsVirtual     :%s", trueFalse(request.Virtual));
        line(lines, "Search Nearest:%s", trueFalse(request.Near));
        line(lines, "ForceReload   :%s", trueFalse(request.ForceReload));
        line(lines, "No Validation :%s", trueFalse(request.NoValidation));
        line(lines, "Reload ADB    :%s", trueFalse(request.Reload));
        line(lines, "Sender        :%s", request.Sender.c_str());
        // The request lines come from line(), which ends them with CR LF. Dropping the CR here
        // keeps this text LF-only, because updateNodeInfo adds a CR to each line feed later and
        // would otherwise double it.
        for (const char c : lines)
            if (c != '\r') out << c;
    }
    if (const DlgProperties* properties = dialog.getDlgProperties())
        if (const std::uint16_t* tabs = properties->getTabOrder()) {
            out << "TAB-Liste    : ";
            // The tab order is a zero-terminated list, and each id is followed by a comma: ids 3,
            // 5 and 7 print as 3,5,7,.
            for (const std::uint16_t* tab = tabs; *tab; ++tab) out << *tab << ",";
            out << "\n";
        }
    return out.str();
}

// Each kind is a two-letter literal compared through typeCode; an empty list never matches.
bool isKind(std::uint16_t typeCode, std::initializer_list<const char*> kinds) {
    for (const char* kind : kinds)
        if (typeCode == ADL_Control::typeCode(kind[0], kind[1])) return true;
    return false;
}

}  // namespace

// Demangles the name of the dynamic type. The buffer comes from malloc, so the unique_ptr frees it
// with std::free; when demangling fails, the mangled name is returned.
std::string ADL_Control::getClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

// Builds the spy description line by line, each line ending in CR LF: identity and state, ADB
// expressions, ADB flags and property flags, then dialog, combo box and validation sections for
// controls that have them. A null info leaves everything untouched.
void ADL_Control::updateNodeInfo(NodeInfo* info) {
    if (!info) return;
    std::string text;
    // An EN control flagged as currency is shown as type CU, and its flag [05] line is left out
    // below because the type already says so.
    const bool currencyField = m_wTypeID == typeCode('E', 'N') && isCurrencyField();
    line(text, "Klassenname: %s", getClassName().c_str());
    if (currencyField)
        line(text, "Controltype: CU ");
    else
        line(text, "Controltype: %c%c ", m_wTypeID & 0xFF, (m_wTypeID >> 8) & 0xFF);
    line(text, "ControlName: %s ", m_sName.c_str());
    if (m_wTypeID == typeCode('S', 'B')) line(text, "Bitmap-Name: %s", orNotSet(m_szBitmapName));
    line(text, "Visible ?  : %s", yesNo(isVisible()));
    line(text, "Grey    ?  : %s", yesNo(isGrey()));
    line(text, "Vis -Dirty?: %s", yesNo(isVisibleConditionDirty()));
    line(text, "Grey-Dirty?: %s", yesNo(isGreyConditionDirty()));
    line(text, "Tab-Id     : %4d", m_wTabId);
    line(text, "Has Tabstop: %s", yesNo(m_bTabStop));
    const QWidget* widget = m_pUIInterface ? m_pUIInterface->getWidget() : nullptr;
    // The dialog root has no widget of its own: the window's client stands for it.
    if (!widget && m_pDlgMan && m_pDlgMan->getDialogWindow() && dynamic_cast<const ADL_DialogControl*>(this))
        widget = m_pDlgMan->getDialogWindow()->getContentWidget();
    if (widget)
        line(text, "Ctrl Pos   : %4d %4d %4d %4d", widget->x(), widget->y(), widget->width(), widget->height());
    else
        line(text, "Ctrl Pos   : kein Widget erzeugt");
    // The position the dialog file gave, next to the widget's real one above.
    if (m_pRect)
        line(text, "Ctrl PosADB: %4d %4d %4d %4d", m_pRect->left(), m_pRect->top(), m_pRect->width(),
             m_pRect->height());
    line(text, "Data Source: %s", orNotSet(m_szDataSource));
    // A virtual dialog is reported before any dialog node is looked up.
    if (m_pDlgMan && isVirtualDialog())
        line(text, "Dlg Path   : virtual");
    else if (Node* dialogNode = engineDialogNode())
        line(text, "Dlg Path   : %s", dialogNode->getVQName().asString().c_str());
    else
        line(text, "Dlg Path   : not found");

    // A blank line: line() with an empty argument appends only CR LF.
    line(text, "%s", "");
    line(text, "%s", w1252("ADB-Ausdrücke:").c_str());
    if (m_pFont) {
        line(text, " Font       : %s", Encoding::fromQString(m_pFont->getFontName()).c_str());
        line(text, " -FontSizePt     : %d", m_pFont->getFontSizePt());
        // Only the low 24 bits of the colour are shown, as six hex digits: 0xFF336699 prints
        // 336699.
        line(text, " -Color          : %06X", static_cast<unsigned>(m_pFont->getColor().rgb() & 0xFFFFFF));
        line(text, " -Bold           : %s", lowerTrueFalse(m_pFont->isBold()));
        line(text, " -Italic         : %s", lowerTrueFalse(m_pFont->isItalic()));
        line(text, " -Underlined     : %s", lowerTrueFalse(m_pFont->isUnderlined()));
        line(text, " -AbsoluteDefault: %s", lowerTrueFalse(m_pFont->isAbsoluteDefault()));
    } else {
        line(text, " Font       : %s", "Not set");
    }
    line(text, " Visib. Bed.: %s", spyExpression(m_szVisible).c_str());
    line(text, " DefVisible : %s", spyExpression(m_szDefVisible).c_str());
    line(text, " Grey       : %s", spyExpression(m_szGrey).c_str());
    line(text, " Topicname  : %s", Encoding::fromQString(m_helpTopic.getTopicName()).c_str());
    const char* handbookTopic = m_pDlgProperties ? orEmpty(m_pDlgProperties->getSteuerbuchTopic()) : "";
    line(text, " Akt. Thema : %s %s", handbookTopic, handbookTopic);
    line(text, " Themenhilfe: (%d)", m_pDlgProperties ? m_pDlgProperties->getHelpPage() : 0);
    line(text, " Caption    : %s", m_sCaption.empty() ? "" : spyExpression(m_sCaption.c_str()).c_str());
    // The file name is appended without a line end, so the next call continues the same line, as
    // in ' ADL-Datei  : f, in Zeile: 12'.
    text += " ADL-Datei  : " + std::string(orEmpty(m_szFileName)) + ", ";
    line(text, "in Zeile: %d", m_wLineNumber);

    line(text, "%s", "");
    line(text, "ADB-Flags:");
    line(text, " Precision  : %s", precisionText().c_str());
    line(text, " Filter     : %s", orNotSet(m_szFilter));
    // Only whether validations exist is shown here; the rules themselves follow at the end.
    line(text, " Validation : %s", m_validations.get() ? "Hat Validierungen (siehe weiter unten)" : "Not set");
    line(text, " Cond Help  : %s", m_condHelp.get() ? "Has Cond Help" : "Not set");
    if (m_pDestDlgInfo) {
        line(text, " Dest Id    : %4d", m_pDestDlgInfo->m_destDialogId);
        line(text, "  SubDlg-Id : %4d", m_pDestDlgInfo->m_subDialogId);
        line(text, "  Pers. Expr: %s", orNotSet(m_pDestDlgInfo->m_personExpression.c_str()));
        line(text, "  RecN. Expr: %s", orNotSet(m_pDestDlgInfo->m_recordExpression.c_str()));
        // The jump target is resolved at this point, against the global variables and the dialog
        // node.
        line(text, " Goto-Repr. : %s", gotoText(m_pDestDlgInfo->getGotoRep(spyGotoContext())).c_str());
    } else {
        line(text, " Dest Id    : %4s", "Not set");
        line(text, " Goto-Repr. : %4s", "Not set");
    }
    line(text, " Tooltip    : %s", orNotSet(m_szToolTip));
    line(text, " Radio Ret. : %4d", m_wRadioReturn);
    line(text, " Bitmap Id  : %s", orNotSet(m_szBitmapName));
    line(text, " Dlg Prop.  : %s", m_pDlgProperties ? "Has Dlg Prop." : "Not set");
    line(text, " Import-Expr: %s", orNotSet(m_szImportExpr));
    // The actions form a null-terminated array, numbered from 1.
    if (ADL_Action** actions = m_actions.get()) {
        int number = 0;
        for (ADL_Action** action = actions; *action; ++action)
            line(text, " Action-[%2d]: %4s", ++number, (*action)->dlgSpyInfo().c_str());
    } else {
        line(text, " ActionList : %4s", "Not set");
    }
    if (m_pLGProperties)
        line(text, " LG-Props   : TOP=%d, BOTTOM=%d, LEFT=%d, RIGHT=%d, D_X=%d, D_Y=%d",
             m_pLGProperties->m_topMargin, m_pLGProperties->m_bottomMargin, m_pLGProperties->m_leftMargin,
             m_pLGProperties->m_rightMargin, m_pLGProperties->m_hSpacing, m_pLGProperties->m_vSpacing);
    else
        line(text, " LG-Props   : %4s", "Not set");
    if (m_pDistProperties)
        line(text, " Distances  : TOP=%d, BOTTOM=%d, LEFT=%d, RIGHT=%d", m_pDistProperties->m_above,
             m_pDistProperties->m_below, m_pDistProperties->m_left, m_pDistProperties->m_right);
    else
        line(text, " Distances  : %4s", "Not set");

    // The same 49-dash line opens and closes the property flags.
    const std::string separator(49, '-');
    line(text, "%s", separator.c_str());
    line(text, "Property Flags:");
    line(text, "[00]IsReadonly     : %s", trueFalse(isReadonly()));
    line(text, "[01]IsVisByDefault : %s", trueFalse(isVisByDefault()));
    line(text, "[02]IsStandValDeact: %s", trueFalse(isStandValDeactivated()));
    line(text, "[03]IsRecNumFixed  : %s", trueFalse(isRecNumFixed()));
    line(text, "[04]PermUpdateCapt.: %s", trueFalse(permUpdateCaption()));
    if (!currencyField) line(text, "[05]CurrenyField   : %s", trueFalse(isCurrencyField()));
    line(text, "[08]IsFrame Visible: %s", trueFalse(isFrameVisible()));
    line(text, "[09]IsFrame Sunken : %s", trueFalse(isFrameSunken()));
    // The groove line prints the negation of isFramePlane.
    line(text, "[10]IsFrame Rille  : %s", trueFalse(!isFramePlane()));
    line(text, "[11:12]GetVertAlign: %d", getVertAlign());
    line(text, "[13:14]GetHorAlign : %d", getHorAlign());
    line(text, "[16]IsMultiline    : %s", trueFalse(isMultiline()));
    line(text, "[17]IsWrappable    : %s", trueFalse(isWrappable()));
    line(text, "[19:20]Vert.Scrollbar  : %d", getVerticalScrollerAlignment());
    line(text, "[21:22]Hor.Scrollbar   : %d", getHorizontalScrollerAlignment());
    line(text, "[26]IsStretched    : %s", trueFalse(isStretch()));
    line(text, "[27]IsAnimated     : %s", trueFalse(isAnimated()));
    line(text, "[28]IsLooped       : %s", trueFalse(isLooped()));
    line(text, "%s", separator.c_str());

    // Only the dialog root adds its undo, variable and request state; that text is LF-only and
    // gets its carriage returns here.
    if (const auto* dialog = dynamic_cast<const ADL_DialogControl*>(this)) text += withCarriageReturns(dialogState(*dialog));
    // Combo boxes, plain or in tables, show their item expression or a note that they have none.
    if (isKind(m_wTypeID, {"CO", "TO"})) {
        std::string combo = "==[ ComboBox - ListItems-Expression ]==\n";
        combo += m_pComboInfo && m_pComboInfo->m_szListItems && *m_pComboInfo->m_szListItems
                     ? std::string(m_pComboInfo->m_szListItems) + "\n"
                     : std::string("ComboBox hat keine ListItems-Expression.\n");
        text += withCarriageReturns(combo);
    }
    if (ADL_Validation** rules = m_validations.get()) {
        line(text, "==[ Dialog Validierungen ]== ");
        int number = 0;
        for (ADL_Validation** rule = rules; *rule; ++rule) {
            const ADL_Validation& validation = **rule;
            line(text, "%s", std::string(46, '-').c_str());
            line(text, "   Vali Nr : [%2d]", ++number);
            // Types 1, 4 and 2 have names, and any other value prints as unknown; the raw number
            // follows on the next line.
            const std::uint32_t type = validation.m_dwType;
            line(text, "     Type           : %s",
                 type == 1 ? "Error" : type == 4 ? "Warning" : type == 2 ? "Hint" : "unknown");
            line(text, "     Type-ID        : %4d", static_cast<int>(type));
            // Same pattern as the control's file line: the name and a comma here, 'in Zeile' on
            // the same line.
            text += "         ADL-Datei  : " + std::string(orEmpty(validation.getFileName())) + ", ";
            line(text, " in Zeile: %d", validation.getLineNumber());
            line(text, "     schon angezeigt: %s", trueFalse(validation.getIsAlreadyShown()));
            line(text, "     Name           : %s", orEmpty(validation.m_szName));
            line(text, "     Titel          : %s", spyExpression(validation.m_szTitle).c_str());
            line(text, "     Meldung        : %s", spyExpression(validation.m_szMessage).c_str());
            line(text, "     Bedingung      : %s", spyExpression(validation.m_szCondition).c_str());
            // One jump target and its caption expression for each goto the rule holds.
            for (int target = 0; target < validation.getGotoCount(); ++target) {
                line(text, "     Goto-Repr.     : %s", gotoText(validation.getGotoRep(target, spyGotoContext())).c_str());
                const std::string caption = validation.getGotoRepCaptionExpression(target);
                line(text, "     Goto-Caption   : %s", spyExpression(caption.c_str()).c_str());
            }
            line(text, "     ShowInInspect  : %s", spyExpression(validation.m_szShowInInspect).c_str());
        }
    }

    // The spy holds at most 65535 bytes with the zero, so a text of 65535 characters or more is
    // cut to 65534. The warning appears once a run and names the size the buffer would need, the
    // text length plus one.
    if (text.size() >= kSpyBufferSize) {
        if (!SpyBufferWarned) {
            SpyBufferWarned = true;
            JVX_MessageBox::OkCancel(w1252("Puffer für Meldungen des DialogSpy wird zu klein in ADL_Control!\n") +
                                         "Puffer sollte haben: " + std::to_string(text.size() + 1),
                                     QMessageBox::Warning, nullptr);
        }
        text.resize(kSpyBufferSize - 1);
    }
    info->setDescription(text);
}

// Precision in words for kinds that have one: an EN control with 8 digits before and 2 after the
// point that allows negatives gives '8.2  Negative Numbers allowed'.
std::string ADL_Control::precisionText() const {
    if (isKind(m_wTypeID, {"EN", "TN"})) {
        if (!m_pPrecision) return "Not set";
        return std::to_string(m_pPrecision->getPreDecPoint()) + "." + std::to_string(m_pPrecision->getPostDecPoint()) +
               (m_pPrecision->signedNumAllowed() ? "  Negative Numbers allowed" : "  Negative Numbers not allowed");
    }
    // Date kinds, single and range, plain or in tables.
    if (isKind(m_wTypeID, {"ED", "TD", "ER", "TR"})) {
        if (!m_pPrecision) return "Not set";
        return m_pPrecision->isDateShort() ? "Short Date" : "Long Date";
    }
    if (isKind(m_wTypeID, {"ET", "TT"})) {
        if (!m_pPrecision) return "Not set";
        // A limit of 0 means no character limit.
        return m_pPrecision->getMaxSignNum() == 0 ? "wide as possible"
                                                  : "N-Chars -> " + std::to_string(m_pPrecision->getMaxSignNum());
    }
    // Any other kind has no precision to show.
    return "Not available for this control";
}
