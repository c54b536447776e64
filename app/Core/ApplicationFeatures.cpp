#include "app/Core/ApplicationFeatures.h"

#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"

namespace {

const char* const kFeatureRoot = "/.System.Program.AppModules.";

}  // namespace

ApplicationFeatures* ApplicationFeatures::theInstance() {
    static ApplicationFeatures instance;
    return &instance;
}

bool ApplicationFeatures::featureEnabled(const std::string& name) const {
    const std::string path = kFeatureRoot + name;
    // A name that is no node name would be read as its first part.
    if (!NDX::isValidNdxString(path.c_str())) return false;
    bool enabled = false;
    return cDataManagement::theInstance()->Get(NDX(path), enabled) && enabled;
}
