/*
 * Holds the single registered provider in a file-level pointer; a provider destroyed while
 * registered clears it.
 */
#include "app/Core/EditLineAccess.h"

namespace {

EditLineAccess* s_provider = nullptr;

}  // namespace

EditLineAccess::~EditLineAccess() {
    if (s_provider == this) s_provider = nullptr;
}

EditLineAccess* EditLineAccess::provider() { return s_provider; }

void EditLineAccess::setProvider(EditLineAccess* access) { s_provider = access; }
