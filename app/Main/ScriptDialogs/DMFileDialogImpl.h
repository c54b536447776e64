#pragma once
// The file dialog of scripts: the program's open or save question, started
// in the folder of the script's start file with its name preselected, with
// the script's filters ("|"-separated, as the tax content writes them) and
// default suffix. The file chosen last stays for the run; a cancelled
// question keeps it.

#include "datamodel/host/DMFileDialogInterface.h"

class DMFileDialogImpl : public DMFileDialogInterface {
public:
    static DMFileDialogImpl* theInstance();

    // An open question is modal over the main window, a save question has
    // no parent. An empty caption is the question's own. True when a file
    // was chosen.
    bool executeOpenDialog(const std::string& caption, const DMFileName& initialFile, const std::string& filter,
                           const std::string& suffix) override;
    bool executeSaveDialog(const std::string& caption, const DMFileName& initialFile, const std::string& filter,
                           const std::string& suffix) override;
    DMFileName getFileName() const override { return m_fileName; }

private:
    DMFileDialogImpl() = default;
    bool execute(bool open, const std::string& caption, const DMFileName& initialFile, const std::string& filter,
                 const std::string& suffix);

    DMFileName m_fileName;
};
