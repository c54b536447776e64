#include "app/ApplicationControl/MainToolbarFactoryUI.h"

MainToolbarFactoryUI::MainToolbarFactoryUI() = default;

MainToolbarFactoryUI::~MainToolbarFactoryUI() = default;


QToolBar* MainToolbarFactoryUI::buildToolbar(QMainWindow*, ActionStructure*, unsigned int) {
    m_built = true;
    return nullptr;
}
