#pragma once
// Stand-ins for the engines and services the application object builds and
// takes down, until their subsystems exist: each has the name and the part
// of its interface the application uses, and does nothing. None of them
// opens a socket, loads a library, starts a thread or reports work done.

#include "app/Core/SystemEventObserver.h"

#include <memory>

class JustificationUIInterface;
class PrintFilterUIInterface;

// The print preview window (printing).
class PrintPreviewFrame {
public:
    PrintPreviewFrame() = default;
    virtual ~PrintPreviewFrame() = default;
    PrintPreviewFrame(const PrintPreviewFrame&) = delete;
    PrintPreviewFrame& operator=(const PrintPreviewFrame&) = delete;
};

// The print system, following a navigation and showing its pages in a
// preview; it owns the dialogs it shows through the application.
class PrintSystem {
public:
    PrintSystem(void* navigation, PrintPreviewFrame* preview, std::unique_ptr<PrintFilterUIInterface> printFilter,
                std::unique_ptr<JustificationUIInterface> justification);
    virtual ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    void* getNavigation() const { return m_navigation; }
    PrintPreviewFrame* getPreview() const { return m_preview; }
    PrintFilterUIInterface* getPrintFilterUI() const { return m_printFilter.get(); }
    JustificationUIInterface* getJustificationUI() const { return m_justification.get(); }

private:
    void* m_navigation;
    PrintPreviewFrame* m_preview;
    std::unique_ptr<PrintFilterUIInterface> m_printFilter;
    std::unique_ptr<JustificationUIInterface> m_justification;
};

// The link to the reference work (help viewers).
class Lexor {
public:
    static Lexor* theInstance();
    void init() {}
};

// The home-banking import (data import).
class HomeBanking {
public:
    static HomeBanking* theInstance();
};

// Online services: no version check is ever due, nothing is downloaded.
class JVXOnlineUpdate {
public:
    static bool needAutoVersionCheck() { return false; }
    static void startBackgroundCheck(unsigned) {}
};

class OnlineInformationSystem {
public:
    void setOnlineEnabled(bool) {}
    void update() {}
};

class JVXOnlineInformationSystem : public OnlineInformationSystem {
public:
    static JVXOnlineInformationSystem* theInstance();
};

