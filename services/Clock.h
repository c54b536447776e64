#pragma once
// "Now" for the whole process: the system clock, or a fixed moment that a
// test puts in place for as long as a scoped object lives, so that what
// depends on today (the daylight-saving flag of a new date, the date an
// import is stamped with) can be checked on any day of the year. It lives
// in the shared services library, so the program and every library it
// loads see the same moment.

#include <ctime>

class cClock {
public:
    // Seconds since 1970-01-01 00:00 UTC.
    static std::time_t now();

    // While it lives, now() answers `moment`; the previous answer comes back
    // when it goes. Nested objects restore in reverse order.
    class Fixed {
    public:
        explicit Fixed(std::time_t moment);
        ~Fixed();
        Fixed(const Fixed&) = delete;
        Fixed& operator=(const Fixed&) = delete;

    private:
        bool m_wasFixed;
        std::time_t m_previous;
    };
};
