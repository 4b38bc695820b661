/*
 * Converts dates between text, day-month-year records and Julian day numbers, and writes them out
 * by a picture such as DD/MM/YY. The day number is the common ground for calendar arithmetic:
 * date_weekday is derived from date_julian, and date_from_julian reverses it. For printing,
 * date_format counts picture letters and write_field turns each count into digits or a name. Bad
 * input is answered with false, -1 or "***" rather than an error, so callers decide what to
 * report.
 */
#include "library/date_time.h"

#include <cstdio>
#include <cstring>

#include "runtime/numconv.h"

namespace {

struct DateName {
    const char* short_name;
    const char* long_name;
};

// Entry 0 is Sunday, which must match the numbering of date_weekday.
const DateName weekday_names[7] = {
    {"Sun", "Sunday"},   {"Mon", "Monday"}, {"Tue", "Tuesday"},  {"Wed", "Wednesday"},
    {"Thu", "Thursday"}, {"Fri", "Friday"}, {"Sat", "Saturday"},
};

const DateName month_names[12] = {
    {"Jan", "January"}, {"Feb", "February"}, {"Mar", "March"},     {"Apr", "April"},
    {"May", "May"},     {"Jun", "June"},     {"Jul", "July"},      {"Aug", "August"},
    {"Sep", "September"}, {"Oct", "October"}, {"Nov", "November"}, {"Dec", "December"},
};

// The day limit is 31 for every month; 31/2/2024 passes and date_julian counts it on to 2 March.
bool valid_day_month(int32_t day, int32_t month) {
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

void write_number(std::string& out, int64_t value, int min_digits) {
    char text[32];
    // The width is a minimum: 7 with two digits gives "07", while 15 with one digit stays "15".
    std::snprintf(text, sizeof text, "%0*lld", min_digits, static_cast<long long>(value));
    out += text;
}

void write_year(std::string& out, int32_t year, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(year));
    int len = static_cast<int>(std::strlen(text));
    // Keeps the last digits when the year is longer than the field, so 2024 at width 2 gives "24";
    // at width 6 it is padded to "002024".
    if (len >= width) {
        out += text + (len - width);
    } else {
        out.append(width - len, '0');
        out += text;
    }
}

// One run of D, M or Y letters of the picture, as the count of letters says.
void write_field(std::string& out, char letter, int count, const DateDMY& date) {
    // For Tuesday 5 March 2024, D gives "5", DD "05", DDD "Tue" and DDDD "Tuesday"; M follows the
    // same scheme with month names.
    if (letter == 'D') {
        if (count <= 2)
            write_number(out, date.day, count);
        else
            out += date_weekday_name(date_weekday(date), count > 3);
    } else if (letter == 'M') {
        if (count <= 2)
            write_number(out, date.month, count);
        else
            out += date_month_name(date.month, count > 3);
    } else {
        write_year(out, date.year, count);
    }
}

}  // namespace

const char* date_month_name(int32_t month, bool long_form) {
    if (month < 1 || month > 12) return "***";
    return long_form ? month_names[month - 1].long_name : month_names[month - 1].short_name;
}

const char* date_weekday_name(int32_t weekday, bool long_form) {
    if (weekday < 0 || weekday > 6) return "***";
    return long_form ? weekday_names[weekday].long_name : weekday_names[weekday].short_name;
}

// Accepts exactly day/month/year, handling each field when its slash or the end of the text
// arrives. On failure the record may already hold the day or month, so it is not to be used then.
bool date_parse_text(const char* text, DateDMY* out) {
    char field[DATE_FIELD_MAX + 1];
    int len = 0;
    int slashes = 0;
    for (const char* c = text;; c++) {
        if (*c == '/' || *c == 0) {
            field[len] = 0;
            int32_t value = str_atoi(field);
            if (*c == 0) {
                if (slashes != 2) return false;
                // "5/3/24" means 2024; years from 100 up are taken as written.
                out->year = value < 100 ? value + 2000 : value;
                return true;
            }
            if (slashes == 0) {
                if (value < 1 || value > 31) return false;
                out->day = value;
            } else if (slashes == 1) {
                if (value < 1 || value > 12) return false;
                out->month = value;
            } else {
                return false;
            }
            slashes++;
            len = 0;
        } else {
            // A field longer than its buffer is refused rather than cut.
            if (len == DATE_FIELD_MAX) return false;
            field[len++] = *c;
        }
    }
}

int32_t date_julian(const DateDMY& date) {
    // Wide arithmetic: the formula's products overflow 32 bits for years far outside history.
    int64_t d = date.day, m = date.month, y = date.year;
    // Division truncates toward zero, so this is -1 for January and February and 0 for later
    // months. Those two count as the end of the previous year, which puts the leap day last.
    // 1/1/2000 comes out as 2451545.
    int64_t a = (m - 14) / 12;
    int64_t jd = d - 32075 + 1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 -
                 3 * ((y + 4900 + a) / 100) / 4;
    return static_cast<int32_t>(jd);
}

int32_t date_julian_checked(const DateDMY& date) {
    if (date.year < 0 || !valid_day_month(date.day, date.month)) return -1;
    return date_julian(date);
}

DateDMY date_from_julian(int32_t jd) {
    int64_t l = static_cast<int64_t>(jd) + 68569;
    int64_t n = 4 * l / 146097;
    l = l - (146097 * n + 3) / 4;
    int64_t i = 4000 * (l + 1) / 1461001;
    l = l - 1461 * i / 4 + 31;
    int64_t j = 80 * l / 2447;
    DateDMY date;
    date.day = static_cast<int32_t>(l - 2447 * j / 80);
    // At this point j counts months from March as 1, so 11 and 12 are January and February. For
    // them l becomes 1, which takes twelve off the month and adds one to the year.
    l = j / 11;
    date.month = static_cast<int32_t>(j + 2 - 12 * l);
    date.year = static_cast<int32_t>(100 * (n - 49) + i + l);
    return date;
}

int32_t date_weekday(DateDMY date) {
    if (date.year < 0 || !valid_day_month(date.day, date.month)) return -1;
    // The record was passed by value, so this change of 24 into 2024 does not reach the caller.
    if (date.year < 100) date.year += 2000;
    // Day 2451545 gives 2451546 % 7 = 6, a Saturday. A negative remainder is lifted back into 0 to
    // 6.
    int64_t w = (static_cast<int64_t>(date_julian(date)) + 1) % 7;
    return static_cast<int32_t>(w < 0 ? w + 7 : w);
}

void date_format(const char* format, const DateDMY& date, std::string& out) {
    // Counters for D, M and Y; at every other character (and at the end) the first counter that
    // is set is written and cleared, so fields need separators between them.
    static const char letters[3] = {'D', 'M', 'Y'};
    int counts[3] = {0, 0, 0};
    for (const char* c = format;; c++) {
        char upper = (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 32) : *c;
        const char* letter = upper ? static_cast<const char*>(std::memchr(letters, upper, 3)) : nullptr;
        if (letter) {
            counts[letter - letters]++;
            continue;
        }
        // With DD/MM/YY and 5 March 2024, the first slash writes "05" and is then copied itself,
        // and the end of the text writes "24".
        for (int k = 0; k < 3; k++) {
            if (counts[k]) {
                write_field(out, letters[k], counts[k], date);
                counts[k] = 0;
                break;
            }
        }
        // Tested after the field is written, so a picture that ends in letters still gets its last
        // field.
        if (*c == 0) return;
        out += *c;
    }
}
