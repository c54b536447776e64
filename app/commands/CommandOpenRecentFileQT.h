#pragma once
// "OpenRecentFileQT": opens entry N (counted from 1) of the recent-files
// list. Clones take N (an INT); a clone shows in the menu, as "&N <file>",
// only while the list has that entry, and never in the partner edition.

#include "app/CommandHandler/Command.h"

#include <cstdint>

class CommandOpenRecentFileQT : public Command {
    Q_OBJECT

public:
    explicit CommandOpenRecentFileQT(const std::string& name = "OpenRecentFileQT");
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return true; }
    bool isVisible() const override;
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    std::string getCaption() const override;
    std::string getParameters() const override;
    bool execute() override;

private:
    // The entry's path; empty when the list has no such entry.
    std::string entry() const;

    std::uint16_t m_number = 0;
};
