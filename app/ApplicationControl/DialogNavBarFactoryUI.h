#pragma once
// The small bar at the left of the dialog toolbar: back to the previous
// dialog of the history, a next button with a menu of the moves from the
// active dialog (forward in the history, next dialog, next and previous
// sibling, parent topic, first child), and, when the take-over guide is
// part of the program, the button that closes it. One click on the next
// button takes the first move its menu offers. GUI thread only.

#include "app/ApplicationControl/QTToolbarFactoryUI.h"

#include <map>

class Navigation;

class DialogNavBarFactoryUI : public QTToolbarFactoryUI {
public:
    static DialogNavBarFactoryUI* theInstance();

    DialogNavBarFactoryUI();
    ~DialogNavBarFactoryUI() override;

    QToolBar* buildToolbar(QMainWindow* window, ActionStructure* structure, unsigned int idBase) override;
    // The bar as a child of the parent; null, with a trace line, while
    // there is no main window to run its commands.
    QWidget* buildToolbar(QWidget* parent, ActionStructure* structure, unsigned int flags);
    void updateToolButtons() override;

    QMainWindow* getMainWindow() const { return m_pMainWindow; }
    void setMainWindow(QMainWindow* window) { m_pMainWindow = window; }
    void setNavigation(Navigation* navigation) { m_pNavigation = navigation; }

    // In the take-over guide only the button that closes it is shown.
    void setLotse(bool on);

    using QTToolbarFactoryUI::checkItemAlreadyExists;
    // True for no node and for a node the menu offers already.
    bool checkItemAlreadyExists(cRef<cTDLNode> node) const;
    void clearNodeArray() { m_offeredNodes.clear(); }

    ToolbarAction* backButton() const { return m_back; }
    ToolbarAction* nextButton() const { return m_next; }
    ToolbarAction* closeGuideButton() const { return m_closeGuide; }
    QMenu* moveMenu() const { return m_moveMenu; }

protected:
    void navigationEnded() override { m_pNavigation = nullptr; }

private:
    // Offers the node under the popup id when it is new to the menu (or
    // always, for the first move of the order).
    void offer(int popupId, cRef<cTDLNode> node, bool always);
    void hideEntry(int popupId);
    // The id of the first visible entry of the move menu; 0 for none.
    int firstVisibleEntry() const;

    ToolbarAction* m_back = nullptr;
    ToolbarAction* m_next = nullptr;
    ToolbarAction* m_closeGuide = nullptr;
    QMenu* m_moveMenu = nullptr;
    std::map<int, cRef<cTDLNode>> m_offeredNodes;
    Navigation* m_pNavigation = nullptr;
    int m_separatorId = 0;
    QWidget* m_parentWidget = nullptr;
    QMainWindow* m_pMainWindow = nullptr;
};
