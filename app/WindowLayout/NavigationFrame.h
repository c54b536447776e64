#pragma once
// The main-window frame of the navigator ("NavFrame"): above the topic tree
// a small toolbar with the status filter ("Filter:", a box of search
// conditions), the buttons to the previous and next entry matching it and,
// depending on the installation, the topic-filter button and the button
// that fixes or releases the sliding navigator; between toolbar and tree a
// bar that resets an active filter and a bar that says the filter leaves
// nothing to show. The filter is the setting "Navigation"/"NavFilter",
// which the frame writes and follows like every other observer of it. GUI
// thread only.

#include "app/Core/Configuration.h"
#include "app/Navigation/TDLNodeSearchConditions.h"
#include "app/WindowLayout/SplitterControlWidget.h"

#include <string>

class NavTree;
class QAction;
class QComboBox;
class QLabel;
class QToolBar;
class cNavMan;
struct NavParams;

class NavigationFrame : public SplitterControlWidget, public cConfiguration::Observer {
    Q_OBJECT

public:
    // Without a navigation manager (not owned) the frame has no tree.
    NavigationFrame(QWidget* parent, cNavMan* manager);
    ~NavigationFrame() override;

    // Caption and topic-filter button in line with the topic filter.
    void updateNavFilterIcon();
    void setFiltered(bool filtered);
    // Picture and tooltip of the fixing button from the view settings.
    void updateFixedPixmap();
    // Writes the setting, which tells every observer, this frame included.
    void changeNavFilter(cTDLNodeSearchConditions::SearchCondition condition);
    void fillDebugParams(NavParams* params);
    // For a manager that ends before the frame.
    void forgetNavigationManager() { m_manager = nullptr; }

    void notifyConfigurationChanged(const std::string& section, const std::string& key) override;

    QComboBox* filterBox() const { return m_filterBox; }
    QToolBar* toolBar() const { return m_toolBar; }
    QLabel* activeFilterBar() const { return m_activeFilterBar; }
    QLabel* emptyResultBar() const { return m_emptyResultBar; }
    QAction* searchUpAction() const { return m_searchUp; }
    QAction* searchDownAction() const { return m_searchDown; }
    QAction* topicFilterAction() const { return m_topicFilter; }
    QAction* fixNavigatorAction() const { return m_fixNavigator; }
    NavTree* tree() const { return m_tree; }

    // The name of the picture an action shows (tests and the look).
    static std::string pictureOf(const QAction* action);

public slots:
    void searchUp();
    void searchDown();
    void openThemeFilter();
    void showNotesAndComments();
    void toggleNavigatorFixed();
    void setFilterButtonToolTipText(const std::string& text);
    void searchFilterChanged(int index);
    void linkClicked(const QString& link);
    void onVisibleItemsStateChanged(bool hasVisibleItems);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createFilterComboBox();
    QAction* addAction(const char* picture, const QString& toolTip, const char* whatsThis, const char* slot);
    static void setPicture(QAction* action, const char* picture);

    cNavMan* m_manager;
    QComboBox* m_filterBox = nullptr;
    QAction* m_searchUp = nullptr;
    QAction* m_searchDown = nullptr;
    QAction* m_topicFilter = nullptr;
    QAction* m_fixNavigator = nullptr;
    QLabel* m_activeFilterBar = nullptr;
    QLabel* m_emptyResultBar = nullptr;
    NavTree* m_tree = nullptr;
    QToolBar* m_toolBar = nullptr;
};
