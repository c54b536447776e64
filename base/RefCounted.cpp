#include "base/RefCounted.h"

void cRefCounted::Release(cRefCounted* object)
{
    if (--object->m_nRefCount == 0) {
        // References released while the object is destroyed must not start
        // a second destruction.
        object->m_bBeingDeleted = true;
        delete object;
    }
}
