#pragma once
// The date of an assessment text as the filing library delivers it: year,
// month and day as digits at byte 68. A text whose date is not in the
// accepted ranges is no assessment.

#include "services/DMDate.h"

#include <istream>
#include <string>

class BescheidData {
public:
    // Today's date, not valid.
    BescheidData();
    virtual ~BescheidData();

    bool loadFromString(const std::string& text);
    // A file that cannot be opened leaves the object as it was.
    bool loadFromFile(const std::string& path);
    bool loadFromStream(std::istream& in);

    const DMDate& getDate() const { return m_date; }
    bool isValid() const { return m_valid; }

private:
    DMDate m_date;
    bool m_valid = false;
};
