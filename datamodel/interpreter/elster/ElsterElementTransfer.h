#pragma once
// TRANSFER (type 32): writes one ELSTER record per entry, each value
// checked and formatted by the transfer-record description the entry names
// in the TRANSFER-DB table. The first entry that cannot be written ends the
// run; the records before it stay written.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <vector>

class ElsterTransferObject;

class ElsterElementTransfer : public DMElsterScriptElement {
public:
    struct TransferEntry {
        // Write even empty and default values, untrimmed.
        bool m_transferAlways = false;
        // Fewest characters of a number, zeros put in front; 0 = none.
        std::uint16_t m_width = 0;
        std::uint16_t m_expressionId = 0;
        // Position of the description in the TRANSFER-DB table, from 0.
        std::uint16_t m_recordDescription = 0;
        // The description found by the last run of the entry (not owned).
        const ElsterTransferObject* m_pTransferObject = nullptr;
    };

    explicit ElsterElementTransfer(DMScriptElement* parent);

    int type() const override;
    // The u16 entry count and the 7-byte entries; on a failure no entry
    // is kept.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

    const std::vector<TransferEntry>& entries() const { return m_entries; }

private:
    std::vector<TransferEntry> m_entries;
};
