/*
 * Keeps the process-wide registration of the factory that DMContainerType::readBody asks for new,
 * empty ARRAY, LIST or STRUCT representations by type byte. Constructing a concrete factory
 * registers it, and destroying the registered one withdraws the registration.
 */
#include "datamodel/values/DMContainerFactory.h"

#include "datamodel/values/DMContainerRep.h"

DMContainerFactory* DMContainerFactory::sm_containerFactory = nullptr;

DMContainerFactory::~DMContainerFactory() = default;

DMConcreteContainerFactory::DMConcreteContainerFactory() { sm_containerFactory = this; }

DMConcreteContainerFactory::~DMConcreteContainerFactory() {
    // Only the registered instance clears the slot, so destroying any other factory leaves the
    // registration in place.
    if (sm_containerFactory == this) sm_containerFactory = nullptr;
}

DMContainerRep* DMConcreteContainerFactory::create(std::uint8_t type) {
    switch (type) {
    case DMContainerType::ARRAY: return new DMContainerArray();
    case DMContainerType::LIST: return new DMContainerList();
    case DMContainerType::STRUCT: return new DMContainerStruct();
    // Kind NONE (0) and every other unlisted byte give null, which readBody reports as a failed
    // read.
    default: return nullptr;
    }
}

bool DMConcreteContainerFactory::createFactory() {
    if (sm_containerFactory) return false;
    new DMConcreteContainerFactory();  // registers itself and lives on
    return true;
}

std::uint16_t DMContainerFactoryInit::sm_count = 0;

DMContainerFactoryInit::DMContainerFactoryInit() {
    // Only the first counter clears the slot; later constructions just count.
    if (sm_count++ == 0) DMContainerFactory::sm_containerFactory = nullptr;
}

DMContainerFactoryInit::~DMContainerFactoryInit() {
    if (--sm_count == 0) DMContainerFactory::sm_containerFactory = nullptr;
}

// The factory exists from library load to unload.
static DMConcreteContainerFactory theConcreteContainerFactory;
