// Making a control from its type code.

#include "app/DialogSystem/controls/ADL_Control.h"

#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "app/DialogSystem/kinds/ADL_LayoutControls.h"
#include "app/DialogSystem/kinds/ADL_RadioControls.h"
#include "app/DialogSystem/kinds/ADL_StaticControls.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"

#include <map>

namespace {

using Maker = ADL_Control* (*)();

// Each maker default-constructs one kind with new; createControl hands the pointer to its caller.
template <class Kind>
ADL_Control* make() {
    return new Kind;
}

// Packs the two letters of a literal through typeCode; the array size of 3 counts the terminating
// zero, so only two-letter literals fit.
constexpr std::uint16_t code(const char (&letters)[3]) { return ADL_Control::typeCode(letters[0], letters[1]); }

// Built once, on the first call, as a function-local static. Each code maps to its own kind except
// TS and TT, which both make an ADL_TableEditControl and differ only in the code passed to
// setTypeID.
const std::map<std::uint16_t, Maker>& makers() {
    static const std::map<std::uint16_t, Maker> table = {
        {code("BA"), &make<ADL_ButtonControl>},
        {code("BC"), &make<ADL_CheckBoxControl>},
        {code("CL"), &make<ADL_ColumnControl>},
        {code("CO"), &make<ADL_ComboBoxControl>},
        {code("DG"), &make<ADL_DialogControl>},
        {code("ED"), &make<ADL_EditDateControl>},
        {code("EN"), &make<ADL_EditNumControl>},
        {code("ER"), &make<ADL_EditDateRangeControl>},
        {code("ET"), &make<ADL_EditControl>},
        {code("GR"), &make<ADL_GroupControl>},
        {code("HL"), &make<ADL_HLayoutControl>},
        {code("HS"), &make<ADL_HSpaceControl>},
        {code("HV"), &make<ADL_HelpControl>},
        {code("LG"), &make<ADL_LayoutGroupControl>},
        {code("PA"), &make<ADL_StaticPanelControl>},
        {code("RG"), &make<ADL_RadioGroupControl>},
        {code("RI"), &make<ADL_RadioItemControl>},
        {code("SB"), &make<ADL_StaticBitmapControl>},
        {code("SF"), &make<ADL_StaticFrameControl>},
        {code("SL"), &make<ADL_StaticLineControl>},
        {code("ST"), &make<ADL_StaticTextControl>},
        {code("TA"), &make<ADL_TableControl>},
        {code("TC"), &make<ADL_TableCheckBoxControl>},
        {code("TD"), &make<ADL_TableEditDateControl>},
        {code("TN"), &make<ADL_TableEditNumControl>},
        {code("TO"), &make<ADL_TableComboBoxControl>},
        {code("TR"), &make<ADL_TableEditDateRangeControl>},
        {code("TS"), &make<ADL_TableEditControl>},
        {code("TT"), &make<ADL_TableEditControl>},
        {code("TX"), &make<ADL_TableButtonControl>},
        {code("VL"), &make<ADL_VLayoutControl>},
        {code("VS"), &make<ADL_VSpaceControl>},
        {code("XS"), &make<ADL_SpaceControl>},
    };
    return table;
}

}  // namespace

// An unknown code returns null and allocates nothing. Otherwise the new control gets its exact
// type code and its parent before it is returned.
ADL_Control* ADL_Control::createControl(std::uint16_t typeCode, ADL_Control* parent) {
    const auto found = makers().find(typeCode);
    if (found == makers().end()) return nullptr;
    ADL_Control* control = found->second();
    control->setTypeID(typeCode);
    control->setParent(parent);
    return control;
}
