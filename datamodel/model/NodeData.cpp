/*
 * Leaf behaviour: the overloads of acceptValue decide which values a kind takes, sameValue whether
 * a write changes anything, and kindDefault the starting value. NodeType::set runs the checks,
 * hands an external value to the store before storing it, then marks the node dirty and the data
 * file changed. Defaults come from the external store, then the default specification, then the
 * kind's fallback, and read applies them at once to read-only nodes. The explicit instantiations
 * match the extern declarations of the header, so the template members are compiled only here.
 */
#include "datamodel/model/NodeData.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/interpreter/expression/Expression.h"

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMSchemaContext.h"
#include "services/BinaryStream.h"

#include <istream>

namespace {

// What each kind accepts from a value; false leaves the target alone.
bool acceptValue(const DataType& value, char& target) {
    if (value.getType() != DataType::CHAR) return false;
    target = value.getChar();
    return true;
}
bool acceptValue(const DataType& value, int& target) {
    if (value.getType() != DataType::INT) return false;
    target = value.getInt();
    return true;
}
// The one conversion a leaf makes: an INT into a real number.
bool acceptValue(const DataType& value, double& target) {
    if (value.getType() != DataType::DOUBLE && value.getType() != DataType::INT) return false;
    target = value.getDouble();
    return true;
}
bool acceptValue(const DataType& value, std::string& target) {
    if (value.getType() != DataType::STRING) return false;
    target = value.getString();
    return true;
}
bool acceptValue(const DataType& value, DMDate& target) {
    if (value.getType() != DataType::DATE) return false;
    target = value.getDate();
    return true;
}
bool acceptValue(const DataType& value, bool& target) {
    if (value.getType() != DataType::BOOL) return false;
    target = value.getBool();
    return true;
}
bool acceptValue(const DataType& value, DMCurrency& target) {
    if (value.getType() != DataType::CURRENCY) return false;
    target = DMCurrency(value.getCurrency());
    return true;
}
bool acceptValue(const DataType& value, DMContainerType& target) {
    if (value.getType() != DataType::CONTAINER) return false;
    target = value.getContainer();
    return true;
}

// Real numbers compare with ==, so a NaN always counts as a change.
template <class T>
bool sameValue(const T& a, const T& b) {
    return a == b;
}
template <>
bool sameValue(const DMDate& a, const DMDate& b) {
    // Dates count as equal when their Hash values match.
    return a.Hash() == b.Hash();
}
template <>
bool sameValue(const DMCurrency& a, const DMCurrency& b) {
    return a.getValue() == b.getValue();
}

// Only the constructor uses these, so a new leaf holds its kind's default before anything is read
// or set.
template <class T>
T kindDefault();
template <>
char kindDefault() { return DataType::DEF_CHAR; }
template <>
int kindDefault() { return DataType::DEF_INT; }
template <>
double kindDefault() { return DataType::DEF_DOUBLE; }
template <>
std::string kindDefault() { return DataType::DEF_STRING; }
template <>
DMDate kindDefault() { return DataType::DEF_DATE; }
template <>
bool kindDefault() { return DataType::DEF_BOOL; }
template <>
DMCurrency kindDefault() { return DataType::DEF_CURRENCY; }
template <>
DMContainerType kindDefault() { return DataType::DEF_CONTAINER; }

}  // namespace

bool NodeData::read(std::istream& in) {
    if (!Node::read(in)) return false;
    std::uint16_t specId = 0;
    // A spec id of 0 means the node has no default specification.
    if (!readU16(in, specId)) return false;
    if (specId != 0) {
        m_pDefaultSpec = getSchemaContext().getResString(specId);
        // A read-only node holds its computed default from the start.
        if (m_options & OPT_READONLY) {
            m_options &= ~OPT_READONLY;
            setDefault();
            m_options |= OPT_READONLY;
        }
    }
    return in.good();
}

bool NodeData::writeToStore(const DataType& value) {
    // The store's answer: a value that could not be written is not saved.
    return getSchemaContext().setExternalData(externalGlobal(), externalUser(), externalNamedFile(), getVQName(), value,
                                              getMeta());
}

// Quiet nodes never flag the file; settings nodes raise a settings change only while the file is
// Unchanged, so an existing data change is not overwritten; other nodes set DataChanged once.
void NodeData::markDataFileChanged() {
    if (m_options & OPT_QUIET) return;
    DataFile& file = getSchemaContext().getDataFile();
    if (m_options & OPT_SETTINGS) {
        if (file.getDataState() == DataFile::Unchanged) setSettingsChanged();
    } else if (file.getDataState() != DataFile::DataChanged) {
        file.setDataState(DataFile::DataChanged);
    }
}

template <class T, std::uint16_t K>
NodeType<T, K>::NodeType(DMSchemaContext& context) : NodeData(context), m_value(kindDefault<T>()) {}

template <class T, std::uint16_t K>
bool NodeType<T, K>::storeValue(const DataType& value, bool& changed) {
    T newValue = m_value;
    if (!acceptValue(value, newValue)) return false;
    changed = !sameValue(m_value, newValue);
    m_value = std::move(newValue);
    return true;
}

template <class T, std::uint16_t K>
DataType NodeType<T, K>::get() {
    // Reading brings the node up to date first and records the read in STATUS_READ.
    setClean();
    m_status |= STATUS_READ;
    return DataType(m_value);
}

template <class T, std::uint16_t K>
bool NodeType<T, K>::set(const DataType& value, const NDX&, std::uint16_t) {
    if (m_options & OPT_READONLY) return false;
    // A read-only data file blocks only values kept in the file; external values live in their
    // store.
    if (isReadOnlyDataFile() && !(m_options & OPT_EXTERNAL)) return false;
    T newValue = m_value;
    if (!acceptValue(value, newValue)) return false;
    // An equal value succeeds without marking anything: an INT 5 written to a double node holding
    // 5.0 becomes 5.0, compares equal and returns true.
    if (sameValue(m_value, newValue)) return true;
    // An external value belongs to its store, which keeps it in the node's
    // own kind (an INT written to a real-number node as the real number),
    // so that it is taken back when the node is set to its default. A value
    // the store refuses is not taken: the node keeps its value and state, so
    // it never shows what was not saved.
    if ((m_options & OPT_EXTERNAL) && !writeToStore(DataType(newValue))) return false;
    m_value = std::move(newValue);
    setDirty();
    // External values are saved in their store, not the tax file, so the file is not flagged.
    if (!(m_options & OPT_EXTERNAL)) markDataFileChanged();
    return true;
}

template <class T, std::uint16_t K>
DataType NodeType<T, K>::getDefaultValue() {
    // Starts from the kind's default; with a specification, the interpreter writes its result into
    // that value.
    DataType value = DataType::getDefaultValue(K);
    if (m_pDefaultSpec) {
        // Relative references of a default formula start at the owner.
        DMInterpreter interpreter(nullptr, nullptr);
        interpreter.interpret(value, m_pDefaultSpec, getOwner());
    }
    return value;
}

template <class T, std::uint16_t K>
bool NodeType<T, K>::setExternal(const DataType& value) {
    if (!isWritableExternal()) return false;
    setDirty();
    return writeToStore(value);
}

template <class T, std::uint16_t K>
bool NodeType<T, K>::setFromExternal(const DataType& value) {
    if (!isWritableExternal()) return false;
    bool changed = false;
    if (!storeValue(value, changed)) return false;
    if (changed) setDirty();
    return true;
}

template <class T, std::uint16_t K>
void NodeType<T, K>::setDefaultValue(const T& fallback) {
    // Meta data is cleared first. An external value is taken only when the store returns kind K
    // and setFromExternal accepts it; otherwise the specification or the fallback follows.
    clearMeta();
    if (m_options & OPT_EXTERNAL) {
        const DataType external =
            getSchemaContext().getExternalData(externalGlobal(), externalUser(), externalNamedFile(), getVQName());
        if (external.getType() == K && setFromExternal(external)) return;
    }
    if (m_pDefaultSpec) {
        // set is a virtual call, so NodeDate's year rule also applies to defaults. A result that
        // set refuses, such as a string for a double node, is replaced by the fallback.
        m_status |= STATUS_EVALUATING;
        const Expression value(getSchemaContext(), getOwner(), nullptr, m_pDefaultSpec);
        if (!set(value, NDX(), 0)) set(DataType(fallback), NDX(), 0);
        m_status &= ~STATUS_EVALUATING;
    } else {
        set(DataType(fallback), NDX(), 0);
    }
}

template <class T, std::uint16_t K>
template <class Leaf>
Node* NodeType<T, K>::cloneLeaf() const {
    // A read-only leaf computed its default while it was read, from what
    // the tree held then; a copy would keep a value that may be stale.
    if ((m_options & OPT_READONLY) && m_pDefaultSpec) return nullptr;
    auto* copy = new Leaf(*m_pSchemaContext);
    copy->copyNodeState(*this);
    copy->m_pDefaultSpec = m_pDefaultSpec;
    copy->m_value = m_value;
    return copy;
}

template class NodeType<char, DataType::CHAR>;
template class NodeType<int, DataType::INT>;
template class NodeType<double, DataType::DOUBLE>;
template class NodeType<std::string, DataType::STRING>;
template class NodeType<DMDate, DataType::DATE>;
template class NodeType<bool, DataType::BOOL>;
template class NodeType<DMCurrency, DataType::CURRENCY>;
template class NodeType<DMContainerType, DataType::CONTAINER>;

// Each kind passes DataType's default of its kind as the fallback.
void NodeChar::setDefault() { setDefaultValue(DataType::DEF_CHAR); }
void NodeInt::setDefault() { setDefaultValue(DataType::DEF_INT); }
void NodeDouble::setDefault() { setDefaultValue(DataType::DEF_DOUBLE); }
void NodeString::setDefault() { setDefaultValue(DataType::DEF_STRING); }
void NodeDate::setDefault() { setDefaultValue(DataType::DEF_DATE); }
void NodeBool::setDefault() { setDefaultValue(DataType::DEF_BOOL); }
void NodeCurrency::setDefault() { setDefaultValue(DataType::DEF_CURRENCY); }
void NodeContainer::setDefault() { setDefaultValue(DataType::DEF_CONTAINER); }

Node* NodeChar::clone() const { return cloneLeaf<NodeChar>(); }
Node* NodeInt::clone() const { return cloneLeaf<NodeInt>(); }
Node* NodeDouble::clone() const { return cloneLeaf<NodeDouble>(); }
Node* NodeString::clone() const { return cloneLeaf<NodeString>(); }
Node* NodeDate::clone() const { return cloneLeaf<NodeDate>(); }
Node* NodeBool::clone() const { return cloneLeaf<NodeBool>(); }
Node* NodeCurrency::clone() const { return cloneLeaf<NodeCurrency>(); }
Node* NodeContainer::clone() const { return cloneLeaf<NodeContainer>(); }

// An invalid value skips the year check and goes to the common set. A valid value of another kind
// is refused here; a date in March passes only when its year equals getDefaultYear(3).
bool NodeDate::set(const DataType& value, const NDX&, std::uint16_t) {
    if ((m_options & OPT_YEAR_RULE) && value.valid()) {
        if (value.getType() != DataType::DATE) return false;
        unsigned month = 0, day = 0, year = 0;
        value.getDate().Mdy(month, day, year);
        if (year != getSchemaContext().getDefaultYear(static_cast<std::uint16_t>(month))) return false;
    }
    return NodeType::set(value, NDX(), 0);
}
