#pragma once
// The compiled node functions of a schema, found by name. Expressions call
// them like built-ins; module nodes run the one named "#mod_" and the
// module's name.

#include "datamodel/interpreter/expression/DMFunctionContext.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

class DMSchemaContext;

class DMFunctionContainer {
public:
    explicit DMFunctionContainer(DMSchemaContext& context);
    DMFunctionContainer(const DMFunctionContainer&) = delete;
    DMFunctionContainer& operator=(const DMFunctionContainer&) = delete;
    virtual ~DMFunctionContainer();

    // Empties the container, then reads the function section of a schema
    // file: u16 version 2, u16 count and the functions in ascending name
    // order. False for another version or a record that cannot be read
    // (the container is then empty again); otherwise true while the stream
    // is good.
    bool read(std::istream& in);
    // Binary search by name (byte-wise) over the functions; null when the
    // name is not there or names no function.
    const DMFunctionContext::FunctionCode* find(const char* name) const;
    void clear();
    // Exchanges the functions of both containers; the records keep their
    // addresses, so nodes that point at a function stay valid.
    void swap(DMFunctionContainer& other);

    std::uint16_t version() const { return m_version; }
    std::uint16_t count() const { return m_count; }

private:
    std::uint16_t m_version = 0;
    std::uint16_t m_count = 0;
    // count + 1 records; record 0 stays empty so that positions count from 1.
    std::vector<DMFunctionContext::FunctionCode> m_functions;
    DMSchemaContext& m_context;
};
