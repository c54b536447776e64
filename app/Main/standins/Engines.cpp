#include "app/Main/standins/Engines.h"

#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"

cNavMan::cNavMan() { SystemEvents::theInstance()->registerObserver(this); }

cNavMan::~cNavMan() { SystemEvents::theInstance()->unregisterObserver(this); }

void cNavMan::notifyNewFileSuccess(TaxDocument*) { cDataManagement::theInstance()->makeAllNodesClean(); }

void cNavMan::notifyLoadFileSuccess(TaxDocument*) { cDataManagement::theInstance()->makeAllNodesClean(); }

Lexor* Lexor::theInstance() {
    static Lexor instance;
    return &instance;
}

HomeBanking* HomeBanking::theInstance() {
    static HomeBanking instance;
    return &instance;
}

Elster* Elster::theInstance() {
    static Elster instance;
    return &instance;
}

JVXOnlineInformationSystem* JVXOnlineInformationSystem::theInstance() {
    static JVXOnlineInformationSystem instance;
    return &instance;
}
