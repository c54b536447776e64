#pragma once
// The host's file dialogs. The host registers its implementation in
// DMUIManager::sm_fileDialogInterface; the calls are synchronous.

#include "services/DMFileName.h"

#include <string>

class DMFileDialogInterface {
public:
    virtual ~DMFileDialogInterface() = default;
    // True when the user chose a file. An empty caption asks for the host's
    // default caption of the dialog kind; the filter text gives the file
    // filters and the suffix the default extension.
    virtual bool executeOpenDialog(const std::string& caption, const DMFileName& initialFile,
                                   const std::string& filter, const std::string& suffix) = 0;
    virtual bool executeSaveDialog(const std::string& caption, const DMFileName& initialFile,
                                   const std::string& filter, const std::string& suffix) = 0;
    // The file chosen in the last dialog.
    virtual DMFileName getFileName() const = 0;
};
