#pragma once
// The meaning of each start option, program-wide. Every getter reads the
// application object's command-line parameters, so it answers only once the
// application exists and always sees arguments added later.
//
// The partner edition's switch "/PMV" is no switch (switches begin with
// "-"): such an argument lands among the values, and getPMVEnabled is
// always false, as long as the partner link stays inactive.

#include <string>

class CommandLineParams;

class WzqStartParams {
public:
    static WzqStartParams* theInstance();
    virtual ~WzqStartParams();

    CommandLineParams* getCmdLineParams() const;

    // "-m": the program mode to start in.
    std::string getMode() const;
    // The first value, in the internal code page: the tax file to open.
    std::string getFilename() const;
    // "-n": start with a new document.
    bool getForceNewDoc() const;
    // "-l": open the most recent file when none is named.
    bool getOpenLastDoc() const;
    // "-c": start with the data take-over from an earlier year.
    bool getStartIDU() const;
    // "-d": reset the settings without asking.
    bool getSetDefaultSettings() const;
    // "-p": the decimal id of a process to wait for.
    std::string getPID() const;
    // "-t": the partner edition's transfer file.
    std::string getTransferFile() const;
    bool getPMVEnabled() const;
    // "-bd": an assessment data file.
    std::string getBescheidDaten() const;
    // "-bs": the assessment script below "elster\" ("elster\bescheid.edf"
    // when none is named).
    std::string getBescheidScript() const;
    // "-importNebenKosten", with the file to import as its value.
    bool getImportNebenkostenEnabled() const;
    std::string getImportNebenkostenFileName() const;

private:
    WzqStartParams() = default;
};
