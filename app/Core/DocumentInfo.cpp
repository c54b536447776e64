/*
 * Builds a form's printing description: the constructor strips the name's ending and maps the sex
 * selector to a person number.
 */
#include "app/Core/DocumentInfo.h"

#include "base/StringFunctions.h"

namespace {

std::int32_t personOf(eSexState selector) {
    switch (selector) {
    case SXT_WIFE:
        return 1;
    case SXT_MAN:
        return 0;
    default:
        return DocumentInfo::kNoPerson;
    }
}

}  // namespace

DocumentInfo::DocumentInfo(const std::string& docName, std::int32_t recNum, eSexState person)
    : m_docName(stripDocName(docName)), m_recNum(recNum), m_person(personOf(person)) {}

DocumentInfo::~DocumentInfo() = default;

std::string DocumentInfo::stripDocName(const std::string& name) {
    // findNoCase gives a negative position when there is no ending; "Anlage.FRW" gives position 6
    // and so "Anlage".
    const int ending = StringFunctions::findNoCase(name, ".frw", 0);
    return ending < 0 ? name : name.substr(0, static_cast<std::size_t>(ending));
}
