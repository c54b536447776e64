#pragma once
// Turns the control tree of the shown dialog into widgets and keeps them
// laid out: it owns the scroll view the main window shows, derives the
// dialog units from the dialog font and the zoom settings, builds one
// widget per control (groups and layouts first, then frames, then the
// rest, so the boxes lie below what they hold), places each widget at its
// control's rectangle, shows, hides and greys the widgets of controls
// whose conditions changed until the dialog is stable, sizes the dialog
// area to its contents, chains the tab order of the dialog's tab table and
// checks a dialog for overlapping fields. The engine creates one window
// and drives it for every dialog it shows. GUI thread only.

#include <QObject>
#include <QPointer>
#include <QRect>

#include <map>
#include <memory>
#include <string>
#include <vector>

class ADL_Control;
class DialogClient;
class DialogFontMetrics;
class DialogSystem;
class FamStandNodeObserver;
class JVXScrollView;
class QWidget;
class Rect;
class UI_Control;
class UI_Interface;

class DialogWindow : public QObject {
public:
    // The repaint passes after which a dialog whose controls keep marking
    // each other dirty is shown as it is.
    static constexpr int kMaxRepaintPasses = 20;
    // The data node whose change recolours the dialog background.
    static const char* const kMaritalStatusPath;
    // The frame of the main window that hosts the dialog.
    static const char* const kTaxFrameName;

    // Measures the dialog font with the metrics given (not owned; null: the
    // screen's) and builds the empty scroll view.
    explicit DialogWindow(DialogSystem* engine, const DialogFontMetrics* metrics = nullptr);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // The scroll view to embed in the main window.
    QWidget* getDialogWidget() const;
    // The widget that holds every widget of the dialog.
    DialogClient* getContentWidget() const;

    // --- building -------------------------------------------------------
    // Builds the widgets of a control list (null-terminated) under a parent
    // widget (null: the content widget), in three passes over the tree.
    void createUIControls(ADL_Control** controls, UI_Control* parent);
    // Destroys the widgets of the dialog and scrolls back to the top.
    void eraseWindowContents();
    // Forgets a widget that is going away on its own (its node was
    // deleted), so no repaint or tab order reaches it again.
    void forgetWidget(const UI_Interface* widget);
    const std::vector<UI_Control*>& getWidgets() const { return m_widgets; }

    // --- showing --------------------------------------------------------
    // Arranges the dialog anew, then shows it.
    void updateWindowContents(bool contents, bool layout);
    // Repaints until stable, sizes the dialog area, orders the tabs.
    void showWindow(bool contents, bool layout);
    // One repaint pass over the widgets; true when controls are still
    // dirty afterwards.
    bool repaintControls(std::vector<UI_Control*> widgets);
    // The passes the last showWindow ran.
    int getLastRepaintPasses() const { return m_lastRepaintPasses; }

    // --- tab order --------------------------------------------------------
    void refreshTabOrder();
    UI_Control* getUIControlByTabID(int tabId) const;
    UI_Control* getFirstTabUIControl() const { return m_pFirstTab; }

    // --- geometry ---------------------------------------------------------
    // The rectangle in dialog units at which a control's widget is placed,
    // relative to the dialog.
    Rect getControlOrigin(ADL_Control* control) const;
    // The same relative to the enclosing widget (radio items).
    Rect getGroupControlOrigin(ADL_Control* control) const;
    // The union of the widgets placed in the last repaint pass.
    const QRect& getDialogRect() const { return m_dialogRect; }
    void setDialogRect(QWidget* widget);
    int unitX() const { return m_cx; }
    int unitY() const { return m_cy; }
    // The dialog units cx and cy of the dialog font and the zoom settings.
    void calcFontSize(int& cx, int& cy) const;

    // --- look and checks ----------------------------------------------------
    // Paints the viewport with the dialog background.
    void updateDialogBackgroundColor();
    // Appends a line per pair of visible fields whose widgets overlap; true
    // when none do.
    bool checkUIControls(std::string& report) const;

private:
    enum class Pass { Groups, Frames, Others };

    void initWindow();
    void createPass(Pass pass, ADL_Control** controls, UI_Control* parent);
    // The widget the pass makes for the control; null for none.
    UI_Control* createWidget(Pass pass, ADL_Control* control, UI_Control* parent);
    // Where the widget goes: radio items inside their group's widget
    // relative to it, every other widget relative to the dialog.
    Rect placementOf(ADL_Control* control, const UI_Control* widget) const;
    void place(UI_Control* widget, ADL_Control* control);
    // The frame of the main window that hosts the scroll view, or null.
    QWidget* taxFrame() const;

    int m_cy = 0;
    int m_cx = 0;
    QRect m_dialogRect;
    DialogSystem* m_pEngine;
    const DialogFontMetrics* m_pMetrics;
    // Both go when the frame that hosts the view deletes it first.
    QPointer<DialogClient> m_pContent;
    QPointer<JVXScrollView> m_pDialogWidget;
    std::vector<UI_Control*> m_widgets;
    UI_Control* m_pFirstTab = nullptr;
    std::map<int, UI_Control*> m_tabMap;
    bool m_erasing = false;
    int m_lastRepaintPasses = 0;
    std::unique_ptr<FamStandNodeObserver> m_pFamStandObserver;
};
