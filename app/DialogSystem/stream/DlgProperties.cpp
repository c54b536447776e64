/*
 * Reads the dialog-wide record and its form and variable parts from the stream, and frees them on
 * destruction.
 */
#include "app/DialogSystem/stream/DlgProperties.h"

#include "app/DialogSystem/stream/ImportInfo.h"

void ActForm::import(ImportInfo* info) {
    m_szFormular = info->getString();
    m_szAnlage = info->getString();
}

void DmVariable::import(ImportInfo* info) {
    m_szName = info->getString();
    m_szExpression = info->getString();
}

DlgProperties::~DlgProperties() {
    delete m_pActForm;
    m_variables.destroy();
}

// Fields are read in this fixed stream order; reordering misreads every later field.
void DlgProperties::import(ImportInfo* info) {
    m_pActForm = info->getActFrm();
    m_szSteuerbuchTopic = info->getString();
    m_helpPage = info->getWord();
    m_szText = info->getString();
    m_variables = info->getDmVar();
    m_tabOrder = info->getTabOrder();
}
