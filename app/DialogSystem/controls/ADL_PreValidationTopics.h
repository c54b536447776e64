#pragma once
// The help pages that explain why a typed text was refused. Each page gets
// the typed text as its first argument; those that name a limit get it as
// a further integer argument.

// A text longer than the field allows (further argument: the limit).
constexpr const char* cszValTextZuLang = "valTextZuLang";
// A text that is no number.
constexpr const char* cszValKeineZahl = "valKeineZahl";
// Too many digits after the decimal separator (further argument: the limit).
constexpr const char* cszValDezimalZuLang = "valDezimalZuLang";
// Too many digits before the decimal separator (further argument: the limit).
constexpr const char* cszValWertZuLang = "valWertZuLang";
// A negative number where only positive ones are allowed (further argument:
// the digits allowed before the separator).
constexpr const char* cszValPositiverWertErwartet = "valPositiverWertErwartet";
// A text that is no calendar date.
constexpr const char* cszValKeinDatum = "valKeinDatum";
// A text that is no day and month in a field without a year.
constexpr const char* cszValKeinKurzesDatum = "valKeinKurzesDatum";
// A year typed into a field that takes none.
constexpr const char* cszValDatumOhneJahr = "valDatumOhneJahr";
// A text that names no entry of a selection list.
constexpr const char* cszValKeinListenElement = "valKeinListenElement";
