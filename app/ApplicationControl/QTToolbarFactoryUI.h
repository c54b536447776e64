#pragma once
// The base of every toolbar builder. A subclass creates the toolbar widget
// and its buttons; the base keeps what all toolbars share: the table of
// ToolbarAction buttons by icon-set name, each bound to a command and an
// action id; the look from one integer of OptionsConst style bits; the
// buttons' enabled, checked and what's-this states taken from their
// commands whenever a command reports a state change or the navigation
// moves; the popup menus that list topics; and the visibility of the
// toolbar, stored under a settings section and key.
//
// Every operation on the toolbar widget does nothing before the subclass
// has built it. GUI thread only.

#include "app/ApplicationControl/NavigationObserverUpdateToolBar.h"
#include "app/ApplicationControl/QActionParameter.h"
#include "app/CommandHandler/CommandStateObserver.h"

#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QToolBar>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ActionStructure;
class Command;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;
class ToolbarAction;
class cTDLNode;

class QTToolbarFactoryUI : public CommandStateObserver {
    Q_OBJECT

public:
    QTToolbarFactoryUI();
    QTToolbarFactoryUI(bool bigSymbols, bool showTitles, bool titlesBelow);
    // Takes the navigation observer back; the toolbar and its actions
    // belong to the window.
    ~QTToolbarFactoryUI() override;

    QTToolbarFactoryUI(const QTToolbarFactoryUI&) = delete;
    QTToolbarFactoryUI& operator=(const QTToolbarFactoryUI&) = delete;

    virtual QToolBar* buildToolbar(QMainWindow* window, ActionStructure* structure, unsigned int idBase) = 0;
    virtual void setLayout(int style);
    virtual void updateToolButtons() = 0;
    virtual void toggleToolbar();
    virtual void showToolbar(bool show);
    virtual void enableToolbar(bool enable);
    // Every button is refreshed, whichever command changed.
    void notifyCommandStateChanged(const std::string& commandName) override;
    virtual void refreshAll() {}
    virtual void refreshLayout() {}
    // Palettes and fonts, once; false before the toolbar exists.
    virtual bool initUI();
    // Runs updateToolbar once, at the first show of a widget it watches.
    bool eventFilter(QObject* watched, QEvent* event) override;
    virtual void updateToolbar() {}
    virtual void clearButtons();

    // SymbolsAuto resolved by the screen height: small icons with titles
    // below above 800 pixels, else small icons without titles; the other
    // bits are then dropped. A style without SymbolsAuto stays as it is.
    static int translateAutomaticStyle(int style);
    // The screen height the automatic style is chosen by; tests set it, a
    // negative height asks the primary screen again.
    static void setScreenHeightForTesting(int height);

    bool isToolbarVisible() const;
    // The stored visibility (default shown).
    void updateVisibility();
    void setConfigurationLocation(const std::string& section, const std::string& key);
    // The width of the widest visible tool button (less 12 for one with a
    // menu); 0 without one.
    int getNormalizedButtonWidth() const;
    // Whether the button opens a menu, its own or its action's.
    static bool hasMenu(const QToolButton* button);
    void updateIconSets(int style);
    void monitorNode(cTDLNode* node);
    void clearMonitorList();
    // The action id of the command; -1, with a warning, for a command no
    // action structure knows.
    int evalActionItemID(const std::string& commandName, int unused);
    void registerAtCommand(const std::string& commandName);
    // A new button (with the toolbar as parent, not yet added to it) bound
    // to the command's id when a command is named; null on failure.
    ToolbarAction* createAction(const std::string& caption, const std::string& toolTip,
                                const std::string& commandName, int id, const std::string& iconSetName,
                                int style);
    void updateButtonState(ToolbarAction* action, const char* commandName);
    // The registered command of that name for the button.
    Command* buttonCommand(ToolbarAction* action, const char* commandName);
    // A button standing for a topic: enabled with the tool tip
    // "<text>: <caption>" (the caption alone for an empty text), disabled
    // without a node.
    void updateButtonByNode(ToolbarAction* action, cRef<cTDLNode> node, std::string text);
    bool buildPopupMenu(QMenu* menu, ToolbarAction* action, const std::vector<cTDLNode*>& nodes,
                        QActionParameter base);
    void updatePopupItemByNode(QMenu* menu, int id, cRef<cTDLNode> node, std::string text);
    static void clearPopupMenuTexts(QMenu* menu);
    static bool checkItemAlreadyExists(QMenu* menu, const QString& text);
    static void updatePopupMenuState(QMenu* menu, int id, bool checked);

    // Registers the toolbar's navigation observers anew with the program's
    // navigation, for a toolbar that outlives a navigation manager.
    virtual void followNavigation();

    QToolBar* getToolbar() const { return m_toolbar; }
    const std::map<std::string, ToolbarAction*>& getActions() const { return m_actions; }
    cNavigationObserverUpdateToolBar* getNavigationObserver() { return m_navigationObserver.GetPtr(); }
    bool isTextOnly() const { return m_textOnly; }
    bool showsTitles() const { return m_showTitles; }
    bool hasBigSymbols() const { return m_bigSymbols; }

public slots:
    // Writes the visibility; nothing without a settings location.
    void saveToolBarVisibility();

protected:
    // The navigation the toolbar follows has ended; subclasses drop it.
    virtual void navigationEnded() {}

    std::map<std::string, ToolbarAction*> m_actions;
    // The commands of the buttons as found in the registry while it stays
    // as it was; buttons refresh on every step of the navigation.
    struct ButtonCommand {
        std::string name;
        Command* command;
    };
    std::unordered_map<const ToolbarAction*, ButtonCommand> m_buttonCommands;
    unsigned long m_registryEdits = 0;
    cRef<cNavigationObserverUpdateToolBar> m_navigationObserver;
    // Null again once the window has deleted the toolbar.
    QPointer<QToolBar> m_toolbar;
    QMainWindow* m_commandWindow = nullptr;
    bool m_bigSymbols = false;
    bool m_showTitles = true;
    bool m_titlesBelow = true;
    bool m_textOnly = false;
    int m_normalizedButtonWidth = -1;
    std::string m_configurationSection;
    std::string m_configurationKey;
    bool m_initialised = false;
    QPalette m_symbolPalette;
    QPalette m_textPalette;
    QFont m_symbolFont;
    QFont m_textFont;
};
