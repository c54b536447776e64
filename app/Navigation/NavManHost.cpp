/*
 * Gives every hook of the host a default that does nothing, answers false or hands back null, so a
 * manager can run without an application behind it.
 */
#include "app/Navigation/NavManHost.h"

#include "datamodel/model/DMNodeObserver.h"

NavManHost::~NavManHost() = default;

TaxDocument* NavManHost::currentDocument() { return nullptr; }

bool NavManHost::isConverted(TaxDocument*) { return false; }

std::unique_ptr<DMSingleNodeObserverAdapter> NavManHost::observeDataRoot(Node*) { return nullptr; }

bool NavManHost::activateTaxFrame() { return false; }

void NavManHost::refreshConvertGuide() {}

bool NavManHost::isPartnerLinkEnabled() { return false; }

bool NavManHost::showHelpAssistent(const std::string&) { return false; }

// A function-local static, created on the first call and the same object on every later call.
NavManHost& NavManHost::standard() {
    static NavManHost host;
    return host;
}
