#include "import/SeesionInfo.h"

#include "import/ImportIntoDMHelper.h"

#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"

#include <utility>

void SeesionInfo::init(Node* target) {
    m_pTargetNode = target;
    setupImportID();
}

void SeesionInfo::setupImportID() {
    Node* counter = m_pTargetNode ? m_pTargetNode->getNode(NDX("NextImportID")) : nullptr;
    m_importId = counter ? counter->get() : DataType();
}

void SeesionInfo::setupImportDate() { m_importDate = DataType(ImportIntoDMHelper::todayUtc()); }

Node* SeesionInfo::writeSessionInfoToDM() {
    auto* table = dynamic_cast<NodeTable*>(m_pTargetNode ? m_pTargetNode->getNode(NDX("Importsessions")) : nullptr);
    const std::uint16_t position = table ? table->create(static_cast<std::uint16_t>(table->count() + 1)) : 0;
    Node* row = position ? table->getNodeNum(position) : nullptr;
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
            table->destroy(row, true);
            return nullptr;
        }
    }
    Node* counter = m_pTargetNode->getNode(NDX("NextImportID"));
    if (counter && m_importId.getType() == DataType::INT) counter->set(DataType(m_importId.getInt() + 1), NDX(), 0);
    return row;
}
