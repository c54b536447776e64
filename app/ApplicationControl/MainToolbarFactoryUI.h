#pragma once
// The main window's toolbar "Symbolleiste": at the left a history group
// (back, forward and a drop-down list of the navigation history), then the
// command buttons (save, print, the filing drop-down of the tax content,
// attachment, current form, result, tax checker, guided tour, reference
// work, tax handbook, law database) and at the right end the search field
// taken over from the menu bar's corner.
//
// Which buttons exist is decided when the toolbar is built, by the content's
// feature switches and nodes; whether they are enabled or checked follows
// their commands and the navigation history (updateToolButtons). Every
// button and history entry reports its action id to the main window's
// evToolCommand(int). The factory outlives the windows it builds into: a
// toolbar built again (into a new window) starts afresh. GUI thread only.

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/QTToolbarFactoryUI.h"
#include "base/RefCounted.h"

#include <QMenu>
#include <QPointer>

#include <string>
#include <vector>

class JVXToolButton;
class JVXToolLabel;
class Navigation;
class QBoxLayout;
class QHBoxLayout;
class QMenuBar;
class QSpacerItem;
class QToolButton;
class QVBoxLayout;
class ToolbarOptionObserver;

class MainToolbarFactoryUI : public QTToolbarFactoryUI {
    Q_OBJECT

public:
    // Made on first use, destroyed at program exit.
    static MainToolbarFactoryUI* theInstance();

    // Follows the changes of the settings that shape the toolbar.
    MainToolbarFactoryUI();
    // Deletes the back-only and forward-only history popups that still
    // exist; the toolbar's widgets belong to the toolbar.
    ~MainToolbarFactoryUI() override;

    // Builds the toolbar into the window's top area and returns it; the
    // structure and the id base are not used (the buttons are fixed).
    QToolBar* buildToolbar(QMainWindow* window, ActionStructure* structure, unsigned int idBase) override;
    // The history group and the buttons; nothing without a main window.
    virtual void createButtons();
    // Whether "/.System.Program.Menu.ToolBar.SubMenu.<name>" exists and its
    // "Visible" child is true or cannot be read.
    virtual bool isButtonVisible(std::string name);
    void updateToolButtons() override;
    void refreshAll() override;
    // The reference work and the tax handbook share one place: link type 2
    // shows the reference work, any other the tax handbook (when enabled).
    void refreshLayout() override;
    // Every command button is as wide as the widest, at least 93 pixels,
    // and 12 more with a menu.
    void updateToolbar() override;

    // The filing drop-down from the structure "MainToolbar": caption, hint
    // and icon of its header, the command of its first entry, a popup of
    // that entry and the ones after it. Null when the structure lacks that
    // shape or the header is hidden.
    ToolbarAction* createElsterButton(QWidget* parent);

    // Fill a popup of only the back (forward) history on the back (forward)
    // action, made on the first call and refilled on every later one.
    void buildHistoryBackPopup();
    void buildHistoryForwardPopup();

    // How many history steps an id of the history popups stands for: the
    // id less 26450 (26400) when that lies in 0..50, else -1.
    int getHistoryBackIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_BACK.id, id); }
    int getHistoryForwardIndex(int id) const { return stepsFrom(CMBASE_TOOLBAR_HISTORY_FORW.id, id); }

    // N of the history popups, from "Navigation"/"HistoryMaxSize" (default
    // 10): 2 at the least, and 24 at the most, so that the forward ids stay
    // below the back block and the back ids within it.
    static int historyMaxSize();

    // The navigation the history follows: the navigation manager's, taken
    // when the factory is made and again when a toolbar is built.
    void setNavigation(Navigation* navigation) { m_navigation = navigation; }

    // The toolbar's parts, null when not built.
    ToolbarAction* backAction() const { return m_back; }
    ToolbarAction* forwardAction() const { return m_forward; }
    ToolbarAction* historyAction() const { return m_history; }
    ToolbarAction* saveAction() const { return m_save; }
    ToolbarAction* printAction() const { return m_print; }
    ToolbarAction* filingAction() const { return m_filing; }
    ToolbarAction* attachmentAction() const { return m_attachment; }
    ToolbarAction* formAction() const { return m_form; }
    ToolbarAction* resultAction() const { return m_result; }
    ToolbarAction* taxCheckerAction() const { return m_taxChecker; }
    ToolbarAction* tourAction() const { return m_tour; }
    ToolbarAction* referenceWorkAction() const { return m_referenceWork; }
    ToolbarAction* taxHandbookAction() const { return m_taxHandbook; }
    ToolbarAction* lawDatabaseAction() const { return m_lawDatabase; }
    JVXToolButton* backButton() const { return m_backButton; }
    JVXToolButton* forwardButton() const { return m_forwardButton; }
    JVXToolButton* historyButton() const { return m_historyButton; }
    QMenu* historyPopup() const { return m_historyPopup; }
    QMenu* backPopup() const { return m_backPopup; }
    QMenu* forwardPopup() const { return m_forwardPopup; }
    QWidget* historyBox() const { return m_historyBox; }
    JVXToolLabel* lowerHistoryLabel() const { return m_lowerLabel; }
    JVXToolLabel* sideHistoryLabel() const { return m_sideLabel; }
    QSpacerItem* historySpacer() const { return m_spacer; }
    QWidget* searchBox() const { return m_searchBox; }
    JVXToolLabel* searchLabel() const { return m_searchLabel; }

public slots:
    // Refills the combined history popup: forward entries farthest first,
    // the current topic in bold, then the back entries nearest first.
    void buildHistoryPopup();
    // An entry of an undo (redo) popup, ids from 26200 (26300): the first
    // undoes one step, up to ten steps; further entries open the undo
    // (redo) list window.
    void evUndoCommand(int nItemID);
    void evRedoCommand(int nItemID);
    // Adapts the history group's texts and labels and the search field's
    // label to the tool-button style.
    void styleChanged(Qt::ToolButtonStyle toolButtonStyle);

protected:
    void navigationEnded() override { m_navigation = nullptr; }

private:
    // What the content switches on, read when the toolbar is built.
    struct Features {
        bool history = false;
        bool taxHandbook = false;
        bool serviceChargeIcon = false;
        bool tour = false;
        bool taxChecker = false;
        bool lawDatabase = false;
    };

    static int stepsFrom(int base, int id) {
        const int steps = id - base;
        return steps >= 0 && steps <= kMaxHistorySteps ? steps : -1;
    }
    static Features readFeatures();

    void forgetToolbar();
    void createHistoryBox();
    void createHistoryButtons();
    JVXToolButton* createHistoryButton(ToolbarAction* action);
    // A command button: created, added to the toolbar and connected to the
    // main window; null when it cannot be made.
    ToolbarAction* addButton(const std::string& caption, const std::string& toolTip, const std::string& command,
                             int offset, const std::string& icon);
    // Takes the search field from the menu bar's corner.
    void createSearchBox(QMenuBar* bar);
    // The tool buttons that show the toolbar's own command buttons.
    std::vector<QToolButton*> commandButtons() const;
    int currentStyle() const;
    // What the platform's unified toolbar drew: the blue band behind the
    // buttons.
    void paintBand();
    void buildOneSidedHistoryPopup(QPointer<QMenu>& popup, ToolbarAction* action,
                                   const std::vector<cTDLNode*>& nodes, QActionParameter base);
    // Undoes or redoes through the open file's undo stack, then brings the
    // navigation and the toolbar up to date.
    void stepUndoStack(int steps, bool undo);

    // The history popups list at most this many steps.
    static constexpr int kMaxHistorySteps = 50;

    cRef<ToolbarOptionObserver> m_optionObserver;
    Features m_features;
    Navigation* m_navigation = nullptr;

    ToolbarAction* m_back = nullptr;
    ToolbarAction* m_forward = nullptr;
    ToolbarAction* m_history = nullptr;
    ToolbarAction* m_save = nullptr;
    ToolbarAction* m_print = nullptr;
    ToolbarAction* m_filing = nullptr;
    ToolbarAction* m_attachment = nullptr;
    ToolbarAction* m_form = nullptr;
    ToolbarAction* m_result = nullptr;
    ToolbarAction* m_taxChecker = nullptr;
    ToolbarAction* m_tour = nullptr;
    ToolbarAction* m_referenceWork = nullptr;
    ToolbarAction* m_taxHandbook = nullptr;
    ToolbarAction* m_lawDatabase = nullptr;
    // The filing button's command, which its state follows.
    std::string m_filingCommand;
    bool m_formVisible = false;

    QMenu* m_historyPopup = nullptr;
    QPointer<QMenu> m_backPopup;
    QPointer<QMenu> m_forwardPopup;
    QWidget* m_historyBox = nullptr;
    QVBoxLayout* m_historyColumn = nullptr;
    QHBoxLayout* m_historyRow = nullptr;
    JVXToolLabel* m_lowerLabel = nullptr;
    JVXToolLabel* m_sideLabel = nullptr;
    QSpacerItem* m_spacer = nullptr;
    JVXToolButton* m_backButton = nullptr;
    JVXToolButton* m_forwardButton = nullptr;
    JVXToolButton* m_historyButton = nullptr;
    QWidget* m_searchBox = nullptr;
    QBoxLayout* m_searchLayout = nullptr;
    JVXToolLabel* m_searchLabel = nullptr;
};
