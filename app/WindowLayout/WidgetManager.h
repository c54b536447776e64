#pragma once
// The registry of the main window's named frames ("TaxFrame", "NavFrame",
// ...): each name maps to its frame and to whether the frame is wanted
// visible when the active layout contains it. The registry owns the frames
// and the hidden store widget under which every frame waits while no layout
// shows it. Layouts fetch frames here by name and park them here again;
// every other part of the program finds a frame only through this registry.
// Names are byte strings, case-sensitive; the empty name is never
// registered. GUI thread only.

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

struct WidgetInfo {
    QPointer<QWidget> frame;
    bool visible = false;
};

class WidgetManager {
public:
    // Made on first use, kept to the end of the run.
    static WidgetManager* theInstance();

    WidgetManager() = default;
    virtual ~WidgetManager();
    WidgetManager(const WidgetManager&) = delete;
    WidgetManager& operator=(const WidgetManager&) = delete;

    // Refused (false, the earlier entry kept) for a null frame, the empty
    // name or a name in use. The frame keeps its parent.
    bool addWidget(const std::string& name, QWidget* frame, bool visible);
    QWidget* getWidget(const std::string& name) const;
    // For an unregistered name a shared empty record (no frame, not
    // visible).
    const WidgetInfo& getWidgetInfo(const std::string& name) const;
    // Stores the wanted visibility only; false for an unregistered name.
    bool setWidgetVisible(const std::string& name, bool visible);
    bool isWidgetVisible(const std::string& name) const;

    // The hidden parent of the parked frames, "StoreWidget", a child of the
    // main widget when there is one; made on first use.
    QWidget* getStoreWidget();
    // Hides the frame and parks it at (0, 0) of the store widget, which
    // takes it out of any splitter; size, entry and wanted visibility stay.
    void unuseWidget(QWidget* frame);
    void unuseWidget(const std::string& name);
    // Deletes the frame and its entry; false for an unregistered name.
    bool deleteWidget(const std::string& name);
    // Registered names in ascending byte order.
    std::vector<std::string> getWidgetList() const;

    // The wanted visibilities as 1 or 0 under the frame names of a section.
    void writeWidgetStates(const std::string& section) const;
    // A missing key (-1) keeps the visibility, any other value sets it to
    // value != 0.
    void readWidgetStates(const std::string& section);

    // Deletes every frame in ascending name order, then the store widget.
    void deleteAll();

private:
    std::map<std::string, WidgetInfo> m_widgets;
    QPointer<QWidget> m_store;
};
