#pragma once
// Leaf nodes: the fields of the forms, each holding one value of its kind.
// A leaf checks every value written to it (kind, read-only rules), marks
// itself and everything that depends on it dirty and the tax file changed,
// keeps values of external nodes in the schema's external value store and
// computes its default from an expression text of the schema.

#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/model/Node.h"
#include "services/DMDate.h"

#include <string>

class NodeData : public Node {
public:
    explicit NodeData(DMSchemaContext& context) : Node(context) {}

    // The node header, then the string id of the default specification.
    bool read(std::istream& in) override;
    bool isDataNode() const override { return true; }
    std::uint16_t count() const override { return 0; }
    const char* getDefaultValueSpec() const override { return m_pDefaultSpec; }
    bool connect(Node*) override { return false; }
    bool disconnect(Node*) override { return false; }

    // Writes the value to the node's external store; the store's answer,
    // false unless the node is a writable external node.
    virtual bool setExternal(const DataType& value) = 0;
    // Takes a value from the external store without touching the tax file.
    virtual bool setFromExternal(const DataType& value) = 0;

    void setDefaultValueSpec(const char* spec) { m_pDefaultSpec = spec; }

protected:
    // The store flags of the options, in the order the context takes them.
    bool externalGlobal() const { return (m_options & OPT_EXT_GLOBAL) != 0; }
    bool externalUser() const { return (m_options & OPT_EXT_USER) != 0; }
    bool externalNamedFile() const { return (m_options & OPT_EXT_NAMED_FILE) != 0; }
    bool isWritableExternal() const { return (m_options & (OPT_EXTERNAL | OPT_READONLY)) == OPT_EXTERNAL; }
    // After a changed value: settings or data changed, as the options say.
    void markDataFileChanged();
    // Hands the value to the node's external store; the store's answer.
    bool writeToStore(const DataType& value);

    // Points into the schema's string resources; not owned.
    const char* m_pDefaultSpec = nullptr;
};

// A leaf of value type T and kind K (the DataType kind of the value).
template <class T, std::uint16_t K>
class NodeType : public NodeData {
public:
    explicit NodeType(DMSchemaContext& context);
    ~NodeType() override = default;

    std::uint16_t getType() const override { return K; }
    DataType get() override;
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    DataType getDefaultValue() override;
    bool setExternal(const DataType& value) override;
    bool setFromExternal(const DataType& value) override;

    // Sets the node to its default: the external value, the default
    // specification or, when neither gives an acceptable value, the
    // fallback.
    void setDefaultValue(const T& fallback);

    const T& value() const { return m_value; }

protected:
    // Stores an accepted value; false, with nothing stored, for a value of
    // another kind. Sets `changed` when the stored value differs.
    bool storeValue(const DataType& value, bool& changed);
    // The copy of this leaf as a node of class Leaf.
    template <class Leaf>
    Node* cloneLeaf() const;

    T m_value;
};

class NodeChar : public NodeType<char, DataType::CHAR> {
public:
    explicit NodeChar(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

class NodeInt : public NodeType<int, DataType::INT> {
public:
    explicit NodeInt(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

class NodeDouble : public NodeType<double, DataType::DOUBLE> {
public:
    explicit NodeDouble(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

class NodeString : public NodeType<std::string, DataType::STRING> {
public:
    explicit NodeString(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

class NodeDate : public NodeType<DMDate, DataType::DATE> {
public:
    explicit NodeDate(DMSchemaContext& context) : NodeType(context) {}
    // Under option 0x0080 a valid date must lie in the default year of its
    // month.
    bool set(const DataType& value, const NDX& path, std::uint16_t position) override;
    void setDefault() override;
    Node* clone() const override;
};

class NodeBool : public NodeType<bool, DataType::BOOL> {
public:
    explicit NodeBool(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

class NodeCurrency : public NodeType<DMCurrency, DataType::CURRENCY> {
public:
    explicit NodeCurrency(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

class NodeContainer : public NodeType<DMContainerType, DataType::CONTAINER> {
public:
    explicit NodeContainer(DMSchemaContext& context) : NodeType(context) {}
    void setDefault() override;
    Node* clone() const override;
};

extern template class NodeType<char, DataType::CHAR>;
extern template class NodeType<int, DataType::INT>;
extern template class NodeType<double, DataType::DOUBLE>;
extern template class NodeType<std::string, DataType::STRING>;
extern template class NodeType<DMDate, DataType::DATE>;
extern template class NodeType<bool, DataType::BOOL>;
extern template class NodeType<DMCurrency, DataType::CURRENCY>;
extern template class NodeType<DMContainerType, DataType::CONTAINER>;
