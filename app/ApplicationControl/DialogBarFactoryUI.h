#pragma once
// The row of tool buttons above the input dialog: leave the topic, switch
// to the spouse's dialog, reset the dialog, the calculator, explanations
// for the tax office, personal notes, the home-banking import, and the
// ready mark of the dialog through a small menu. Every button runs its
// command through the main window's id slot. The builder follows the ready
// mark of the active dialog as a navigation observer, and registers the
// three ready-mark commands. GUI thread only.

#include "app/ApplicationControl/QTToolbarFactoryUI.h"
#include "app/Navigation/NavigationObserver.h"

class Navigation;
class QAction;
class QActionGroup;

class DialogBarFactoryUI : public QTToolbarFactoryUI, public cNavigationObserverNoOp {
    Q_OBJECT

public:
    // Made on first use, kept to the end of the run.
    static DialogBarFactoryUI* theInstance();

    DialogBarFactoryUI();
    ~DialogBarFactoryUI() override;

    // Builds nothing: the bar lives in the dialog frame, not in a window.
    QToolBar* buildToolbar(QMainWindow* window, ActionStructure* structure, unsigned int idBase) override;
    // The bar as a child of the parent; null, with a trace line, while
    // there is no main window to run its commands.
    QWidget* buildToolbar(QWidget* parent, ActionStructure* structure, unsigned int flags);
    void updateToolButtons() override;
    // Keeps the look of the frame behind it.
    bool initUI() override;

    QMainWindow* getMainWindow() const { return m_pMainWindow; }
    void setMainWindow(QMainWindow* window) { m_pMainWindow = window; }
    // The navigation the buttons follow (the navigation manager's, found
    // at construction); null makes updateToolButtons do nothing.
    void setNavigation(Navigation* navigation) { m_pNavigation = navigation; }

    // In the take-over guide, leaving the topic and the spouse switch are
    // off and hidden.
    void setLotse(bool on);

    void followNavigation() override;

    void StateChanged(cTDLNode* node) override;
    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;

    ToolbarAction* leaveTopicButton() const { return m_leaveTopic; }
    ToolbarAction* spouseButton() const { return m_spouse; }
    ToolbarAction* homeBankingButton() const { return m_homeBanking; }
    ToolbarAction* explanationButton() const { return m_explanation; }
    ToolbarAction* noteButton() const { return m_note; }
    ToolbarAction* readyMarkButton() const { return m_readyMark; }
    ToolbarAction* readyItem() const { return m_ready; }
    ToolbarAction* notReadyItem() const { return m_notReady; }
    ToolbarAction* removeMarkItem() const { return m_removeMark; }
    QMenu* readyMarkMenu() const { return m_readyMarkMenu; }

public slots:
    // Opens the ready-mark menu under its button.
    void popupFertigUnfertigMenu();

protected:
    void navigationEnded() override { m_pNavigation = nullptr; }

private:
    QAction* m_leadingSeparator = nullptr;
    ToolbarAction* m_leaveTopic = nullptr;
    ToolbarAction* m_spouse = nullptr;
    ToolbarAction* m_homeBanking = nullptr;
    ToolbarAction* m_reset = nullptr;
    ToolbarAction* m_calculator = nullptr;
    ToolbarAction* m_note = nullptr;
    ToolbarAction* m_explanation = nullptr;
    QActionGroup* m_readyMarkGroup = nullptr;
    ToolbarAction* m_readyMark = nullptr;
    ToolbarAction* m_ready = nullptr;
    ToolbarAction* m_notReady = nullptr;
    ToolbarAction* m_removeMark = nullptr;
    QMenu* m_readyMarkMenu = nullptr;
    Navigation* m_pNavigation = nullptr;
    bool m_showSpouse = false;
    QWidget* m_parentWidget = nullptr;
    QMainWindow* m_pMainWindow = nullptr;
};
