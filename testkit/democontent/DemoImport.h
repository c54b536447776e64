#pragma once
// The demo content's branch of imported bank data: below "/.System" the
// record "ImportExternalData" with the counters, the tables of import
// sessions and bookings and the home-banking accounts.

namespace testkit {
class SchemaBuilder;
struct SchemaNode;
}  // namespace testkit

namespace democontent {

// Where the branch lies in the tax data.
constexpr const char* kImportRoot = "/.System.ImportExternalData";

testkit::SchemaNode importBranch(testkit::SchemaBuilder& schema);

}  // namespace democontent
