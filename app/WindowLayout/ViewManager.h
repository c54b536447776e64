#pragma once
// The user's view choices for the main window, turned into a layout and the
// frames' wanted visibilities: what the central area shows (the input
// dialog or a guide page), on which side the navigator stands, which
// navigator is in use (topic tree, guided tour, take-over guide) and
// whether it is fixed or slides in from a bar. A task may override the
// computed layout with a named one for a while. The choices live in the
// settings section "ViewManager"; the navigator type also travels in the
// tax file ("/.Navigator.NavType"), so a case reopens with its navigator.
// GUI thread only.

#include "app/Core/SystemEventObserver.h"

#include <string>

class DialogSystem;

// The settings of the view choices.
constexpr const char* cSecViewManager = "ViewManager";
constexpr const char* cValViewMode = "ViewMode";
constexpr const char* cValNavMode = "NavMode";
constexpr const char* cValNavType = "RF_Active";
constexpr const char* cValNavFixed = "NavFixed";
constexpr const char* cValRFNavFixed = "RF_NavFixed";
// The navigator type in the tax data.
constexpr const char* dmPathNavType = "/.Navigator.NavType";

class ViewManager : public SystemEventObserver {
public:
    // 1: the input dialog in the central area; 2: a guide page.
    using ViewMode = int;
    // 1: the navigator right of the dialog; any other value: left.
    using NavMode = int;
    // 0: topic tree; 1: guided tour; 2: take-over guide.
    using NavType = int;

    // Made on first use (registering with the event bus), kept to the end
    // of the run.
    static ViewManager* theInstance();

    ViewManager();
    ~ViewManager() override;
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    // The dialog engine whose current control gets the focus back after
    // frames moved; not owned, null for none.
    void setDialogSystem(DialogSystem* engine) { m_dialogSystem = engine; }

    ViewMode getViewMode() const { return m_viewMode; }
    NavMode getNavMode() const { return m_navMode; }
    NavType getNavType() const { return m_navType; }
    // Whether the navigator in use is fixed; false for the take-over guide.
    bool getNavFixed() const;
    bool isTarbitVisible() const { return m_navType == 1; }
    bool isSearchFrameVisible() const { return m_searchFrameVisible; }
    const std::string& getOverrideLayout() const { return m_overrideLayout; }

    // Each applies the layout when the value changes.
    void setViewMode(ViewMode mode);
    void setNavMode(NavMode side);
    // Always applies.
    void switchNavMode();
    // Also written to the tax data.
    void setNavType(NavType type);
    // The fixing of the navigator in use; for the take-over guide nothing
    // is stored, but the layout is applied.
    void setNavFixed(bool fixed);
    void showTarbit(bool show);
    // Frame visibilities only, no layout switch.
    void showSearchFrame(bool show);
    // Stores the name (always) and applies it.
    void overrideLayout(const std::string& layoutName);
    void unlockLayout();

    // loadSettings, then applyLayout.
    void initLayout();
    void loadSettings();
    // All five settings, the flags as 1 or 0.
    void saveSettings();
    // The override or the computed layout activated; true when it switched.
    bool applyLayout();
    // The frames' wanted visibilities from the choices; nothing while an
    // override holds (the overriding layout sets what it needs).
    void applyWindowVisibilities();
    // The layout the choices give without override.
    std::string computedLayoutName() const;

    void notifyNewFileSuccess(TaxDocument* document) override;
    // Takes the tax file's navigator type: 0 and 1 as they are, 2 through
    // the command "ShowConvertGuide"; an unreadable or other value keeps
    // the current type.
    void notifyLoadFileSuccess(TaxDocument* document) override;

private:
    ViewMode m_viewMode = 1;
    NavMode m_navMode = 1;
    NavType m_navType = 0;
    bool m_treeFixed = true;
    bool m_tourFixed = false;
    bool m_searchFrameVisible = false;
    std::string m_overrideLayout;
    DialogSystem* m_dialogSystem = nullptr;
};
