#pragma once
// The list window of scripts ("listWindow"): the user chooses one element
// of a list; the answer is its number, counted from 1, or -1 when the user
// cancelled or chose nothing. Modal over the main window.

#include "datamodel/host/DMListWindowInterface.h"

class DMListWindowImpl : public DMListWindowInterface {
public:
    static DMListWindowImpl* theInstance();

    long execute(const std::string& caption, const std::string& text, const DataType& list,
                 long defaultSelection) override;

private:
    DMListWindowImpl() = default;
};
