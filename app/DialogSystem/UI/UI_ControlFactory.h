#pragma once
// Makes the widget of a dialog control by the control's two-letter type
// code and links the two. Codes without a widget of their own (dialogs,
// groups, layouts, panels, input tables: the dialog window builds those)
// and unknown codes give null and link nothing.

#include <cstdint>
#include <functional>
#include <map>

class ADL_Control;
class UI_Control;

class UI_ControlFactory {
public:
    using Maker = std::function<UI_Control*(ADL_Control*, UI_Control*)>;

    static UI_ControlFactory* theInstance();

    // The new widget, linked to `control`; null when the code has none. The
    // caller takes the widget into its Qt parent.
    UI_Control* createControl(ADL_Control* control, UI_Control* parent);

    // Whether the code makes a widget here.
    bool knows(std::uint16_t typeCode) const { return m_makers.count(typeCode) != 0; }

    // The widgets the dialog window builds in passes of its own, before or
    // apart from the others: groups, layouts, frames and input tables.
    // Linked like createControl's; null for a code without one.
    UI_Control* createWindowControl(ADL_Control* control, UI_Control* parent);
    // Put another maker of a kind in place (an empty one removes it) and
    // answer the one before: for createControl and for createWindowControl.
    Maker replaceMaker(std::uint16_t typeCode, Maker maker);
    Maker replaceWindowMaker(std::uint16_t typeCode, Maker maker);

private:
    UI_ControlFactory();
    static Maker replace(std::map<std::uint16_t, Maker>& makers, std::uint16_t typeCode, Maker maker);
    static UI_Control* create(const std::map<std::uint16_t, Maker>& makers, ADL_Control* control, UI_Control* parent);

    std::map<std::uint16_t, Maker> m_makers;
    std::map<std::uint16_t, Maker> m_windowMakers;
};
