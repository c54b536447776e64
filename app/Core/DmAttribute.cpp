/*
 * Forwards every read and write of the held path to the gateway's calls below a start node; the
 * path's name ids belong to the schema load it was built under.
 */
#include "app/Core/DmAttribute.h"

#include "app/Core/DataManagement.h"

namespace {

cDataManagement& gateway() { return *cDataManagement::theInstance(); }

template <class T>
T valueOr(Node* node, const NDX& path, T defaultValue) {
    // The gateway leaves the out value alone on failure; choosing defaultValue explicitly gives
    // the same default either way, including for a null node, which reads nothing.
    T value = defaultValue;
    return gateway().Get(node, path, value) ? value : defaultValue;
}

}  // namespace

cDmAttribute::cDmAttribute(const NDX& path) : m_path(path) {}
cDmAttribute::cDmAttribute(const std::string& path) : m_path(path) {}
cDmAttribute::cDmAttribute(const char* path) : m_path(path) {}
cDmAttribute::~cDmAttribute() = default;

void cDmAttribute::ResetDmPath() { m_path = gateway().GetRootNDX(); }

bool cDmAttribute::Set(Node* node, double value) const { return gateway().Set(node, m_path, value); }
bool cDmAttribute::Set(Node* node, bool value) const { return gateway().Set(node, m_path, value); }
bool cDmAttribute::Set(Node* node, int value) const { return gateway().Set(node, m_path, value); }
bool cDmAttribute::Set(Node* node, const std::string& value) const { return gateway().Set(node, m_path, value); }

double cDmAttribute::GetDouble(Node* node) const { return valueOr(node, m_path, 0.0); }
bool cDmAttribute::GetBool(Node* node) const { return valueOr(node, m_path, false); }
// GetLong reads through the int overload, so only an INT node succeeds.
int cDmAttribute::GetLong(Node* node) const { return valueOr(node, m_path, 0); }
std::string cDmAttribute::GetString(Node* node) const { return valueOr(node, m_path, std::string()); }
