#include "RefCountedDeclaredOnly.h"

// DeclaredOnly stays incomplete in this file on purpose.

namespace declaredonly {

namespace {
cRef<DeclaredOnly>& holder() {
    static cRef<DeclaredOnly> held;
    return held;
}
}  // namespace

void keep(const cRef<DeclaredOnly>& ref) { holder() = ref; }
cRef<DeclaredOnly> kept() { return holder(); }
cRef<DeclaredOnly> none() { return cRef<DeclaredOnly>(); }
void replaceKeptWith(cRef<DeclaredOnly> ref) { holder() = ref; }
void forget() { holder() = nullptr; }

}  // namespace declaredonly
