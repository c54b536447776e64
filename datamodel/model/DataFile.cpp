#include "datamodel/model/DataFile.h"

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"

bool DataFile::sm_isReadOnlyEnabled = false;

void DataFile::setDataState(DataState state) {
    if (state == SettingsChanged && m_newFile) return;
    if (state == DataChanged) m_newFile = false;
    m_dataState = state;
}

void DataFile::setReadOnly(bool readOnly) {
    if (!sm_isReadOnlyEnabled) {
        m_readOnly = false;
        return;
    }
    // Nothing may stay waiting for a recomputation that could no longer be
    // written.
    if (readOnly && m_schemaContext.m_root) m_schemaContext.m_root->setClean();
    m_readOnly = readOnly;
}
