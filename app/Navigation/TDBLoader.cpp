/*
 * Builds a topic tree from the stored file through a TDBTreeBuilder used for one load. Spouses are
 * linked after a good read, and the tree is cleared after a bad one.
 */
#include "app/Navigation/TDBLoader.h"

#include "app/Navigation/TDBTreeBuilder.h"
#include "app/Navigation/TDLTree.h"
#include "base/FilePath.h"
#include "datamodel/model/ContentFileAccess.h"
#include "datamodel/model/DMStringRes.h"
#include "datamodel/model/TdbFileHeader.h"

TDBLoader::TDBLoader(const std::string& fileName) { changeTDBFile(fileName); }

TDBLoader::~TDBLoader() = default;

void TDBLoader::changeTDBFile(const std::string& fileName) { m_sTdbFile = FilePath(fileName).asString(); }

bool TDBLoader::buildNavTree(cTDLTree* tree) {
    // The tree is cleared before reading, so a new load never adds to an old tree.
    tree->Clear();
    DMStringRes strings;
    TdbService::TdbFileHeader header;
    TDBTreeBuilder builder(strings, header, tree);
    if (builder.read(m_sTdbFile)) {
        // Spouses are linked only once the whole file is read, since a spouse may carry a higher
        // number than its partner.
        builder.setSpouseNodes();
        return true;
    }
    m_sLastError = builder.getErrorMsg();
    // Every failure of the reader names itself; a silent one is a damaged file all the same.
    if (m_sLastError.empty()) m_sLastError = ContentFileAccess::damagedFileText();
    tree->Clear();
    return false;
}
