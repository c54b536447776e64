#pragma once
// Files in the Quicken Interchange Format: sections begun by a header line
// ("!Type:Bank"), each with records of one-letter-coded lines closed by
// "^". Records of account sections and the budget lines of a category list
// become bookings; other sections are skipped. The first pass collects the
// records (and learns the order of day and month), the second writes them.

#include "import/ImportFileBase.h"
#include "import/SmartDate.h"

#include <list>
#include <map>
#include <string>

class FeedImportQIF : public ImportFileBase {
public:
    // 0 to 8 account sections, 9 the category list, 12 a skipped section,
    // 13 no header read yet.
    enum E_AccountType : int {
        eBank = 0,
        eCash = 1,
        eCreditCard = 2,
        eInvestment = 3,
        eAsset = 4,
        eLiability = 5,
        eInvoice = 6,
        eTax = 7,
        eBill = 8,
        eCategoryList = 9,
        eSkipped = 12,
        eNoHeader = 13
    };

    struct AccountTypeAndName {
        E_AccountType type;
        std::string name;
    };

    // One record; its creation switches the QIF date syntax on.
    struct ImportDataSet {
        ImportDataSet();
        // Everything but the account kind.
        void clear();

        std::string accountKind;
        std::string memo;
        SmartDate date;
        std::string amount;
        std::string payee;
        std::string number;
        std::string category;
        std::string quantity;
        std::string price;
        std::string commission;
        std::string security;
        double budgetSum = 0.0;
    };

    FeedImportQIF();

    const char* getFileExtension() const override { return "qif"; }
    int importFile(const ImportInputParams& params) override;
    bool processLine(char* line, Node* target) override;
    int getInputFileColNo(Import::E_ColumnIndex column) const override;

    // The second pass.
    virtual bool onImportAllDataSets(const ImportInputParams& params);

    // Whether the stripped line is a known header; it then begins a section.
    bool parseHeader(const std::string& line);
    // One coded line of a record; `raw` is the line as read, for messages.
    bool parseAcountItem(const std::string& line, const char* raw);
    // Ends a record: composes its memo and keeps it.
    bool processDataSet(ImportDataSet& record);

private:
    bool parseCategoryItem(char code, const std::string& value);

    std::map<std::string, AccountTypeAndName> m_headers;
    std::list<ImportDataSet> m_records;
    E_AccountType m_accountType = eNoHeader;
    ImportDataSet m_current;
    bool m_atBoundary = false;
};
