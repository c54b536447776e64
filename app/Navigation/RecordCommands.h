#pragma once
// The commands of repeated topics (children, cars, properties): to the
// place for a new record, to the same dialog in the next or previous
// record, to the spouse's topic, and the dialog clipboard's copy and paste.

#include "app/CommandHandler/Command.h"
#include "base/RefCounted.h"

#include <string>

class Navigation;
class cNavMan;
class cTDLNode;

// The record before or after the one that holds the node (the placeholder
// follows the last record); null outside a group and at its ends.
cRef<cTDLNode> neighbouringRecord(const cRef<cTDLNode>& node, bool next);

// A step to a target of the active node; true once it tried to go, false
// when there is no target.
class CommandNavMultiStep : public Command {
public:
    bool execute() override;
    virtual cRef<cTDLNode> getTargetNode() const = 0;

protected:
    CommandNavMultiStep(const std::string& name, Navigation* navigation);

    Navigation* m_navigation;
};

// The placeholder of the group around the active node, where typing starts
// a new record; only while it is usable.
class CommandNavNewMulti : public CommandNavMultiStep {
public:
    explicit CommandNavNewMulti(Navigation* navigation);
    bool isExecutable() const override;
    std::string getDescription() const override;
    cRef<cTDLNode> getTargetNode() const override;
};

// The same dialog for the same person in the neighbouring record, else that
// record's own node. Enabled whenever a topic is active.
class CommandNavRecordStep : public CommandNavMultiStep {
public:
    bool isExecutable() const override;
    cRef<cTDLNode> getTargetNode() const override;

protected:
    CommandNavRecordStep(const std::string& name, Navigation* navigation, bool next);

private:
    bool m_next;
};

class CommandNavNextMulti : public CommandNavRecordStep {
public:
    explicit CommandNavNextMulti(Navigation* navigation);
    std::string getDescription() const override;
};

class CommandNavPrevMulti : public CommandNavRecordStep {
public:
    explicit CommandNavPrevMulti(Navigation* navigation);
    std::string getDescription() const override;
};

// To the other spouse's topic; true whether or not there is one.
class CommandSpouseChange : public Command {
public:
    explicit CommandSpouseChange(Navigation* navigation);
    bool isExecutable() const override;
    std::string getDescription() const override;
    // The inactive key while there is no spouse topic.
    std::string getWhatsThis() const override;
    bool execute() override;

private:
    Navigation* m_navigation;
};

class CommandEditRecordNew : public Command {
public:
    explicit CommandEditRecordNew(cNavMan* manager);
    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};

// Copies the data of the dialog on screen into the dialog clipboard; only
// while a field of the dialog has the focus.
class CommandViewDlgCopy : public Command {
public:
    explicit CommandViewDlgCopy(cNavMan* manager);
    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};

// Pastes the dialog clipboard into the dialog on screen after the user
// agreed to overwrite its data; true also when the user declines.
class CommandViewDlgPaste : public Command {
public:
    explicit CommandViewDlgPaste(cNavMan* manager);
    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};
