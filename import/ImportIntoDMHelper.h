#pragma once
// The writer level of every import: the target node (the import root), the
// error text, the conversion of column texts into typed values, and the ids
// that each written booking gets.

#include "import/ImportDefs.h"

#include "datamodel/values/DataType.h"

#include <string>

class Node;
class SeesionInfo;

class ImportIntoDMHelper {
public:
    virtual ~ImportIntoDMHelper();
    // "" when there was no error.
    virtual const char* getErrorMsg() const;

    // Columns 0 to 4 give texts, "Datum" a date (the empty date when the
    // text is no date), "Betrag" an amount, which is invalid outside the
    // range of amounts; anything else is invalid.
    static DataType convertStringToDataType(Import::E_ColumnIndex column, const char* text);
    // Texts, dates, the amount as above; "Steuerrelevant" true exactly for
    // "1".
    static DataType convertStringToDataType(Import::E_HBColumnIndex column, const char* text);
    // By booking column name.
    static DataType convertStringToDataType(const char* columnName, const char* text);
    // An amount written in the German or the English way, with or without
    // thousands separators and currency signs.
    static double scanCurrency(const char* text);

    // Today's calendar date in UTC.
    static DMDate todayUtc();

    // The value of "NextUniqueID", which is raised by one at once; invalid
    // when the counter is missing.
    DataType getNextUniqueID();
    // Puts the next id into the row's "UniqueID"; the counter advances also
    // when the row refuses it.
    bool setUniqueID(Node* row);
    // A new last row of "DataSets"; null when the table refuses.
    Node* createNewDataSet();
    // The row's "ImportID" (the session's) and "UniqueID".
    bool setIDsInDataSet(Node* row, const SeesionInfo& session);
    void writeLastImportDate(const SeesionInfo& session);
    void writeNewDataExists();
    // Appends a row to the table below the node of that name; null when
    // there is no such table or it refuses.
    static Node* appendRow(Node* parent, const char* table);
    // Removes a row from the table it stands in; whether it is gone.
    static bool removeRow(Node* row);

    Node* getTargetNode() const { return m_pTargetNode; }

protected:
    // The value into the node of that name below the row; false when there
    // is no row or node or it refuses the value.
    static bool setValue(Node* row, const char* name, const DataType& value);

    Node* m_pTargetNode = nullptr;
    std::string m_errorMsg;
};
