#pragma once
// Rebuilds a toolbar when a setting that shapes it changes: the toolbar
// style, the link type of the reference work and the search bar switches,
// in the sections "ToolBar" and "Help".

#include "app/Core/Configuration.h"

class QTToolbarFactoryUI;

class ToolbarOptionObserver : public cConfiguration::Observer {
public:
    // Registers with the settings cache; the factory is not owned.
    explicit ToolbarOptionObserver(QTToolbarFactoryUI* factory);
    ~ToolbarOptionObserver() override;

    void notifyConfigurationChanged(const std::string& section, const std::string& key) override;

private:
    QTToolbarFactoryUI* m_factory;
};
