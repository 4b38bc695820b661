/*
 * Pins down the date helpers: reading day/month/year texts, turning dates into day numbers and
 * back, finding weekdays and filling in format pictures. The tests share no state, and two small
 * helpers wrap the calls that write through an output argument. Dates are given as {day, month,
 * year}. The functions treat years below 100 differently: parsing and weekdays move them into this
 * century, while day numbers take them as they stand.
 */
#include <gtest/gtest.h>

#include <string>

#include "library/date_time.h"

namespace {

// The -9 fields are no valid date, so if parsing fails without writing them, the comparisons that
// follow fail as well.
DateDMY parsed(const char* text) {
    DateDMY d{-9, -9, -9};
    EXPECT_TRUE(date_parse_text(text, &d)) << text;
    return d;
}

std::string formatted(const char* picture, DateDMY d) {
    std::string out;
    date_format(picture, d, out);
    return out;
}

TEST(DateText, ParsesDayMonthYear) {
    DateDMY d = parsed("5/3/2024");
    EXPECT_EQ(d.day, 5);
    EXPECT_EQ(d.month, 3);
    EXPECT_EQ(d.year, 2024);
    EXPECT_EQ(parsed("1/2/24").year, 2024);     // two-digit years are this century
    EXPECT_EQ(parsed("1/2/99").year, 2099);
    EXPECT_EQ(parsed("1/2/100").year, 100);
    EXPECT_EQ(parsed("1/2/x").year, 2000);      // a non-numeric year reads as 0
    EXPECT_EQ(parsed("1/2/").year, 2000);
}

// The second slash is required although the year after it may be empty: "1/2" fails here, while
// "1/2/" is accepted above. The limit of seven characters counts digits and not size, so
// "00000001" is refused although its value is 1.
TEST(DateText, RejectsBadTexts) {
    const char* bad[] = {"32/1/2000", "0/1/2000", "1/13/2000", "1/0/2000", "1/2", "1/2/3/4",
                         "x/1/2000", "5/13/2024", "", "//2000", "1/1/12345678", "00000001/1/2000"};
    for (const char* text : bad) {
        DateDMY d{};
        EXPECT_FALSE(date_parse_text(text, &d)) << text;
    }
    DateDMY d{};
    EXPECT_TRUE(date_parse_text("0000001/1/1234567", &d));  // seven characters per field fit
    EXPECT_EQ(d.year, 1234567);
}

TEST(DateJulian, DayNumbers) {
    EXPECT_EQ(date_julian({1, 1, 2000}), 2451545);
    EXPECT_EQ(date_julian({31, 12, 1999}), 2451544);
    EXPECT_EQ(date_julian({1, 3, 2024}) - date_julian({28, 2, 2024}), 2);  // a leap year
    EXPECT_EQ(date_julian({1, 3, 1900}) - date_julian({28, 2, 1900}), 1);  // no leap day
    EXPECT_EQ(date_julian_checked({0, 1, 2000}), -1);
    EXPECT_EQ(date_julian_checked({1, 13, 2000}), -1);
    EXPECT_EQ(date_julian_checked({1, 1, -1}), -1);
    // February 2000 has 29 days, so day 31 runs two days over and lands on 2 March. The checked
    // form refuses a day below 1 but lets such overruns through.
    EXPECT_EQ(date_julian_checked({31, 2, 2000}), date_julian({2, 3, 2000}));  // days past the end
}

TEST(DateJulian, RoundTripsThroughTheDate) {
    // 1721426 falls in the year 1. It comes back unchanged only if date_julian does not move small
    // years into this century.
    for (int32_t jd : {2451545, 2451544, 2460000, 2299161, 1721426, 2816788}) {
        DateDMY d = date_from_julian(jd);
        EXPECT_EQ(date_julian(d), jd) << jd;
    }
    DateDMY d = date_from_julian(date_julian({31, 12, 2001}));
    EXPECT_EQ(d.day, 31);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.year, 2001);
}

TEST(DateWeekday, SundayIsZero) {
    EXPECT_EQ(date_weekday({1, 1, 2000}), 6);
    EXPECT_EQ(date_weekday({1, 1, 0}), 6);  // a year below 100 is this century
    EXPECT_EQ(date_weekday({2, 1, 2000}), 0);
    EXPECT_EQ(date_weekday({4, 7, 1776}), 4);
    EXPECT_EQ(date_weekday({0, 1, 2000}), -1);
    // A negative year is refused before the rule for years below 100 can apply to it.
    EXPECT_EQ(date_weekday({1, 1, -5}), -1);
}

// The length of a run of one letter picks the form: one or two D or M give the number, three the
// short name, four or more the full name. For Y the run is the digit count, keeping the last
// digits and padding with zeros: 2024 gives 4, 24 and 02024 for one, two and five letters.
TEST(DateFormat, Fields) {
    DateDMY d{5, 3, 2024};
    EXPECT_EQ(formatted("DD/MM/YYYY", d), "05/03/2024");
    EXPECT_EQ(formatted("D MMM YY", d), "5 Mar 24");
    EXPECT_EQ(formatted("dd-mm-yy", d), "05-03-24");
    EXPECT_EQ(formatted("YYYYY", d), "02024");
    EXPECT_EQ(formatted("Y", d), "4");
    EXPECT_EQ(formatted("DDD", d), "Tue");
    EXPECT_EQ(formatted("DDDDDD", d), "Tuesday");
    EXPECT_EQ(formatted("MMMM", {1, 9, 2024}), "September");
    EXPECT_EQ(formatted("DDDD, MMMM D, YYYY", date_from_julian(2451545)), "Saturday, January 1, 2000");
    EXPECT_EQ(formatted("Date: D.M.", d), "5ate: 5.3.");  // a letter D in the text is a field too
    EXPECT_EQ(formatted("", d), "");
}

// Two fields that touch are not both written in place. DDMMYY yields just the day; in DDMM/YY the
// month comes out after the slash and the year is absent.
TEST(DateFormat, FieldsNeedSeparators) {
    DateDMY d{5, 3, 2024};
    EXPECT_EQ(formatted("DDMMYY", d), "05");
    EXPECT_EQ(formatted("DDMM/YY", d), "05/03");
}

// Names need a valid date and become three stars whatever the run length, whereas numeric fields
// print the value they were given.
TEST(DateFormat, InvalidDatesGiveStarsForNames) {
    DateDMY bad{5, 13, 2024};
    EXPECT_EQ(formatted("DDD MMM MM", bad), "*** *** 13");
    EXPECT_EQ(formatted("DDDD D", {0, 1, 2000}), "*** 0");
}

}  // namespace
