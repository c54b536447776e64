#include "app/DialogSystem/UI/UI_ControlFactory.h"

#include "app/DialogSystem/UI/UI_ColumnControl.h"
#include "app/DialogSystem/UI/UI_EditLineControl.h"
#include "app/DialogSystem/UI/UI_EditNumControl.h"
#include "app/DialogSystem/UI/UI_TableControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"

namespace {

template <class Widget>
UI_Control* make(ADL_Control* control, UI_Control* parent, const char* name) {
    return new Widget(control, parent, name);
}

}  // namespace

UI_ControlFactory* UI_ControlFactory::theInstance() {
    static UI_ControlFactory factory;
    return &factory;
}

UI_ControlFactory::UI_ControlFactory() {
    const auto code = [](const char* letters) { return ADL_Control::typeCode(letters[0], letters[1]); };
    // Plain and table variants of a kind share the table's creation name;
    // only the line field looks at it (completion for "UI_EditLineControl").
    m_makers[code("ET")] = [](ADL_Control* c, UI_Control* p) -> UI_Control* {
        // A multi-line text has a widget kind of its own, not built yet.
        if (c->isMultiline()) return nullptr;
        return make<UI_EditLineControl>(c, p, "UI_EditLineControl");
    };
    m_makers[code("TT")] = [](ADL_Control* c, UI_Control* p) {
        return make<UI_EditLineControl>(c, p, "UI_TableEditLineControl");
    };
    for (const char* number : {"EN", "TN"})
        m_makers[code(number)] = [](ADL_Control* c, UI_Control* p) {
            return make<UI_EditNumControl>(c, p, "UI_TableEditNumControl");
        };
    m_makers[code("CL")] = [](ADL_Control* c, UI_Control* p) { return make<UI_ColumnControl>(c, p, "UI_ColumnControl"); };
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

UI_ControlFactory::Maker UI_ControlFactory::replace(std::map<std::uint16_t, Maker>& makers, std::uint16_t typeCode,
                                                    Maker maker) {
    const auto found = makers.find(typeCode);
    Maker previous = found != makers.end() ? found->second : Maker();
    if (maker)
        makers[typeCode] = std::move(maker);
    else if (found != makers.end())
        makers.erase(found);
    return previous;
}

UI_Control* UI_ControlFactory::create(const std::map<std::uint16_t, Maker>& makers, ADL_Control* control,
                                      UI_Control* parent) {
    if (!control) return nullptr;
    const auto maker = makers.find(control->getwTypeID());
    if (maker == makers.end()) return nullptr;
    UI_Control* widget = maker->second(control, parent);
    if (widget) control->registerUIInterface(widget);
    return widget;
}
