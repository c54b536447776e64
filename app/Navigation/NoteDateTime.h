#pragma once
// The date stamp in front of a stored note: "$$DATE$$" and twelve
// lower-case hexadecimal digits (day, month, year, hour, minute with 2, 2,
// 4, 2 and 2 digits), then the note text. The note dialog puts a fresh stamp
// in front of a changed note; the navigator, the search and the print show
// it as a German date with weekday.

#include <cstdint>
#include <string>

class cNoteDateTime {
public:
    static const std::string DATE_MARKER;
    static const std::size_t MARKER_SIZE;
    static const std::size_t HEADER_SIZE;

    // A note counts as stamped only when it starts with the marker and
    // twelve hexadecimal digits; any other note is all text.
    explicit cNoteDateTime(const std::string& note);

    // The stamp for now, without text.
    static std::string buildCurrentDateString();
    // "Donnerstag, den 15.03.2012 14:05"; no weekday for an impossible
    // calendar date; "" without a plausible stamp.
    std::string GetDateTimeString() const;

    std::uint32_t year = 0;
    std::uint32_t month = 0;
    std::uint32_t day = 0;
    std::uint32_t hour = 0;
    std::uint32_t minute = 0;
    std::string text;
};
