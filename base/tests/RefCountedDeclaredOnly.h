#pragma once
// References to a class that RefCountedDeclaredOnly.cpp knows only by name,
// as an interface of a lower layer knows a class of a higher one.

#include "base/RefCounted.h"

class DeclaredOnly;

namespace declaredonly {

// Handles the references without the class's definition: a copy kept in a
// holder, an empty reference, a reassignment and a release.
void keep(const cRef<DeclaredOnly>& ref);
cRef<DeclaredOnly> kept();
cRef<DeclaredOnly> none();
void replaceKeptWith(cRef<DeclaredOnly> ref);
void forget();

}  // namespace declaredonly
