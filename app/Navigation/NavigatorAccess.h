#pragma once
// What the navigator commands need of the windows above the navigation: the
// topic filter window, the navigator's filter icon, the view mode, the
// frames that take the keyboard focus and the sliding navigator. The main
// window installs its implementation; without one every window is missing,
// so the commands change settings and the filter but show nothing.

#include <string>

class NavigatorAccess {
public:
    virtual ~NavigatorAccess();

    // The program runs in the Pmv edition mode.
    virtual bool isPmvEdition() const { return false; }
    // The topic filter window can be shown.
    virtual bool hasTopicFilterDialog() const { return false; }
    // Shows it modally over the main window.
    virtual void showTopicFilterDialog() {}
    // Refreshes the filter icon when the navigator frame exists.
    virtual void updateNavFilterIcon() {}

    virtual bool isNavigatorFixed() const { return true; }
    virtual int viewMode() const { return 0; }
    // Whether the named frame ("NavFrame", "TaxFrame", "GuideFrame") has the
    // keyboard focus; false for an unknown frame.
    virtual bool frameHasFocus(const std::string& frame) const;
    // Gives the named frame the focus; nothing for an unknown frame.
    virtual void focusFrame(const std::string& frame);
    // The sliding navigator: whether it exists, is open, and opening or
    // closing it.
    virtual bool hasSlidingNavigator() const { return false; }
    virtual bool isSlidingNavigatorOpen() const { return false; }
    virtual void setSlidingNavigatorOpen(bool open);

    // The installed access, or one where every window is missing.
    static NavigatorAccess& theInstance();
    // Not owned; null restores the empty access.
    static void setInstance(NavigatorAccess* access);
};
