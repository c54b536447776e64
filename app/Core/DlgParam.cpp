/*
 * Builds dialog requests and writes them to trace streams.
 */
#include "app/Core/DlgParam.h"

#include <ostream>

namespace {
const char* const kUnknownSender = "Unknown Sender!";
}  // namespace

cDlgParam::cDlgParam(const std::string& sender) : Sender(sender) {}

cDlgParam::cDlgParam(std::uint16_t dialogId, std::uint16_t recNum, const std::string& controlName, eSexState sex)
    : ID(dialogId), Text(controlName), Rec(recNum), Sex(sex), Sender(kUnknownSender) {}

cDlgParam::~cDlgParam() = default;

// Text is kept, so a request that names a control is still not IsNull afterwards.
void cDlgParam::SetNull() {
    ID = 0;
    Rec = 0;
    Sex = SXT_DONTCARE;
}

bool cDlgParam::IsNull() const { return ID == 0 && Rec == 0 && Sex == SXT_DONTCARE && Text.empty(); }

std::ostream& operator<<(std::ostream& out, const cDlgParam& param) {
    // For ID 12, Rec 3 and SXT_MAN this gives "{ID=12, Rec=3, Sex=2, Near=0, SubDlg=0, TabID=0}";
    // Text, Sender and the other flags are left out.
    return out << "{ID=" << param.ID << ", Rec=" << param.Rec << ", Sex=" << static_cast<int>(param.Sex)
               << ", Near=" << (param.Near ? 1 : 0) << ", SubDlg=" << param.SubDlg << ", TabID=" << param.TabID << "}";
}
