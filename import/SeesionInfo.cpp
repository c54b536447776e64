/*
 * Gathers one session's values, then writes them as a row of Importsessions below the target node.
 * init comes first: it stores the target and reads NextImportID. setupImportDate and the setters
 * fill in the rest, and then writeSessionInfoToDM builds the row and raises the counter.
 */
#include "import/SeesionInfo.h"

#include "import/ImportIntoDMHelper.h"

#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"

#include <utility>

void SeesionInfo::init(Node* target) {
    m_pTargetNode = target;
    setupImportID();
}

void SeesionInfo::setupImportID() {
    Node* counter = m_pTargetNode ? m_pTargetNode->getNode(NDX("NextImportID")) : nullptr;
    // Without a counter the import id stays invalid, and writeSessionInfoToDM then leaves
    // NextImportID alone.
    m_importId = counter ? counter->get() : DataType();
}

void SeesionInfo::setupImportDate() { m_importDate = DataType(ImportIntoDMHelper::todayUtc()); }

Node* SeesionInfo::writeSessionInfoToDM() {
    Node* row = ImportIntoDMHelper::appendRow(m_pTargetNode, "Importsessions");
    if (!row) return nullptr;
    const DataType type(m_importType);
    const std::pair<const char*, const DataType*> fields[] = {{"ImportDatum", &m_importDate},
                                                              {"ImportInfo", &m_infoText},
                                                              {"ImportID", &m_importId},
                                                              {"ImportTyp", &type},
                                                              {"ImportFileName", &m_fileName}};
    for (const auto& [name, value] : fields) {
        Node* field = row->getNode(NDX(name));
        if (!field || !field->set(*value, NDX(), 0)) {
            // A session row without all its fields would be listed wrongly.
            ImportIntoDMHelper::removeRow(row);
            return nullptr;
        }
    }
    // The counter is raised only after every field has been written, so a refused session leaves
    // NextImportID unchanged; the target is not null here, because appendRow found a table under
    // it.
    Node* counter = m_pTargetNode->getNode(NDX("NextImportID"));
    if (counter && m_importId.getType() == DataType::INT) counter->set(DataType(m_importId.getInt() + 1), NDX(), 0);
    return row;
}
