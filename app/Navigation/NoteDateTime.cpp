/*
 * Splits a stored note into its date stamp and its text, builds the stamp for the current moment,
 * and renders a stamp as a German date. An unstamped note keeps every numeric field at 0, which
 * GetDateTimeString reads as no stamp.
 */
#include "app/Navigation/NoteDateTime.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <algorithm>
#include <cctype>

const std::string cNoteDateTime::DATE_MARKER = "$$DATE$$";
const std::size_t cNoteDateTime::MARKER_SIZE = cNoteDateTime::DATE_MARKER.size();
// With the 8-character marker the header is 20 characters long, and the note text starts right
// after it.
const std::size_t cNoteDateTime::HEADER_SIZE = cNoteDateTime::MARKER_SIZE + 12;

namespace {

const char* const DAY_OF_WEEK[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};

// Reads `digits` hex characters at `at` and moves `at` past them, so successive calls read the
// fields in order.
std::uint32_t hexField(const std::string& note, std::size_t& at, std::size_t digits) {
    const std::uint32_t value = static_cast<std::uint32_t>(std::stoul(note.substr(at, digits), nullptr, 16));
    at += digits;
    return value;
}

bool isStamped(const std::string& note) {
    if (note.size() < cNoteDateTime::HEADER_SIZE || note.compare(0, cNoteDateTime::MARKER_SIZE, cNoteDateTime::DATE_MARKER) != 0)
        return false;
    return std::all_of(note.begin() + static_cast<std::ptrdiff_t>(cNoteDateTime::MARKER_SIZE),
                       note.begin() + static_cast<std::ptrdiff_t>(cNoteDateTime::HEADER_SIZE),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

cNoteDateTime::cNoteDateTime(const std::string& note) : text(note) {
    if (!isStamped(note)) return;
    // Example: "$$DATE$$0f0307dc0e05Hallo" gives day 15, month 3, year 2012, hour 14, minute 5 and
    // the text "Hallo".
    std::size_t at = MARKER_SIZE;
    day = hexField(note, at, 2);
    month = hexField(note, at, 2);
    year = hexField(note, at, 4);
    hour = hexField(note, at, 2);
    minute = hexField(note, at, 2);
    text = note.substr(HEADER_SIZE);
}

std::string cNoteDateTime::buildCurrentDateString() {
    const QDate date = QDate::currentDate();
    const QTime time = QTime::currentTime();
    // Width 4 pads the year 2012 (hex 7dc) to "07dc".
    const auto hex = [](int value, int width) { return QString("%1").arg(value, width, 16, QChar('0')); };
    const QString stamp = hex(date.day(), 2) + hex(date.month(), 2) + hex(date.year(), 4) + hex(time.hour(), 2) +
                          hex(time.minute(), 2);
    return DATE_MARKER + stamp.toStdString();
}

std::string cNoteDateTime::GetDateTimeString() const {
    if (year == 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59) return std::string();
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    std::string shown;
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the -1. A date such as 31.02 passes
    // the range check above but is invalid here, so it is shown without a weekday.
    if (date.isValid()) shown = std::string(DAY_OF_WEEK[date.dayOfWeek() - 1]) + ", den ";
    const auto two = [](std::uint32_t value) { return QString("%1").arg(value, 2, 10, QChar('0')).toStdString(); };
    return shown + two(day) + "." + two(month) + "." + std::to_string(year) + " " + two(hour) + ":" + two(minute);
}
