#include "app/Main/standins/Engines.h"

#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/PrintDialogInterfaces.h"

// The filter and justification dialogs are moved in and destroyed with the print system; the
// navigation and preview pointers are only stored.
PrintSystem::PrintSystem(void* navigation, PrintPreviewFrame* preview,
                         std::unique_ptr<PrintFilterUIInterface> printFilter,
                         std::unique_ptr<JustificationUIInterface> justification)
    : m_navigation(navigation),
      m_preview(preview),
      m_printFilter(std::move(printFilter)),
      m_justification(std::move(justification)) {}

PrintSystem::~PrintSystem() = default;

Lexor* Lexor::theInstance() {
    static Lexor instance;
    return &instance;
}

HomeBanking* HomeBanking::theInstance() {
    static HomeBanking instance;
    return &instance;
}

JVXOnlineInformationSystem* JVXOnlineInformationSystem::theInstance() {
    static JVXOnlineInformationSystem instance;
    return &instance;
}
