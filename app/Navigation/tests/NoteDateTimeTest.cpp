// The date stamp of notes: parsing, the German display with weekday, and
// notes that merely look stamped.

#include "app/Navigation/NoteDateTime.h"

#include <gtest/gtest.h>

#include <QDate>

namespace {

// After the "$$DATE$$" marker, twelve hex digits give day, month, four-digit year, hour and
// minute: 0f=15, 03=3, 07dc=2012, 0e=14, 05=5. The rest is the note's text. The display adds the
// German weekday and pads to two digits.
TEST(NoteDateTimeTest, AStampedNoteSplitsIntoDateAndText) {
    const cNoteDateTime note("$$DATE$$0f0307dc0e05Text");
    EXPECT_EQ(note.day, 15u);
    EXPECT_EQ(note.month, 3u);
    EXPECT_EQ(note.year, 2012u);
    EXPECT_EQ(note.hour, 14u);
    EXPECT_EQ(note.minute, 5u);
    EXPECT_EQ(note.text, "Text");
    EXPECT_EQ(note.GetDateTimeString(), "Donnerstag, den 15.03.2012 14:05");
}

// A date that cannot exist, 31 February, is shown without a weekday. Year 0x0320 shows as 800 with
// no leading zeros. Month 0 or 13, year 0, hour 24 or minute 60 give an empty display.
TEST(NoteDateTimeTest, ImpossibleOrOddDatesShowWithoutWeekdayOrLeadingZeros) {
    const struct {
        const char* note;
        const char* shown;
    } cases[] = {
        {"$$DATE$$1f0207dc0e05", "31.02.2012 14:05"},
        {"$$DATE$$1e020320003b", "30.02.800 00:59"},
        {"$$DATE$$0d0007dc0e05", ""},  // month 0
        {"$$DATE$$0f0d07dc0e05", ""},  // month 13
        {"$$DATE$$0f0300000e05", ""},  // year 0
        {"$$DATE$$0f0307dc183b", ""},  // hour 24
        {"$$DATE$$0f0307dc0e3c", ""},  // minute 60
    };
    for (const auto& c : cases) EXPECT_EQ(cNoteDateTime(c.note).GetDateTimeString(), c.shown) << c.note;
}

// Each of these keeps its whole input as text, leaves every date field at zero and displays
// nothing.
TEST(NoteDateTimeTest, OnlyAMarkerAtTheStartWithTwelveHexDigitsIsAStamp) {
    const char* unstamped[] = {
        "Eine ganz gewoehnliche Notiz",
        "$$DATE$$0f03",                                  // shorter than a stamp
        "Siehe $$DATE$$ in der Vorlage, Zeile 4 bis 9",  // marker inside the text
        "$$DATE$$0f0307dc0e0xText",                      // not hexadecimal
        "",
    };
    for (const char* text : unstamped) {
        const cNoteDateTime note(text);
        EXPECT_EQ(note.text, text);
        EXPECT_EQ(note.year + note.month + note.day + note.hour + note.minute, 0u) << text;
        EXPECT_EQ(note.GetDateTimeString(), "") << text;
    }
}

// The stamp is exactly HEADER_SIZE long and carries no text. Today or tomorrow is accepted because
// midnight may pass between reading the date and building the stamp.
TEST(NoteDateTimeTest, ABuiltStampReadsBackAsNow) {
    const QDate before = QDate::currentDate();
    const std::string stamp = cNoteDateTime::buildCurrentDateString();
    ASSERT_EQ(stamp.size(), cNoteDateTime::HEADER_SIZE);
    const cNoteDateTime note(stamp);
    EXPECT_EQ(note.text, "");
    const QDate read(static_cast<int>(note.year), static_cast<int>(note.month), static_cast<int>(note.day));
    EXPECT_TRUE(read == before || read == before.addDays(1)) << stamp;
    EXPECT_LE(note.hour, 23u);
    EXPECT_LE(note.minute, 59u);
    EXPECT_NE(note.GetDateTimeString(), "");
}

}  // namespace
