#pragma once
// Loads the navigation-tree file of the mode into a topic tree. A load
// that fails leaves the tree empty, so no one works in half a tree, and
// keeps the reader's text for the message.

#include <string>

class cTDLTree;

class TDBLoader {
public:
    explicit TDBLoader(const std::string& fileName);
    virtual ~TDBLoader();

    // Takes another file for the next load; nothing is read. Backslashes
    // of content paths become '/'.
    void changeTDBFile(const std::string& fileName);
    const std::string& getTDBFile() const { return m_sTdbFile; }
    // The reader's text of the last failed load; a later success keeps it.
    std::string getLastErrorMsg() const { return m_sLastError; }

    // Clears the tree and builds it from the file; false on failure.
    bool buildNavTree(cTDLTree* tree);

private:
    std::string m_sTdbFile;
    std::string m_sLastError;
};
