#pragma once
// BESCHEID-DB (type 37): the table of assessment-record descriptions that
// an ELSTER script carries, with its own string resource. Descriptions are
// found by their ELSTER number read as an integer; a description with a
// text repeat r also serves the r - 1 numbers after its own. It is loaded
// with the script, does nothing when run, and exists once at a time
// (READ-RECORDS finds it through sm_instance).

#include "datamodel/interpreter/elster/DMElsterScriptElement.h"

#include <cstdint>
#include <map>
#include <string>

class ElsterBescheidObject;

class ElsterElementBescheidDB : public DMElsterScriptElement {
public:
    static ElsterElementBescheidDB* sm_instance;

    // Throws DMException "Nur eine Instanz von ElsterElementBescheidDB
    // erlaubt" while another instance exists.
    explicit ElsterElementBescheidDB(DMScriptElement* parent);
    ~ElsterElementBescheidDB() override;

    int type() const override;
    // The string resource, the u16 count and the 16-byte descriptions; a
    // later description replaces an earlier one under the same key.
    bool read(DMScriptFileContext& fileContext) override;
    int execute(DMScriptContext& context) override;

    // The description stored under the number's key, or null.
    const ElsterBescheidObject* getElsterBescheidObject(const std::string& elsterNumber) const;
    std::uint16_t count() const { return m_count; }
    void clear();

private:
    std::map<long, ElsterBescheidObject> m_objects;
    std::uint16_t m_count = 0;
};
