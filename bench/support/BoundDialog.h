#pragma once
// A dialog of a benchmark's folder, loaded through its index and bound to
// "/.Fall" of the open case, with an engine of its own.

#include "app/Core/DataManagement.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "datamodel/model/NDX.h"

#include <cstdint>
#include <cstdlib>

namespace bench {

class BoundDialog {
public:
    BoundDialog(ADBManager& index, std::uint16_t id) : root(&engine, engine.getGlobalDMIVariable()) {
        engine.setDialogNode(cDataManagement::theInstance()->GetNode(NDX("/.Fall")));
        Adb_Loader loader(&index);
        std::uint16_t count = 0;
        if (!loader.getDialog(id, &root, count)) std::abort();
        root.reclyConnectToDM();
    }
    ~BoundDialog() {
        engine.setHighlightSearchParameter(nullptr);
        engine.setDialogNode(nullptr);
    }
    BoundDialog(const BoundDialog&) = delete;
    BoundDialog& operator=(const BoundDialog&) = delete;

    DialogSystem engine;
    ADL_DialogControl root;
};

}  // namespace bench
