/*
 * Registers the fake as the program's navigation interface on construction and removes it on
 * destruction.
 */
#include "FakeNavigationProvider.h"

#include "app/Core/SystemFunctions.h"

FakeNavigationProvider::FakeNavigationProvider() { SystemFunctions::theInstance()->setNavigationInterface(this); }

FakeNavigationProvider::~FakeNavigationProvider() { SystemFunctions::theInstance()->setNavigationInterface(nullptr); }
