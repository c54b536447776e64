/*
 * Implements the counted, copy-on-write handle of a container value. Copying a handle shares its
 * representation and increments m_refCount, and release deletes the representation when the last
 * handle lets go. Every writing path (operator+=, getRef, getRefByString, writableRep) calls
 * unlink first, so changes never reach other handles. Reading a handle goes through the registered
 * DMContainerFactory, which supplies an empty representation of the stored kind, and that
 * representation then fills itself from the stream.
 */
#include "datamodel/values/DMContainerType.h"

#include "datamodel/values/DMContainerFactory.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {

[[noreturn]] void throwNoData() { throw DMException("Meldung von CONTAINER: keine Daten"); }

}  // namespace

DMContainerType::DMContainerType(DMContainerRep* rep) : m_pRep(rep) {
    // A fresh representation has count 0, so the first handle brings it to 1.
    if (m_pRep) ++m_pRep->m_refCount;
}

DMContainerType::DMContainerType(const DMContainerType& other) : m_pRep(other.m_pRep) {
    if (m_pRep) ++m_pRep->m_refCount;
}

DMContainerType& DMContainerType::operator=(const DMContainerType& other) {
    DMContainerRep* rep = other.m_pRep;
    // Sharing the same representation, or both being empty, needs no change.
    if (rep == m_pRep) return *this;
    // Counted before the old one is released: `other` may live inside it.
    if (rep) ++rep->m_refCount;
    release();
    m_pRep = rep;
    return *this;
}

DMContainerType& DMContainerType::operator=(DMContainerType&& other) noexcept {
    if (this == &other) return *this;
    DMContainerRep* rep = other.m_pRep;
    other.m_pRep = nullptr;
    release();
    m_pRep = rep;
    return *this;
}

DMContainerType::~DMContainerType() { release(); }

void DMContainerType::release() {
    DMContainerRep* rep = m_pRep;
    // m_pRep is cleared before the delete, so the handle is already empty while the
    // representation's elements are destroyed.
    m_pRep = nullptr;
    if (rep && --rep->m_refCount == 0) delete rep;
}

DMContainerType::Kind DMContainerType::type() const { return m_pRep ? m_pRep->type() : NONE; }

std::uint16_t DMContainerType::size() const { return m_pRep ? m_pRep->size() : 0; }

void DMContainerType::unlink() {
    // An unshared representation is written in place. For example, two handles sharing count 2 end
    // with the old representation at 1 and the new clone at 1.
    if (!m_pRep || m_pRep->m_refCount <= 1) return;
    DMContainerRep* clone = m_pRep->clone();
    --m_pRep->m_refCount;
    m_pRep = clone;
    m_pRep->m_refCount = 1;
}

DMContainerType& DMContainerType::operator+=(const DataType& value) {
    // The empty handle has nothing to append to, so the value is dropped.
    if (!m_pRep) return *this;
    if (value.getType() == DataType::CONTAINER) {
        // The copy holds a count on the value's representation, so a
        // container appended to itself is cloned first instead of ending up
        // inside its own representation.
        const DataType copy(value);
        unlink();
        *m_pRep += copy;
        return *this;
    }
    // Unlinks before appending, so handles that share the old representation do not see the new
    // value.
    unlink();
    *m_pRep += value;
    return *this;
}

DataType& DMContainerType::getRef(unsigned index) {
    if (!m_pRep) throwNoData();
    unlink();
    return (*m_pRep)[index];
}

DataType& DMContainerType::getRefByString(const std::string& name) {
    if (!m_pRep) throwNoData();
    unlink();
    return m_pRep->getRefByString(name);
}

const DataType& DMContainerType::getConstRef(unsigned index) const {
    if (!m_pRep) throwNoData();
    return m_pRep->getConstRef(index);
}

const DataType& DMContainerType::getConstRefByString(const std::string& name) const {
    if (!m_pRep) throwNoData();
    return m_pRep->getConstRefByString(name);
}

DMContainerRep* DMContainerType::writableRep() {
    unlink();
    return m_pRep;
}

bool DMContainerType::operator==(const DMContainerType& other) const {
    // Two empty handles are equal; one empty and one non-empty are not, even when the non-empty
    // one has no elements.
    if (m_pRep == other.m_pRep) return true;
    if (!m_pRep || !other.m_pRep) return false;
    return *m_pRep == *other.m_pRep;
}

std::string DMContainerType::asString(bool formatted) const {
    // The empty handle prints "{}" unformatted and nothing formatted.
    if (!m_pRep) return formatted ? std::string() : std::string("{}");
    return m_pRep->asString(formatted);
}

std::string DMContainerType::asScriptString(unsigned short precision) const {
    if (!m_pRep) return "makeList()";
    return m_pRep->asScriptString(precision);
}

std::string DMContainerType::asTreeString(unsigned indent, bool formatted, unsigned short precision,
                                          const std::string& name) const {
    if (!m_pRep) return "<empty>";
    return m_pRep->asTreeString(indent, formatted, precision, name);
}

bool DMContainerType::write(std::ostream& out) const {
    // The empty handle writes only type byte 0, which matches the 1 from getBinaryStoreSize.
    if (!writeU8(out, type())) return false;
    return m_pRep ? m_pRep->write(out) : true;
}

bool DMContainerType::read(std::istream& in) {
    release();
    std::uint8_t type;
    // A stored empty handle (type 0) also returns false, and the handle stays empty.
    if (!readU8(in, type) || type == 0) return false;
    return readBody(type, in);
}

bool DMContainerType::readBody(std::uint8_t type, std::istream& in) {
    release();
    DMContainerFactory* factory = DMContainerFactory::sm_containerFactory;
    DMContainerRep* rep = factory ? factory->create(type) : nullptr;
    // Without a registered factory, or for an unknown type byte, nothing is created.
    if (!rep) return false;
    if (!rep->read(in)) {
        delete rep;
        return false;
    }
    m_pRep = rep;
    m_pRep->m_refCount = 1;
    // The representation is kept even when the stream is no longer good afterwards, so the handle
    // can be non-empty while the result is false.
    return in.good();
}

// 1 byte for the type byte, written even for the empty handle.
unsigned DMContainerType::getBinaryStoreSize() const { return m_pRep ? 1 + m_pRep->getBinaryStoreSize() : 1; }
