#pragma once
// A bound program installation (see SettingsInstallation) with schemas
// written by the test and loaded through the program's gateway, so every
// reader of the data model sees them. Node paths hold ids of the schema
// last loaded: build them after the load.

#include "SettingsInstallation.h"

#include "app/Core/DataManagement.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"

#include <gtest/gtest.h>

#include <string>

class GatewayFixture : public SettingsInstallation {
protected:
    using N = testkit::SchemaNode;

    void SetUp() override {
        SettingsInstallation::SetUp();
        install(kGlobalIni, "", "[Other]\r\nx=1\r\n", "");
    }

    static cDataManagement& gateway() { return *cDataManagement::theInstance(); }

    // Writes the schema (names are opened in lower case) with the adjust
    // script that reading a case runs beside it, and loads it.
    void load(testkit::SchemaBuilder& schema, const std::string& name = "test.ddb") {
        const std::string file = schemaFile(name);
        ASSERT_TRUE(schema.write(file));
        ASSERT_TRUE(testkit::convert::program({}).writeFile(schemaFile("adjust.cnb")));
        gateway().Init(file.c_str());
    }
    // A schema whose root holds the given nodes.
    void loadNodes(const std::vector<testkit::SchemaNode>& nodes, const std::string& name = "test.ddb") {
        testkit::SchemaBuilder schema;
        for (const testkit::SchemaNode& node : nodes) schema.root().add(node);
        load(schema, name);
    }
    // "/.System.Program" with the given children.
    void loadProgram(const std::vector<testkit::SchemaNode>& children, const std::string& name = "test.ddb") {
        loadNodes({N::record("System", {N::record("Program", children)})}, name);
    }

    std::string schemaFile(const std::string& name) const { return tmp.file(name); }
};
