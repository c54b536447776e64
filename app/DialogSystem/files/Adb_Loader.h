#pragma once
// Loads the dialog of an id into a fresh dialog root: reads the dialog file
// named by the index, hands the file data to the root, checks that the
// control stream starts with a dialog and lets the root read the tree.

#include <cstdint>

class ADBManager;
class ADL_DialogControl;
class JvxAdbFile;

class Adb_Loader {
public:
    // Over the process-wide index, or the given one (not owned).
    explicit Adb_Loader(ADBManager* index = nullptr);
    virtual ~Adb_Loader();

    // The root filled with the dialog, or null after a message. The count
    // is the file's control count once the file was read, else 0.
    ADL_DialogControl* getDialog(std::uint16_t dialogId, ADL_DialogControl* root, std::uint16_t& controlCount);
    // Creates the file data, hands it to the root and reads the file; null
    // after the failure message.
    JvxAdbFile* getAdbFile(std::uint16_t dialogId, ADL_DialogControl* root);

private:
    ADBManager* index() const;

    ADBManager* m_pIndex;
};
