#include "app/ApplicationControl/MainToolbarFactoryUI.h"

MainToolbarFactoryUI::MainToolbarFactoryUI() = default;

MainToolbarFactoryUI::~MainToolbarFactoryUI() = default;

