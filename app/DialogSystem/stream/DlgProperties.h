#pragma once
// What the dialog record carries for the dialog as a whole: its current
// form and annex, the tax-handbook topic, the page of its topic help, the
// dialog variables (a name and a value expression each, defined in file
// order) and its tab order.

#include "app/DialogSystem/stream/NullTerminatedList.h"

#include <cstdint>
#include <vector>

class ImportInfo;

// The current form and annex of a dialog, as expressions; null when not read.
class ActForm {
public:
    void import(ImportInfo* info);
    const char* getFormular() const { return m_szFormular; }
    const char* getAnlage() const { return m_szAnlage; }

private:
    const char* m_szFormular = nullptr;
    const char* m_szAnlage = nullptr;
};

// One dialog variable.
class DmVariable {
public:
    void import(ImportInfo* info);
    const char* getName() const { return m_szName; }
    const char* getExpression() const { return m_szExpression; }

private:
    const char* m_szName = nullptr;
    const char* m_szExpression = nullptr;
};

class DlgProperties {
public:
    DlgProperties() = default;
    DlgProperties(const DlgProperties&) = delete;
    DlgProperties& operator=(const DlgProperties&) = delete;
    ~DlgProperties();

    // Reads the form record, the texts, the variables and the tab order;
    // stops where the stream gives out (the reader then reports it).
    void import(ImportInfo* info);

    ActForm* getActForm() const { return m_pActForm; }
    const char* getSteuerbuchTopic() const { return m_szSteuerbuchTopic; }
    std::uint16_t getHelpPage() const { return m_helpPage; }
    const char* getText() const { return m_szText; }
    const NullTerminatedList<DmVariable>& getDmVariables() const { return m_variables; }
    // The tab ids in tab order, ended by 0; null without a tab order.
    const std::uint16_t* getTabOrder() const { return m_tabOrder.empty() ? nullptr : m_tabOrder.data(); }

private:
    ActForm* m_pActForm = nullptr;
    const char* m_szSteuerbuchTopic = nullptr;
    std::uint16_t m_helpPage = 0;
    const char* m_szText = nullptr;
    NullTerminatedList<DmVariable> m_variables;
    std::vector<std::uint16_t> m_tabOrder;
};
