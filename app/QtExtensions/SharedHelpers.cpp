/*
 * Reads a bundle identifier from the replaceable provider, or from mainBundleId when none is set,
 * and splits it at dots. Three parts set the Qt organization domain and application name; any
 * other shape leaves them unchanged and writes a debug line from a template instead.
 */
#include "app/QtExtensions/SharedHelpers.h"

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

const char* const kUnsuitableBundleId = "Ungeeignete BundleID {0} fuer {1}";

SharedHelpers::BundleIdProvider& provider() {
    // A function-local static, so it exists on first use; it stays empty until a provider is set.
    static SharedHelpers::BundleIdProvider current;
    return current;
}

// The template with its two placeholders filled, each once.
std::string unsuitableBundleIdLine(const std::string& bundleId, const std::string& name) {
    std::string line = kUnsuitableBundleId;
    const std::string::size_type first = line.find("{0}");
    // "{1}" is searched for only after the inserted identifier, so a "{1}" inside the identifier
    // is left alone; "x" and "App" give "Ungeeignete BundleID x fuer App".
    line.replace(first, 3, bundleId);
    line.replace(line.find("{1}", first + bundleId.size()), 3, name);
    return line + "\n";
}

}  // namespace

void SharedHelpers::setBundleIdProvider(BundleIdProvider bundleIdProvider) { provider() = std::move(bundleIdProvider); }

bool SharedHelpers::SetOrganizationDomainAndApplicationName(const char* name) {
    if (!name) return false;
    const std::string bundleId = provider() ? provider()() : mainBundleId();
    // Empty parts count, so "a..b" passes with an empty organization part.
    const QStringList parts = Encoding::toQString(bundleId).split('.', Qt::KeepEmptyParts);
    if (parts.size() != 3) {
        CrossPlatformApi::outputDebugString(unsuitableBundleIdLine(bundleId, name).c_str());
        return false;
    }
    // "org.sample.viewer" gives the domain "sample.org" and the name "viewer".
    QCoreApplication::setOrganizationDomain(parts[1] + "." + parts[0]);
    QCoreApplication::setApplicationName(parts[2]);
    return true;
}
