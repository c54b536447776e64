#pragma once
// Loads one convert script and runs it over the schema of the open tax
// file, with an import tree of old values as its source. The tax file uses
// it when an earlier year's file is taken over, after every load (the
// adjust script) and for import scripts called by name.

#include "datamodel/interpreter/script/DMScriptManager.h"
#include "services/DMFileName.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class DMConvertScriptFileContext;
class DMConvertValueBuffer;
class DMSchemaContext;
class Node;

class DMConvertScriptManager : public DMScriptManager {
public:
    // Versions up to this one are read.
    static constexpr std::uint16_t kMaxScriptVersion = 258;

    static const char* const MAJOR_SOURCE_NAME;
    static const char* const MINOR_SOURCE_NAME;
    static const char* const MAJOR_DEST_NAME;
    static const char* const MINOR_DEST_NAME;

    // fresh: the value buffer makes a new import tree "Import" below the
    // schema root, replacing one that is there; otherwise it uses the
    // existing node "Import" (or none).
    DMConvertScriptManager(DMSchemaContext& context, bool fresh);
    ~DMConvertScriptManager() override;

    // Loads the script; true when it is ready to run. Replaces the previous
    // script, its error text and its messages.
    bool read(const std::string& path);
    // Publishes the data versions the script converts between, as root
    // variables and as leaves below the import root. Call after read.
    void setConvertVersions(std::uint16_t majorSource, std::uint16_t minorSource, std::uint16_t majorDest,
                            std::uint16_t minorDest);
    // Runs the script; true when the root block ended normally. Errors of
    // the run do not stop it; they are in dmScriptErrorMsg().
    bool execute();
    // Every message of the last read and run, each ended by CR LF; empty
    // when no script was read.
    std::string dmScriptErrorMsg() const;
    // The progress lines of the last read and run.
    std::string getConvertMessages() const;
    // Deletes the root element and the file context.
    void clear();

    DMConvertValueBuffer* getValueBuffer() const { return m_pValueBuffer.get(); }
    DMSchemaContext& getSchemaContext() const { return m_schemaContext; }
    Node* getRootNode() const { return m_pRootNode; }
    const DMFileName& getScriptFileName() const { return m_scriptFileName; }

private:
    std::unique_ptr<DMConvertScriptFileContext> m_pConvertFileContext;
    std::unique_ptr<DMScriptElement> m_pOwnedRoot;
    DMFileName m_scriptFileName;
    // Handed to the file context; never opened.
    std::ofstream m_logStream;
    DMSchemaContext& m_schemaContext;
    Node* m_pRootNode;
    std::unique_ptr<DMConvertValueBuffer> m_pValueBuffer;
};
