#pragma once
// The base of the program's main window. Every toolbar button, toolbar
// popup entry and keyboard shortcut reports its action id to
// evToolCommand(int), which runs the command behind it (menu entries run
// theirs directly): ids of the history popups step through the navigation
// history, 26125 opens the toolbar settings, every other id goes to the
// action structures. The window also shows an id's hint in the status bar
// and keeps the arrangement of its docks and toolbars in the settings
// ("Harbor" of its dock-settings section, written when it goes).

#include <QMainWindow>

#include <string>

class QShortcut;

class ToolbarMainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Restores the arrangement kept under "DefaultDockSettings".
    explicit ToolbarMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // Saves the arrangement.
    ~ToolbarMainWindow() override;

    virtual bool isCustomizable() const { return true; }
    // The program's window hides its toolbars while a task needs them off
    // and shows them again as they were; this base has none of its own.
    virtual void enableToolbars(bool) {}

    // The window's saved state (version 0) as hexadecimal digits.
    void saveDockSettings();
    // A missing, empty or unusable text leaves the arrangement as it is.
    void loadDockSettings();
    // Keeps the arrangement under another section from now on, and
    // restores the one kept there at once.
    void setDockSettingsSection(const std::string& section);
    const std::string& getDockSettingsSection() const { return m_dockSettingsSection; }

public slots:
    // -1 from a shortcut stands for the shortcut's own id.
    void evToolCommand(int nItemID = -1);
    // The main toolbar fills the popups of its history buttons.
    void buildHistoryBackPopup();
    void buildHistoryForwardPopup();
    // The id's hint in the status bar; an empty hint clears it.
    void showStatusText(int id);
    void clearStatusText();

protected:
    // Where the hints go: the application's status-bar text. The program's
    // main window hands them to the application; a window of its own shows
    // them in its status bar, when it has one.
    virtual void setApplicationStatusText(const QString& text, int timeoutMs);

private:
    // The action id of a shortcut of the accelerator sets, else Qt's id of
    // the shortcut.
    int idOfShortcut(const QShortcut* shortcut) const;
    // Runs the navigation's history command with the step count through its
    // invokable execute(int); false when the registry holds no command of
    // that name that takes a step count.
    static bool runHistoryCommand(const char* name, int steps);

    std::string m_dockSettingsSection;
};
