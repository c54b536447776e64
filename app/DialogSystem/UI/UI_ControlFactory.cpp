/*
 * Builds the Qt widget for a dialog control from the control's type code, using two tables of
 * makers that are filled once, when the single factory instance is first requested. createControl
 * looks in the table for ordinary fields, and createWindowControl looks in the table for groups,
 * layouts, frames and input tables. Both go through create, which links each widget it makes back
 * to its control. replaceMaker and replaceWindowMaker swap or remove a table entry and return the
 * old one, so a caller can put it back later.
 */
#include "app/DialogSystem/UI/UI_ControlFactory.h"

#include "app/DialogSystem/UI/UI_BoxControls.h"
#include "app/DialogSystem/UI/UI_ButtonControl.h"
#include "app/DialogSystem/UI/UI_CheckBoxControl.h"
#include "app/DialogSystem/UI/UI_ComboBoxControl.h"
#include "app/DialogSystem/UI/UI_ColumnControl.h"
#include "app/DialogSystem/UI/UI_EditControl.h"
#include "app/DialogSystem/UI/UI_EditDateControl.h"
#include "app/DialogSystem/UI/UI_EditDateRangeControl.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/UI/UI_EditNumControl.h"
#include "app/DialogSystem/UI/UI_HelpControl.h"
#include "app/DialogSystem/UI/UI_StaticBitmapControl.h"
#include "app/DialogSystem/UI/UI_StaticTextControl.h"
#include "app/DialogSystem/UI/UI_TableControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {

// The style of the check boxes in table cells, kept as long as the
// application object lives.
QStyle* tableCheckBoxStyle() {
    // The QPointer becomes null when the application deletes the style along with itself, so a
    // later call with a live qApp builds a fresh one. With no application object the function
    // returns null, and the caller leaves the widget's style as it is.
    static QPointer<QProxyStyle> style;
    if (!style && qApp) {
        style = new QProxyStyle;
        style->setParent(qApp);
    }
    return style;
}

// Shared body of every maker: each table entry only picks the widget class and the creation name
// passed to its constructor.
template <class Widget>
UI_Control* make(ADL_Control* control, UI_Control* parent, const char* name) {
    return new Widget(control, parent, name);
}

}  // namespace

// A function-local static, so the tables are filled on the first call and every caller shares
// them; a replaceMaker call changes what all later callers get.
UI_ControlFactory* UI_ControlFactory::theInstance() {
    static UI_ControlFactory factory;
    return &factory;
}

UI_ControlFactory::UI_ControlFactory() {
    // Packs a code string's first two characters into the key that create later compares with
    // getwTypeID.
    const auto code = [](const char* letters) { return ADL_Control::typeCode(letters[0], letters[1]); };
    // Plain and table variants of a kind share the table's creation name;
    // only the line field looks at it (completion for "UI_EditLineControl").
    m_makers[code("ET")] = [](ADL_Control* c, UI_Control* p) -> UI_Control* {
        // The ET code has two widgets: a multi-line control gets the text box, and any other gets
        // the single-line field.
        if (c->isMultiline()) return make<UI_EditControl>(c, p, "UI_EditControl");
        return make<UI_EditLineControl>(c, p, "UI_EditLineControl");
    };
    m_makers[code("TT")] = [](ADL_Control* c, UI_Control* p) {
        return make<UI_EditLineControl>(c, p, "UI_TableEditLineControl");
    };
    // Each of these loops registers the same maker under a plain code and a table code, so both
    // codes build the same class with the same name.
    for (const char* number : {"EN", "TN"})
        m_makers[code(number)] = [](ADL_Control* c, UI_Control* p) {
            return make<UI_EditNumControl>(c, p, "UI_TableEditNumControl");
        };
    for (const char* date : {"ED", "TD"})
        m_makers[code(date)] = [](ADL_Control* c, UI_Control* p) { return make<UI_EditDateControl>(c, p, "UI_TableEditDateControl"); };
    for (const char* range : {"ER", "TR"})
        m_makers[code(range)] = [](ADL_Control* c, UI_Control* p) {
            return make<UI_EditDateRangeControl>(c, p, "UI_TableEditDateRangeControl");
        };
    m_makers[code("CL")] = [](ADL_Control* c, UI_Control* p) { return make<UI_ColumnControl>(c, p, "UI_ColumnControl"); };
    for (const char* label : {"ST", "TS"})
        m_makers[code(label)] = [](ADL_Control* c, UI_Control* p) { return make<UI_StaticTextControl>(c, p, "UI_StaticTextControl"); };
    m_makers[code("SL")] = [](ADL_Control* c, UI_Control* p) { return make<UI_StaticLineControl>(c, p, "UI_StaticLineControl"); };
    m_makers[code("SB")] = [](ADL_Control* c, UI_Control* p) { return make<UI_StaticBitmapControl>(c, p, "UI_StaticBitmapControl"); };
    m_makers[code("HV")] = [](ADL_Control* c, UI_Control* p) { return make<UI_HelpControl>(c, p, "UI_HelpControl"); };
    m_makers[code("XS")] = [](ADL_Control* c, UI_Control* p) { return make<UI_SpaceControl>(c, p, "UI_SpaceControl"); };
    m_makers[code("HS")] = [](ADL_Control* c, UI_Control* p) { return make<UI_HSpaceControl>(c, p, "UI_HSpaceControl"); };
    m_makers[code("VS")] = [](ADL_Control* c, UI_Control* p) { return make<UI_VSpaceControl>(c, p, "UI_VSpaceControl"); };
    // Plain check boxes keep their current style; only the table variant below gets the shared
    // one.
    m_makers[code("BC")] = [](ADL_Control* c, UI_Control* p) { return make<UI_CheckBoxControl>(c, p, "UI_TableCheckBoxControl"); };
    m_makers[code("TC")] = [](ADL_Control* c, UI_Control* p) {
        UI_Control* box = make<UI_CheckBoxControl>(c, p, "UI_TableCheckBoxControl");
        // The style is shared by all table check boxes and is owned by the application, not by the
        // box. Without an application the box keeps its default style.
        if (QStyle* style = tableCheckBoxStyle()) box->getWidget()->setStyle(style);
        return box;
    };
    for (const char* button : {"BA", "TX"})
        m_makers[code(button)] = [](ADL_Control* c, UI_Control* p) -> UI_Control* {
            // A non-null, non-empty bitmap name picks a tool button, and a null or empty one picks
            // a text button; both get the same creation name.
            const char* bitmap = c->getBitmapName();
            if (bitmap && *bitmap) return make<UI_ToolButtonControl>(c, p, "UI_TableButtonControl");
            return make<UI_ButtonControl>(c, p, "UI_TableButtonControl");
        };
    for (const char* list : {"CO", "TO"})
        m_makers[code(list)] = [](ADL_Control* c, UI_Control* p) { return make<UI_ComboBoxControl>(c, p, "UI_TableComboBoxControl"); };
    // Kept apart from m_makers, so knows() and createControl give null for these codes and only
    // createWindowControl builds them.
    m_windowMakers[code("GR")] = [](ADL_Control* c, UI_Control* p) { return make<UI_GroupControl>(c, p, "UI_GroupControl"); };
    m_windowMakers[code("LG")] = [](ADL_Control* c, UI_Control* p) { return make<UI_LayoutGroupControl>(c, p, "UI_LayoutGroupControl"); };
    m_windowMakers[code("HL")] = [](ADL_Control* c, UI_Control* p) { return make<UI_HLayoutControl>(c, p, "UI_HLayoutControl"); };
    m_windowMakers[code("VL")] = [](ADL_Control* c, UI_Control* p) { return make<UI_VLayoutControl>(c, p, "UI_VLayoutControl"); };
    m_windowMakers[code("SF")] = [](ADL_Control* c, UI_Control* p) { return make<UI_StaticFrameControl>(c, p, "UI_StaticFrameControl"); };
    // An input table adds its columns itself and paints and edits its cells.
    m_windowMakers[code("TA")] = [](ADL_Control* c, UI_Control* p) {
        return make<UI_TableControl>(c, p, "UI_TableControl");
    };
}

UI_Control* UI_ControlFactory::createControl(ADL_Control* control, UI_Control* parent) {
    return create(m_makers, control, parent);
}

UI_Control* UI_ControlFactory::createWindowControl(ADL_Control* control, UI_Control* parent) {
    return create(m_windowMakers, control, parent);
}

UI_ControlFactory::Maker UI_ControlFactory::replaceMaker(std::uint16_t typeCode, Maker maker) {
    return replace(m_makers, typeCode, std::move(maker));
}

UI_ControlFactory::Maker UI_ControlFactory::replaceWindowMaker(std::uint16_t typeCode, Maker maker) {
    return replace(m_windowMakers, typeCode, std::move(maker));
}

// Example: with a maker registered for SB, passing SB and an empty maker erases the entry and
// returns the old maker, and passing that maker back restores it. For a code with no entry, an
// empty maker changes nothing and an empty Maker is returned.
UI_ControlFactory::Maker UI_ControlFactory::replace(std::map<std::uint16_t, Maker>& makers, std::uint16_t typeCode,
                                                    Maker maker) {
    const auto found = makers.find(typeCode);
    // Copied before any change, because the assignment or erase below would overwrite or destroy
    // the stored maker.
    Maker previous = found != makers.end() ? found->second : Maker();
    if (maker)
        makers[typeCode] = std::move(maker);
    else if (found != makers.end())
        makers.erase(found);
    return previous;
}

UI_Control* UI_ControlFactory::create(const std::map<std::uint16_t, Maker>& makers, ADL_Control* control,
                                      UI_Control* parent) {
    // A null control, or a code with no entry in the given table, gives null without calling any
    // maker or linking anything.
    if (!control) return nullptr;
    const auto maker = makers.find(control->getwTypeID());
    if (maker == makers.end()) return nullptr;
    UI_Control* widget = maker->second(control, parent);
    // Only a real widget is linked; a maker that returns null leaves the control without a UI
    // interface.
    if (widget) control->registerUIInterface(widget);
    return widget;
}
