#pragma once
// TRANSFER-DB (type 36): the table of transfer-record descriptions that an
// ELSTER script carries, with its own string resource. It is loaded with
// the script and does nothing when run. TRANSFER statements find it
// through sm_instance, so it may stand anywhere in the script; only one
// may exist at a time.

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <string>
#include <vector>

class ElsterTransferObject;

class ElsterElementTransferDB : public DMElsterScriptElement {
public:
    // The live instance, or null.
    static ElsterElementTransferDB* sm_instance;

    // Throws DMException "Nur eine Instanz von ElsterElementTransferDB
    // erlaubt" while another instance exists.
    explicit ElsterElementTransferDB(DMScriptElement* parent);
    ~ElsterElementTransferDB() override;

    int type() const override;
    // The string resource, the u16 count and the 22-byte descriptions. A
    // description that cannot be read empties the table and its texts.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

    // Null when the position is not below the count.
    const ElsterTransferObject* getElsterTransferObject(std::uint16_t position) const;
    // The first description with exactly this ELSTER number, or null.
    const ElsterTransferObject* getElsterTransferObject(const std::string& elsterNumber) const;
    std::uint16_t count() const;
    // Drops the descriptions and empties the texts.
    void clear();

private:
    std::vector<ElsterTransferObject> m_objects;
};
