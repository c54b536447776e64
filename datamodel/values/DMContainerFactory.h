#pragma once
// Makes empty container representations by type byte (DMContainerType::Kind:
// ARRAY, LIST, STRUCT). The library registers one concrete factory for its
// lifetime.

#include <cstdint>

class DMContainerRep;

class DMContainerFactory {
public:
    virtual ~DMContainerFactory();
    // A new empty representation, or null for an unknown type.
    virtual DMContainerRep* create(std::uint8_t type) = 0;

    static DMContainerFactory* sm_containerFactory;
};

class DMConcreteContainerFactory : public DMContainerFactory {
public:
    // Registers itself; the destructor withdraws the registration.
    DMConcreteContainerFactory();
    ~DMConcreteContainerFactory() override;
    DMContainerRep* create(std::uint8_t type) override;

    // Registers a new factory when none is registered; false otherwise.
    static bool createFactory();
};

// A construction counter whose first construction and last destruction
// clear the factory registration.
class DMContainerFactoryInit {
public:
    DMContainerFactoryInit();
    ~DMContainerFactoryInit();
    DMContainerFactoryInit(const DMContainerFactoryInit&) = delete;
    DMContainerFactoryInit& operator=(const DMContainerFactoryInit&) = delete;

    static std::uint16_t sm_count;
};
