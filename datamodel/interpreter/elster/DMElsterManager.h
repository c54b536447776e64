#pragma once
// Loads one compiled ELSTER script and runs it over the data model: the
// transfer of an electronic return (records to the output stream), the
// read-back of assessment data (from the input stream) and free ELSTER
// scripts. The data manager makes one manager per request and takes its
// error text as its own message after a failure.

#include "datamodel/interpreter/script/DMScriptManager.h"

#include <iosfwd>
#include <memory>
#include <string>

class DMElsterFileContext;
class DMSchemaContext;

class DMElsterManager : public DMScriptManager {
public:
    DMElsterManager();
    ~DMElsterManager() override;

    // Loads the script, replacing an earlier one. False with the reasons in
    // the error text. A second table statement (TRANSFER-DB, BESCHEID-DB,
    // READ-RECORDS) in the script, or while another script holding one is
    // loaded, throws DMException; nothing of this script stays loaded then.
    bool read(const std::string& path);
    // Runs the loaded script with the two streams; "transferAsXml" holds
    // asXml. False with the reasons in the error text when nothing is
    // loaded or the run reported an error or was aborted.
    bool execute(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext, bool asXml);
    // Deletes the element tree and the file context.
    void clear();

    const std::string& getErrorMsg() const { return m_errorMsg; }

    // Each message the manager adds ends with a line feed; the messages of
    // the script and its reader with CR LF before that.
    std::string m_errorMsg;

private:
    bool readScript(const std::string& path);

    std::unique_ptr<DMElsterFileContext> m_pElsterFileContext;
    std::unique_ptr<DMScriptElement> m_pOwnedRoot;
};
