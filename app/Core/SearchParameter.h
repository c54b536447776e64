#pragma once
// A search with its terms, shared through cRef: the search hands it to the
// dialog engine and the help viewers, which mark its terms in what they
// show. Terms are Windows-1252 texts in the order the user typed them.
//
// Only the terms are kept here; the search window gives it the rest of a
// search (the expression, the case flag, the scope) when it exists.

#include "base/RefCounted.h"

#include <string>
#include <utility>
#include <vector>

class SearchParameter : public cRefCounted {
public:
    SearchParameter() = default;
    explicit SearchParameter(std::vector<std::string> terms) : m_terms(std::move(terms)) {}

    int getSearchTermCount() const { return static_cast<int>(m_terms.size()); }
    // The term at the index; "" outside the list.
    std::string getSearchTerm(int index) const {
        if (index < 0 || index >= getSearchTermCount()) return std::string();
        return m_terms[static_cast<std::size_t>(index)];
    }
    void addSearchTerm(const std::string& term) { m_terms.push_back(term); }

private:
    std::vector<std::string> m_terms;
};
