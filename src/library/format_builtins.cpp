/*
 * Implements the two-argument FORMAT function and connects the same picture formatter to PRINT
 * USING. The function evaluates picture and value from the argument stream, and the value's type
 * decides between the string and the number formatter.
 */
#include <cstring>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "executor/print_out.h"
#include "library/format_list.h"
#include "library/format_picture.h"
#include "library/numeric_handlers.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {

void err_wrong_format() { error_runtime("WRONG FORMAT"); }

// Formats one value by its picture into a FMT_TEXT_BUFFER buffer; false after an error.
bool format_value(const Variant* picture, const Variant* value, char* buffer) {
    if (value->type == VT_STR) {
        // A picture without string fields is copied literally, so its own length must leave room
        // for the terminator: 1023 characters pass, 1024 raise the error.
        if (std::strlen(picture->s) >= FMT_TEXT_BUFFER) {
            err_wrong_format();
            return false;
        }
        fmt_string(buffer, FMT_TEXT_BUFFER, picture->s, value->s);
        return true;
    }
    if (!value_is_number(value)) {
        err_type_mismatch();
        return false;
    }
    // False here means a picture of more than 63 characters. A number too large for its picture
    // still succeeds and yields stars.
    if (!fmt_number(buffer, FMT_TEXT_BUFFER, picture->s, value_as_real(value))) {
        err_wrong_format();
        return false;
    }
    return true;
}

// FORMAT(picture, value)
void fn_format(int32_t, Variant*, Variant* result) {
    Variant picture, value;
    value_reset(&picture);
    value_reset(&value);
    arg_expr(&picture);
    // Each later step checks run_state, so the first error ends the reading while both variants
    // are still dropped below.
    if (run_state == 0 && picture.type != VT_STR) err_wrong_format();
    if (run_state == 0) arg_comma();
    if (run_state == 0) arg_expr(&value);
    if (run_state == 0 && numlib_list_end()) {
        char* buffer = static_cast<char*>(TMP_ALLOC(FMT_TEXT_BUFFER));
        if (format_value(&picture, &value, buffer)) value_put_text(result, buffer);
        TMP_FREE(buffer);
    }
    value_drop(&picture);
    value_drop(&value);
}

}  // namespace

void format_builtins_register() {
    builtin_add_function(BC_F_FORMAT, fn_format);
    print_using = {fmt_parse, fmt_print_number, fmt_print_string};
}
