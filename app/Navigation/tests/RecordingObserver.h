#pragma once
// A navigation observer that writes down every event it hears, as short
// texts ("DataChanged T1", "NodeChanged - > T2 1", "Start", ...), naming
// nodes by their name part.

#include "app/Navigation/NavigationObserver.h"

#include <functional>
#include <string>
#include <vector>

class RecordingObserver : public cNavigationObserver {
public:
    explicit RecordingObserver(std::uint32_t priority = kDefaultPriority, std::string label = std::string());

    void DataChanged(cTDLNode* node) override { note("DataChanged", node); }
    void StateChanged(cTDLNode* node) override { note("StateChanged", node); }
    void Removing(cTDLNode* node) override { note("Removing", node); }
    void Added(cTDLNode* node) override { note("Added", node); }
    void Clearing(cTDLTree*) override { record("Clearing"); }
    void StartTransaction() override { record("Start"); }
    void EndTransaction() override { record("End"); }
    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
    void ShutDown() override { record("ShutDown"); }

    // Events of one kind only ("NodeChanged", ...).
    std::vector<std::string> only(const std::string& kind) const;

    std::vector<std::string> events;
    std::string label;
    // Called after each event is written down.
    std::function<void(const std::string&)> onEvent;

private:
    void note(const char* kind, cTDLNode* node);
    void record(const std::string& event);
};

// The name part of a node, "-" for null.
std::string nameOf(const cTDLNode* node);
