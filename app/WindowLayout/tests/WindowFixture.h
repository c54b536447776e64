#pragma once
// A main window in miniature for the layout tests: a top-level window made
// the application's main widget, its host widget with a box layout, plain
// frames registered under the frame names, the five layouts added to the
// layout manager, the program's feature switches in a small data model,
// and a home of its own for the settings. Everything is taken down again,
// so each test starts with no layout active.

#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/MainWidget.h"
#include "app/WindowLayout/LayoutStrategy.h"
#include "app/WindowLayout/LayoutStrategyManager.h"
#include "app/WindowLayout/MainWindowLayouts.h"
#include "app/WindowLayout/WidgetManager.h"
#include "datamodel/model/NDX.h"
#include "testkit/Environment.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <QBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace layouttest {

// The features the frames and the view settings ask for; all off at the
// start of a test.
inline void loadFeatureModel(testkit::TempDir& folder) {
    using N = testkit::SchemaNode;
    testkit::SchemaBuilder schema;
    schema.root()
        .add(N::record("System",
                       {N::record("Program", {N::record("AppModules", {N::boolean("FlipEnabled", "~F"),
                                                                       N::boolean("ShowNotesInNavTree", "~F"),
                                                                       N::boolean("SuFiIntegratedEnabled", "~F")})})}))
        .add(N::record("Navigator", {N::integer("NavType")}));
    ASSERT_TRUE(schema.write(folder.file("layout.ddb")));
    cDataManagement::theInstance()->Init(folder.file("layout.ddb").c_str());
}

inline void setFeature(const char* name, bool on) {
    ASSERT_TRUE(cDataManagement::theInstance()->Set(NDX(std::string("/.System.Program.AppModules.") + name), on));
}

class WindowFixture : public ::testing::Test {
protected:
    static constexpr const char* kLayouts[] = {"Layout_NavRight", "Layout_NavLeft", "Layout_NavFlip",
                                               "Layout_GuideOnly", "Layout_ConvertTree"};

    void SetUp() override {
        loadFeatureModel(m_data);
        window.resize(1000, 700);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        host = new QWidget(&window);
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        column->addWidget(host);
        MainWidget::set(&window);
        window.show();
    }

    void TearDown() override {
        LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
        layouts.unlockLayoutStrategy();
        layouts.closeCurrentLayoutStrategy();
        for (const char* name : kLayouts) layouts.deleteLayoutStrategy(name);
        WidgetManager::theInstance()->deleteAll();
        MainWidget::set(nullptr);
    }

    // Plain frames under the names, parked in the store widget.
    void registerFrames(const std::vector<std::pair<std::string, bool>>& frames) {
        WidgetManager& registry = *WidgetManager::theInstance();
        for (const auto& frame : frames) {
            auto* widget = new QWidget(registry.getStoreWidget());
            widget->setObjectName(QString::fromStdString(frame.first));
            widget->resize(200, 200);
            registry.addWidget(frame.first, widget, frame.second);
        }
    }
    // The frames of a start without integrated search and take-over guide.
    void registerMainFrames() {
        registerFrames({{"TaxFrame", true}, {"NavFrame", true}, {"HelpFrame", true}, {"GuideFrame", false},
                        {"TarbitFrame", false}, {"FlipButtonFrame", false}, {"InteraktiveDatenuebernahmeFrame", true}});
    }
    void addLayouts() {
        LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
        layouts.addLayoutStrategy("Layout_NavRight", new LayoutStrategyNavRight(host));
        layouts.addLayoutStrategy("Layout_NavLeft", new LayoutStrategyNavLeft(host));
        layouts.addLayoutStrategy("Layout_NavFlip", new LayoutStrategyNavFlip(host));
        layouts.addLayoutStrategy("Layout_GuideOnly", new LayoutStrategyGuideOnly(host));
        layouts.addLayoutStrategy("Layout_ConvertTree", new LayoutStrategyInteraktiveDatenuebernahme(host));
    }
    static QWidget* frame(const std::string& name) { return WidgetManager::theInstance()->getWidget(name); }
    static LayoutStrategy* active() { return LayoutStrategyManager::theInstance()->getActiveLayoutStrategy(); }

    testkit::IsolatedHome home;
    QWidget window;
    QWidget* host = nullptr;

private:
    testkit::TempDir m_data;
};

}  // namespace layouttest
