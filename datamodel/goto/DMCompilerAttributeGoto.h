#pragma once
// A jump target as the content compiler sees it: parsed on demand, with
// text forms for listings.

#include "datamodel/goto/TdlPathMgrBase.h"

#include <cstdint>
#include <string>

class DMStringRes;

namespace GotoNavigation {

class DMCompilerAttributeGoto : public TdlPathMgrBase {
public:
    explicit DMCompilerAttributeGoto(std::int32_t number) : m_number(number) {}

    // Parses the text once while no parse result is held; true otherwise.
    bool parse();
    int getPathCount() const { return static_cast<int>(m_rawPaths.size()); }
    // True for an index outside the list.
    bool isRelativePath(int index) const;
    std::string toString(const DMStringRes* table = nullptr) const;
    // The place a path names, with "#" for any record number; empty for an
    // index outside the list.
    std::string getTdlMetaString(int index) const;
    std::int32_t getNumber() const { return m_number; }

private:
    std::int32_t m_number;
};

}  // namespace GotoNavigation
