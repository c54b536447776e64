/*
 * Holds the single table of transfer-record descriptions, registered in the static sm_instance
 * while the object lives so that TRANSFER statements can reach it. Reading loads the shared string
 * resource ElsterTransferObject::sm_strings first, then a counted list of fixed-size descriptions;
 * running it does nothing. The name, form and field of each description are ids into that shared
 * resource, which is why clearing the table also empties the texts.
 */
#include "datamodel/interpreter/elster/ElsterElementTransferDB.h"

#include "datamodel/interpreter/script/DMScriptFileContext.h"
#include "datamodel/interpreter/elster/ElsterElementFactory.h"
#include "datamodel/interpreter/elster/ElsterTransferObject.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/DMStringRes.h"

namespace {
// Bytes of one stored description.
constexpr std::uint32_t kDescriptionSize = 22;
}

ElsterElementTransferDB* ElsterElementTransferDB::sm_instance = nullptr;

ElsterElementTransferDB::ElsterElementTransferDB(DMScriptElement* parent) : DMElsterScriptElement(parent) {
    // Thrown before registering, so the instance that already exists stays in sm_instance.
    if (sm_instance) throw DMException("Nur eine Instanz von ElsterElementTransferDB erlaubt");
    sm_instance = this;
}

ElsterElementTransferDB::~ElsterElementTransferDB() {
    clear();
    // Checked so that sm_instance is reset only by the object it points to.
    if (sm_instance == this) sm_instance = nullptr;
}

int ElsterElementTransferDB::type() const { return ElsterElementFactory::TYPE_TRANSFER_DB; }

bool ElsterElementTransferDB::read(DMScriptFileContext& fileContext) {
    // Emptied first so that a failed or repeated read never leaves descriptions from an earlier
    // read.
    clear();
    if (!DMScriptElement::read(fileContext)) return false;
    std::istream& in = fileContext.getInStream();
    // The strings come before the count on file. If they fail, the clear above has already left
    // the table empty.
    if (!ElsterTransferObject::sm_strings.read(in)) return false;
    std::uint16_t count = 0;
    if (!fileContext.readU16(count) || !fileContext.canHold(count, kDescriptionSize)) {
        clear();
        return false;
    }
    // Sized only after canHold has agreed that count descriptions of 22 bytes fit.
    m_objects.resize(count);
    for (ElsterTransferObject& object : m_objects) {
        if (!object.read(in)) {
            clear();
            return false;
        }
    }
    return !in.fail();
}

int ElsterElementTransferDB::execute(DMScriptContext&) { return EXEC_DONE; }

const ElsterTransferObject* ElsterElementTransferDB::getElsterTransferObject(std::uint16_t position) const {
    // Positions count from 0: with 3 descriptions, positions 0 to 2 give one, and 3 gives null.
    return position < m_objects.size() ? &m_objects[position] : nullptr;
}

const ElsterTransferObject* ElsterElementTransferDB::getElsterTransferObject(const std::string& elsterNumber) const {
    // Linear search in table order, so the first of several equal numbers wins.
    for (const ElsterTransferObject& object : m_objects)
        if (object.elsterNumber() == elsterNumber) return &object;
    return nullptr;
}

// The cast cannot lose entries read from file, since their count came from a u16.
std::uint16_t ElsterElementTransferDB::count() const { return static_cast<std::uint16_t>(m_objects.size()); }

void ElsterElementTransferDB::clear() {
    m_objects.clear();
    ElsterTransferObject::sm_strings.clear();
}
