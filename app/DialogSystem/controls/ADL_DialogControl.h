#pragma once
// The root of every dialog (type code "DG"), the first record of its
// control stream. Besides the controls it holds what belongs to the dialog
// as a whole: its variable table, against which every expression of the
// dialog is evaluated (look-ups fall back to the program-wide table), the
// dialog file with its string table and header, into which every text of
// every control points, and the dialog properties with the variables and
// the tab order. The root itself is always visible and never grey.

#include "app/DialogSystem/controls/ADL_ContainerControl.h"

#include <memory>

class DMIVariable;
class DMStringRes;
class JvxAdbFile;
namespace AdbService {
class AdbFileHeader;
}

class ADL_DialogControl : public ADL_ContainerControl {
public:
    // Without engine and variable table, as the type-code table makes it.
    ADL_DialogControl();
    // For the engine, with a new variable table whose look-ups fall back
    // to `globals`.
    ADL_DialogControl(DialogSystem* engine, DMIVariable* globals);
    // The controls go first, then the file data they point into.
    ~ADL_DialogControl() override;

    // Hands over the dialog file, its string table and its header.
    void setDataRefs(JvxAdbFile* file, DMStringRes* strings, AdbService::AdbFileHeader* header);
    DMStringRes* getStringRes() const { return m_pStringRes.get(); }
    AdbService::AdbFileHeader* getHeader() const { return m_pHeader.get(); }
    JvxAdbFile* getAdbFile() const { return m_pAdbFile.get(); }

    DMIVariable* getDMIVariables() const { return m_pDMIVariables.get(); }
    // Each dialog variable in file order, with the value of its expression
    // (invalid when it fails); later expressions see the earlier variables.
    void defineDmVariables();
    void deleteDMIVars();
    bool areVariablesDefined() const { return m_bVariablesDefined; }

    std::string getDisplayValue() override;
    // The dialog header block, then the controls' information.
    void traceInformation(cTDLNode* node, std::string& text, int level) override;
    void initCtrl(bool insert) override;
    // Defines the dialog variables once, unless the dialog is virtual.
    void loadDmValue() override;
    bool globalValidation(eValidationType kinds) override;
    bool evalVisibilityCond() override { return true; }
    bool evalGreyCond() override { return false; }
    bool isVisByDefault() override { return true; }
    bool isVisible() override { return true; }
    bool isGrey() override { return false; }

    virtual bool inhibitShow() { return true; }
    // 20 when any control of the tree is visible, else 0.
    virtual int calculateBottom();
    virtual int calculateBottomRecurse(ADL_Control** controls);

private:
    int m_nBottom = 0;
    std::unique_ptr<DMIVariable> m_pDMIVariables;
    bool m_bVariablesDefined = false;
    std::unique_ptr<DMStringRes> m_pStringRes;
    std::unique_ptr<AdbService::AdbFileHeader> m_pHeader;
    std::unique_ptr<JvxAdbFile> m_pAdbFile;
};
