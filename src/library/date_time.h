// Gregorian dates as "D/M/Y" text, Julian day numbers and day/month/year triples.
#pragma once
#include <cstdint>
#include <string>

struct DateDMY {
    int32_t day;
    int32_t month;
    int32_t year;
};

inline constexpr int DATE_FIELD_MAX = 7;  // characters per field of a date text

// "D/M/Y": day 1..31, month 1..12, a year below 100 gets 2000 added. False when it does not parse.
bool date_parse_text(const char* text, DateDMY* out);

int32_t date_julian(const DateDMY& date);          // the day number, no range checks
int32_t date_julian_checked(const DateDMY& date);  // -1 for a negative year, a bad month or day
DateDMY date_from_julian(int32_t jd);
int32_t date_weekday(DateDMY date);                // 0 Sunday .. 6 Saturday; -1 when invalid

// Appends the date written by a D/M/Y picture ("DD/MM/YYYY", "DDDD, MMMM D") to out.
void date_format(const char* format, const DateDMY& date, std::string& out);

const char* date_month_name(int32_t month, bool long_form);  // "***" outside 1..12
const char* date_weekday_name(int32_t weekday, bool long_form);  // "***" outside 0..6
