/*
 * Implements the language's date and clock functions and the DATEDMY statement on top of the
 * calendar routines in date_time. Handlers pull their arguments from the compiled code in source
 * order, so the sequence of reads is the syntax they accept. JULIAN, WEEKDAY and DATEFMT share
 * read_date, which turns text or numbers into one day-month-year record. Errors travel through
 * run_state, which is tested after reads so that no result is stored once the run has stopped.
 */
#include <cstdio>
#include <string>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/date_time.h"
#include "library/numeric_handlers.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

namespace {

inline constexpr int DATE_TEXT_SIZE = 32;  // DATE and TIME strings

void err_date() { error_runtime("DATE ERROR"); }

// The first date argument; an integer is followed, when julian_allowed is false or a ',' comes
// next, by the month and the year. False after an error.
bool read_date(DateDMY* date, bool julian_allowed) {
    Variant v;
    value_reset(&v);
    arg_expr(&v);
    if (run_state) {
        value_drop(&v);
        return false;
    }
    if (v.type == VT_STR) {
        // Parsed before the drop, since v.s belongs to the value being released.
        bool ok = date_parse_text(v.s, date);
        value_drop(&v);
        if (!ok) err_date();
        return ok;
    }
    int32_t first = value_as_int(&v);
    value_drop(&v);
    if (run_state) return false;
    // For WEEKDAY(2451545) no comma follows, so the number is a day number. For WEEKDAY(5, 3,
    // 2024) the comma is consumed here and 5 is the day.
    if (julian_allowed && !numlib_optional_comma()) {
        *date = date_from_julian(first);
        return true;
    }
    // JULIAN has not looked for the comma yet, so it is required here; on the other path it is
    // already behind us.
    if (!julian_allowed) {
        arg_comma();
        if (run_state) return false;
    }
    // Day and month are stored unchecked; the calendar routines answer -1 for a day or month out
    // of range.
    date->day = first;
    date->month = arg_int();
    if (run_state) return false;
    arg_comma();
    if (run_state) return false;
    date->year = arg_int();
    return run_state == 0;
}

// DATE
void fn_date(int32_t, Variant*, Variant* result) {
    PlatformTime t = platform_local_time();
    char text[DATE_TEXT_SIZE];
    // The platform counts months from 0 and years from 1900, so mon 2 and year 124 print as 03 and
    // 2024.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", t.mday, t.mon + 1, t.year + 1900);
    value_put_text(result, text);
}

// TIME
void fn_time(int32_t, Variant*, Variant* result) {
    PlatformTime t = platform_local_time();
    char text[DATE_TEXT_SIZE];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.min, t.sec);
    value_put_text(result, text);
}

// TIMER, TICKS, TICKSPERSEC
void fn_clock(int32_t code, Variant*, Variant* result) {
    if (code == BC_F_TIMER) {
        PlatformTime t = platform_local_time();
        // Seconds since local midnight: 13:05:09 gives 46800 + 300 + 9 = 47109.
        value_put_int(result, t.hour * 3600 + t.min * 60 + t.sec);
    } else if (code == BC_F_TICKS) {
        value_put_int(result, platform_clock());
    } else {
        value_put_int(result, CLOCK_UNITS_PER_SECOND);
    }
}

// JULIAN(date) with a date text or day, month, year
void fn_julian(int32_t, Variant*, Variant* result) {
    DateDMY date;
    if (!read_date(&date, false) || !numlib_list_end()) return;
    value_put_int(result, date_julian_checked(date));
}

// WEEKDAY(date) with a date text, a day number, or day, month, year
void fn_weekday(int32_t, Variant*, Variant* result) {
    DateDMY date;
    if (!read_date(&date, true) || !numlib_list_end()) return;
    value_put_int(result, date_weekday(date));
}

// DATEFMT(format, date)
void fn_datefmt(int32_t, Variant*, Variant* result) {
    Variant format;
    value_reset(&format);
    arg_text(&format);
    if (run_state) {
        value_drop(&format);
        return;
    }
    arg_comma();
    DateDMY date;
    // A failed comma or date falls through to the drop at the end, so the format text is released
    // on this path as well.
    if (run_state == 0 && read_date(&date, true) && numlib_list_end()) {
        std::string out;
        date_format(format.s, date, out);
        value_put_text(result, out.c_str());
    }
    value_drop(&format);
}

// DATEDMY date, day, month, year
void proc_datedmy(int32_t) {
    Variant v;
    value_reset(&v);
    arg_expr(&v);
    if (run_state) {
        value_drop(&v);
        return;
    }
    DateDMY date;
    bool ok = true;
    if (v.type == VT_STR) {
        ok = date_parse_text(v.s, &date);
        if (!ok) err_date();
    } else {
        int32_t jd = value_as_int(&v);
        ok = run_state == 0;
        date = date_from_julian(jd);
    }
    value_drop(&v);
    if (!ok) return;
    // The order here fixes which variable receives what. Targets are filled one at a time, so an
    // error at the second leaves the first already assigned.
    const int32_t parts[3] = {date.day, date.month, date.year};
    for (int32_t part : parts) {
        arg_comma();
        if (run_state) return;
        Variant* target = arg_var();
        if (run_state || !target) return;
        value_put_int(target, part);
    }
}

}  // namespace

void date_builtins_register() {
    builtin_add_function(BC_F_DATE, fn_date);
    builtin_add_function(BC_F_TIME, fn_time);
    // These three codes share one handler, which tells them apart by the code it is passed.
    builtin_add_function(BC_F_TIMER, fn_clock);
    builtin_add_function(BC_F_TICKS, fn_clock);
    builtin_add_function(BC_F_TICKSPERSEC, fn_clock);
    builtin_add_function(BC_F_JULIAN, fn_julian);
    builtin_add_function(BC_F_WEEKDAY, fn_weekday);
    builtin_add_function(BC_F_DATEFMT, fn_datefmt);
    builtin_add_procedure(BC_P_DATEDMY, proc_datedmy);
}
