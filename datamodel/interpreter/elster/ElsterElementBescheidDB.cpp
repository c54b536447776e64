/*
 * Loads the BESCHEID-DB table of record descriptions from the script file and answers look-ups by
 * ELSTER number. read first empties the table and the string resource that all
 * ElsterBescheidObject descriptions share, then reads that resource, a u16 count and the
 * descriptions, filing each under the leading integer of its ELSTER number. The constructor
 * registers the object in sm_instance and the destructor withdraws it, so READ-RECORDS finds the
 * table only while this element lives.
 */
#include "datamodel/interpreter/elster/ElsterElementBescheidDB.h"

#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterBescheidObject.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/DMStringRes.h"

#include <climits>

namespace {
// The size of one description in the file, handed with the count to canHold before any description
// is read.
constexpr std::uint32_t kDescriptionSize = 16;
}

ElsterElementBescheidDB* ElsterElementBescheidDB::sm_instance = nullptr;

ElsterElementBescheidDB::ElsterElementBescheidDB(DMScriptElement* parent) : DMElsterScriptElement(parent) {
    // Checked before registering, so a refused second object leaves the first one registered.
    if (sm_instance) throw DMException("Nur eine Instanz von ElsterElementBescheidDB erlaubt");
    sm_instance = this;
}

ElsterElementBescheidDB::~ElsterElementBescheidDB() {
    clear();
    if (sm_instance == this) sm_instance = nullptr;
}

int ElsterElementBescheidDB::type() const { return ElsterElementFactory::TYPE_BESCHEID_DB; }

bool ElsterElementBescheidDB::read(DMScriptFileContext& fileContext) {
    // Every failure path below clears again, so a failed read never leaves half a table.
    clear();
    if (!DMScriptElement::read(fileContext)) return false;
    std::istream& in = fileContext.getInStream();
    if (!ElsterBescheidObject::sm_strings.read(in)) return false;
    std::uint16_t count = 0;
    if (!fileContext.readU16(count) || !fileContext.canHold(count, kDescriptionSize)) {
        clear();
        return false;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        ElsterBescheidObject object;
        if (!object.read(in)) {
            clear();
            return false;
        }
        // Example: key 100 with text repeat 3 fills keys 100, 101 and 102 with copies; a repeat of
        // 0 or 1 stores key 100 alone, and the bound stops before key + more would pass LONG_MAX.
        const long key = ElsterBescheidObject::leadingInteger(object.elsterNumber());
        m_objects[key] = object;
        const long repeat = object.textRepeat();
        for (long more = 1; more < repeat && key <= LONG_MAX - more; ++more) m_objects[key + more] = object;
    }
    // The count from the file, not the map size, which differs when repeats add keys or keys
    // coincide.
    m_count = count;
    // The stream state decides even when every description reported success.
    return !in.fail();
}

int ElsterElementBescheidDB::execute(DMScriptContext&) { return EXEC_DONE; }

const ElsterBescheidObject* ElsterElementBescheidDB::getElsterBescheidObject(const std::string& elsterNumber) const {
    // The same leading-integer key as in read, so look-up and filing agree.
    const auto found = m_objects.find(ElsterBescheidObject::leadingInteger(elsterNumber));
    return found == m_objects.end() ? nullptr : &found->second;
}

void ElsterElementBescheidDB::clear() {
    m_objects.clear();
    m_count = 0;
    ElsterBescheidObject::sm_strings.clear();
}
