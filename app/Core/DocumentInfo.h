#pragma once
// The form or annex of the dialog on screen, as printing asks for it: the
// form's name without its ".frw" ending, the record, the person and the
// path of the dialog's data node.

#include "app/Core/DlgParam.h"

#include <cstdint>
#include <string>

class DocumentInfo {
public:
    // The person of a document that belongs to neither person.
    static constexpr std::int32_t kNoPerson = 2;

    // No name, record 0, person 0, no path.
    DocumentInfo() = default;
    // The name stripped of its ending; person 1 for the wife, 0 for the
    // man, kNoPerson for any other selector; no path.
    DocumentInfo(const std::string& docName, std::int32_t recNum, eSexState person);
    DocumentInfo(const DocumentInfo&) = default;
    DocumentInfo& operator=(const DocumentInfo&) = default;
    virtual ~DocumentInfo();

    // The text before the first ".frw" (any case), or the name unchanged
    // when it has none.
    static std::string stripDocName(const std::string& name);

    const std::string& getDocName() const { return m_docName; }
    std::int32_t getRecNum() const { return m_recNum; }
    std::int32_t getPerson() const { return m_person; }
    // The data node's path in its text form; empty when there is none.
    const std::string& getDataNodePath() const { return m_dataNodePath; }
    void setDataNodePath(const std::string& path) { m_dataNodePath = path; }

private:
    std::string m_docName;
    std::int32_t m_recNum = 0;
    std::int32_t m_person = 0;
    std::string m_dataNodePath;
};
