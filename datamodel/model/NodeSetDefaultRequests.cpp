#include "datamodel/model/NodeSetDefaultRequests.h"

#include <map>

namespace {
// Open requests per schema context.
std::map<const DMSchemaContext*, int>& openRequests() {
    static std::map<const DMSchemaContext*, int> requests;
    return requests;
}
}  // namespace

NodeSetDefaultRequests::NodeSetDefaultRequests(DMSchemaContext& context) : m_context(context) {
    ++openRequests()[&m_context];
}

NodeSetDefaultRequests::~NodeSetDefaultRequests() {
    auto& requests = openRequests();
    const auto it = requests.find(&m_context);
    if (it != requests.end() && --it->second <= 0) requests.erase(it);
}

NodeSetDefaultRequests::operator bool() const {
    const auto& requests = openRequests();
    const auto it = requests.find(&m_context);
    return it == requests.end() || it->second < 2;
}
