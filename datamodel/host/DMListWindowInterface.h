#pragma once
// A selection list shown by the host. The host registers its implementation
// in DMUIManager::sm_listWindowInterface; the call is synchronous.

#include <string>

class DataType;

class DMListWindowInterface {
public:
    virtual ~DMListWindowInterface() = default;
    // Shows the entries of the container with the default entry
    // preselected; the user's selection.
    virtual long execute(const std::string& caption, const std::string& text, const DataType& list,
                         long defaultSelection) = 0;
};
