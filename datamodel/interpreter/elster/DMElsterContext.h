#pragma once
// The run-time context of an ELSTER script: besides the base context it
// holds the output file of a running OPENOUTPUT statement, which then takes
// all ELSTER output, and the last sub-area (USB) number, because sub-area
// numbers must ascend within one run.

#include "datamodel/interpreter/script/DMScriptContext.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

class DMElsterContext : public DMScriptContext {
public:
    DMElsterContext(std::istream& in, std::ostream& out, DMSchemaContext& schemaContext,
                    DMScriptFileContext* fileContext, DMScriptFunctionContainer* functions);
    // Closes an output file that is still open.
    ~DMElsterContext() override;

    // The output file while one is set, else the run's output stream.
    std::ostream& getOutStream() const override;

    // Closes a previous output file, then opens the path (Windows-1252,
    // converted for the file system) for binary output, replacing its
    // content. The new stream is set as the output file even when the open
    // failed; true when it is usable.
    bool openOFStream(const std::string& path);
    // False when no output file is set; otherwise closes and drops it.
    bool closeOFStream();
    bool hasOutputFile() const { return m_pOutputFile != nullptr; }

    // Registers the next sub-area number: refused with a message when it
    // is above 99999 or not above the last number of this run (so 0 is
    // always refused).
    bool setUSB(std::uint32_t number);
    std::uint32_t lastUSB() const { return m_lastUSB; }

    // The field name of the transfer description with that ELSTER number;
    // empty without a loaded TRANSFER-DB or without such a description.
    std::string translateIDToName(const std::string& elsterNumber) const;

private:
    std::unique_ptr<std::ofstream> m_pOutputFile;
    std::uint32_t m_lastUSB = 0;
};
