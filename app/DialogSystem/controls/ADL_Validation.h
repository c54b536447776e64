#pragma once
// One plausibility rule of a control: its kind (error, warning or
// information), a condition that is true when the input is wrong, a title
// and a message (all expressions), jump targets with their captions (where
// the user can correct the cause) and the condition that enters a fired
// rule into the program-wide inspector list. Texts point into the dialog
// file's string table and live as long as the dialog.
//
// Warnings and information already shown are remembered per dialog node
// in its meta value "ValidationsAlreadyShown": the rule names separated by
// ",". Errors are never suppressed; a rule without a name is never marked.

#include "app/DialogSystem/stream/ImportInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class ADL_DialogControl;
namespace GotoNavigation {
class GotoRepresentation;
class TdlPathMgrClient;
struct ExecuteContext;
}  // namespace GotoNavigation

// The meta value of the dialog node that holds the names of shown rules.
constexpr const char* cszValidationsAlreadyShown = "ValidationsAlreadyShown";

class ADL_Validation {
public:
    // An empty rule read for the dialog root.
    explicit ADL_Validation(ADL_DialogControl* dialog);
    virtual ~ADL_Validation();
    ADL_Validation(const ADL_Validation&) = delete;
    ADL_Validation& operator=(const ADL_Validation&) = delete;

    // The source position (debugging information only; null and 0 without).
    virtual const char* getFileName() const { return m_szFileName; }
    virtual std::uint16_t getLineNumber() const { return m_lineNumber; }

    // Type word, source position when the dialog carries one, name,
    // title, condition, message, the jump targets with their captions,
    // the listing condition.
    void import(ImportInfo* info);

    // Error, information or warning for "VE", "VI", "VW"; VT_NONE otherwise.
    eValidationType getValType() const;

    bool getIsAlreadyShown() const;
    void setIsAlreadyShown(bool shown);

    // Jump target number index resolved against the context; the shared
    // empty representation for an index outside 0 to count - 1.
    const GotoNavigation::GotoRepresentation& getGotoRep(int index,
                                                          const GotoNavigation::ExecuteContext& context) const;
    // The caption expression of jump target number index; "" outside the range.
    std::string getGotoRepCaptionExpression(int index) const;
    int getGotoCount() const { return m_jumpCount; }

    std::uint32_t m_dwType = 0;
    const char* m_szCondition = nullptr;
    const char* m_szMessage = nullptr;
    const char* m_szName = nullptr;
    const char* m_szTitle = nullptr;
    std::string m_sTitle;
    const char* m_szFileName = nullptr;
    std::uint16_t m_lineNumber = 0;
    ADL_DialogControl* m_pDialog;
    const char* m_szShowInInspect = nullptr;
    std::string m_sShowInInspect;
    int m_jumpCount = 0;
    std::vector<std::string> m_gotoCaptions;
    std::vector<GotoNavigation::TdlPathMgrClient*> m_gotoTargets;

private:
    bool isIndexInRange(int index) const { return index >= 0 && index < static_cast<int>(m_gotoTargets.size()); }
};
