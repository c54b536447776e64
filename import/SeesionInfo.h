#pragma once
// The record of one import session, written as a row of "Importsessions"
// when the import's first booking is written.

#include "datamodel/values/DataType.h"

class Node;

class SeesionInfo {
public:
    // Stores the target and reads "NextImportID" into the import id.
    void init(Node* target);
    void setupImportID();
    // Today's calendar date in UTC.
    void setupImportDate();
    // A new row of "Importsessions" with ImportDatum, ImportInfo, ImportID,
    // ImportTyp and ImportFileName, then "NextImportID" = import id + 1;
    // null, and no row left behind, when a node is missing or refuses.
    Node* writeSessionInfoToDM();

    const DataType& getImportID() const { return m_importId; }
    const DataType& getImportDate() const { return m_importDate; }
    void setInfoText(const char* text) { m_infoText = DataType(text ? text : ""); }
    void setFileName(const char* name) { m_fileName = DataType(name ? name : ""); }
    void setImportType(int type) { m_importType = type; }
    int getImportType() const { return m_importType; }

private:
    DataType m_infoText;
    DataType m_fileName;
    int m_importType = 99;
    DataType m_importId;
    DataType m_importDate;
    Node* m_pTargetNode = nullptr;
};
