#pragma once
// The one top-level window of the main program. It holds no tax logic: it
// assembles the named frames of the layouts, registers its layout and
// window commands, builds menus, accelerators and toolbar from the tax
// content, installs the status bar, keeps its title in step with the data
// model, opens a tax file dropped onto it, and decides whether the program
// may close. The application object makes it once, late in the start; it
// lives until the program ends.

#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "app/Core/SystemEventObserver.h"
#include "app/Main/MainWindowInterface.h"

#include <QSize>

#include <memory>
#include <string>

class CaptionNodeObserver;
class MainStatusBar;
class QDropEvent;
class QFrame;

class MainLayoutWindow : public ToolbarMainWindow, public SystemEventObserver, public MainWindowInterface {
    Q_OBJECT

public:
    // Builds and shows the window and makes it the application's main
    // widget.
    MainLayoutWindow();
    ~MainLayoutWindow() override;

    // The smallest window: a width that holds 790 average characters' worth
    // of the dialog font (10 points with "ZoomFont" 1, else 8), a height of
    // 490, neither more than the screen's usable client area.
    static QSize minimumWindowSize(const QSize& usableClientArea, int zoomFont);

    // Builds the menu, toolbar and accelerator structures of the tax
    // content and the fixed toolbar structures, shows the main menu and
    // makes the program-wide shortcuts. True when all menu and accelerator
    // structures were built.
    bool buildMenu() override;
    QStatusBar* getMainStatusBar() const override;
    MainStatusBar* getStatusBar() const { return m_statusBar; }

    // Asks the event bus's observers whether the file and the program may
    // close, then either to save a changed case or, while a data take-over
    // is unfinished, whether to end anyway.
    bool canClose();
    // Hides the main toolbar while off; on again brings back the visibility
    // it had.
    void enableToolbars(bool on) override;
    // The password state of the current tax file, shown in the status bar.
    void setPasswordActive(bool active);

    void notifyNewFileSuccess(TaxDocument* document) override;
    void notifyLoadFileSuccess(TaxDocument* document) override;

    // The one existing local file a drop names, in the program's encoding;
    // empty for none, several, or a path that encoding cannot hold.
    std::string getValidFilename(const QDropEvent* event) const;
    // Queues the opening of the dropped file; false when the drop names no
    // valid file.
    bool openDroppedFile(QDropEvent* event);

    // The spacer the layouts put beside the navigator.
    QFrame* createSpaceRect(QWidget* parent);
    void tagSpaceRect();
    static bool searchBarEnabled();
    // Temporary messages are not shown.
    void setStatusBarText(const QString& text, int timeoutMs);

    // The frames and the view settings let go of the dialog engine and the
    // navigation manager, which end before the window does.
    void releaseEngines();

    void loadWindowSettings();
    void saveWindowSettings();

    // The toolbar's context menu; none while the toolbars are off.
    QMenu* createPopupMenu() override;

protected:
    // The hints of toolbar and menu ids go to the application's status-bar
    // text.
    void setApplicationStatusText(const QString& text, int timeoutMs) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void init();
    void initCommands();
    void initQtWidgets();
    // The bars above the input dialog run their ids through this window
    // and follow the current navigation.
    void prepareDialogBars();
    void createStatusBar();
    void setAppIcon();
    void initBackground();

    MainStatusBar* m_statusBar = nullptr;
    std::unique_ptr<CaptionNodeObserver> m_captionObserver;
    bool m_toolbarsEnabled = true;
    bool m_savedToolbarVisibility = true;
};
