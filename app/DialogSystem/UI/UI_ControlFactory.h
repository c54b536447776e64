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
    static UI_ControlFactory* theInstance();

    // The new widget, linked to `control`; null when the code has none. The
    // caller takes the widget into its Qt parent.
    UI_Control* createControl(ADL_Control* control, UI_Control* parent);

    // Whether the code makes a widget here.
    bool knows(std::uint16_t typeCode) const { return m_makers.count(typeCode) != 0; }

private:
    using Maker = std::function<UI_Control*(ADL_Control*, UI_Control*)>;
    UI_ControlFactory();

    std::map<std::uint16_t, Maker> m_makers;
};
