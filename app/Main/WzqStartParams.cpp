/*
 * Maps each start option to its command-line switch and reads the application object's parameters
 * again on every call. The single instance is a function-local static, built on first use behind a
 * private constructor.
 */
#include "app/Main/WzqStartParams.h"

#include "app/Main/CommandLineParams.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "services/CrossPlatformApi.h"

namespace {
const char* const kPartnerSwitch = "/PMV";
const char* const kImportNebenkosten = "-importNebenKosten";
}  // namespace

WzqStartParams* WzqStartParams::theInstance() {
    static WzqStartParams params;
    return &params;
}

WzqStartParams::~WzqStartParams() = default;

CommandLineParams* WzqStartParams::getCmdLineParams() const { return QApplicationAccess::theQApp()->getCmdLineParams(); }

std::string WzqStartParams::getMode() const { return getCmdLineParams()->getValue("-m"); }

// Empty when no non-switch value was given; otherwise the first such value, converted to the
// internal encoding.
std::string WzqStartParams::getFilename() const {
    const CommandLineParams* params = getCmdLineParams();
    if (params->getNoSwitchCount() == 0) return std::string();
    return CrossPlatformApi::internalEncoding(params->getNoSwitchValue(0));
}

bool WzqStartParams::getForceNewDoc() const { return getCmdLineParams()->isSet("-n"); }

bool WzqStartParams::getOpenLastDoc() const { return getCmdLineParams()->isSet("-l"); }

bool WzqStartParams::getStartIDU() const { return getCmdLineParams()->isSet("-c"); }

bool WzqStartParams::getSetDefaultSettings() const { return getCmdLineParams()->isSet("-d"); }

std::string WzqStartParams::getPID() const { return getCmdLineParams()->getValue("-p"); }

std::string WzqStartParams::getTransferFile() const { return getCmdLineParams()->getValue("-t"); }

bool WzqStartParams::getPMVEnabled() const { return getCmdLineParams()->isSet(kPartnerSwitch); }

std::string WzqStartParams::getBescheidDaten() const { return getCmdLineParams()->getValue("-bd"); }

std::string WzqStartParams::getBescheidScript() const {
    const std::string script = getCmdLineParams()->getValue("-bs");
    // An empty value falls back to the default script: "-bs x.edf" gives "elster\x.edf", and an
    // empty value gives "elster\bescheid.edf".
    return "elster\\" + (script.empty() ? std::string("bescheid.edf") : script);
}

bool WzqStartParams::getImportNebenkostenEnabled() const { return getCmdLineParams()->isSet(kImportNebenkosten); }

std::string WzqStartParams::getImportNebenkostenFileName() const {
    // The same text serves as the switch that getImportNebenkostenEnabled tests and as the key
    // under which the file name is read.
    return getCmdLineParams()->getValue(kImportNebenkosten);
}
