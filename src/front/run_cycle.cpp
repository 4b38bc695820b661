// The compile-and-run cycle: loading an image into the executor and releasing it again,
// CHAIN, RUN and EXEC, and the break report.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "compiler/compiler.h"
#include "compiler/image.h"
#include "devices/device.h"
#include "devices/sound.h"
#include "executor/exec_lines.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "executor/print_out.h"
#include "files/vfs.h"
#include "front/front.h"
#include "library/format_list.h"
#include "library/play.h"
#include "library/ui_form.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/platform.h"
#include "runtime/process.h"

namespace {
constexpr int32_t POLL_INTERVAL = 4;  // clock units between device polls (about 44 ms)

// System variable indexes, in the order the compiler defines them.
enum : int {
    SV_OSVER, SV_OSNAME, SV_VNVER, SV_PI, SV_XMAX, SV_YMAX, SV_BPP, SV_TRUE, SV_FALSE,
    SV_LINECHART, SV_BARCHART, SV_CWD, SV_HOME, SV_COMMAND, SV_X, SV_Y, SV_Z, SV_COUNT
};

// Kept apart from the variables so that a version reported while no image is loaded is not lost:
// set_system_vars copies it into the next image's table.
int32_t device_os_version = 1024;  // the version word the device start reported last

// Gives null when the loaded image has fewer variables than the index, and the setters below then
// do nothing. The lower end is not checked, so callers pass the SV_ constants.
Variant* sysvar(int index) { return index < exec.var_count ? exec.vars[index] : nullptr; }

void set_int(int index, int32_t value) {
    if (Variant* v = sysvar(index)) value_put_int(v, value);
}

void set_text(int index, const char* text) {
    if (Variant* v = sysvar(index)) value_put_text(v, text);
}

void device_system_vars(int32_t os_version, const char* os_name, int32_t xmax, int32_t ymax, int32_t bpp) {
    device_os_version = os_version;
    // With no variable table there is nowhere to store the other values, so just the version
    // outlives an early call. The screen sizes then start from the fixed values in
    // set_system_vars.
    if (!exec.vars) return;
    set_int(SV_OSVER, os_version);
    if (os_name) set_text(SV_OSNAME, os_name);
    set_int(SV_XMAX, xmax);
    set_int(SV_YMAX, ymax);
    set_int(SV_BPP, bpp);
}

void set_system_vars() {
    set_int(SV_OSVER, device_os_version);
    set_text(SV_OSNAME, "DOS32/DJGPP");
    set_int(SV_VNVER, VN_VERSION_WORD);
    if (Variant* v = sysvar(SV_PI)) value_put_real(v, 3.141592653589793);
    set_int(SV_XMAX, 159);
    set_int(SV_YMAX, 159);
    set_int(SV_BPP, 1);
    set_int(SV_TRUE, 1);
    set_int(SV_FALSE, 0);
    set_int(SV_LINECHART, 1);
    set_int(SV_BARCHART, 2);
    set_text(SV_CWD, vfs_cwd().c_str());
    set_text(SV_COMMAND, process_state.program_args);
    const char* home = platform_getenv("HOME");
    // The text is never empty here, which back() needs. A HOME of "/home/u" becomes "/home/u/",
    // while an unset or empty one gives "/" and gets no second slash.
    std::string h = home && *home ? home : "/";
    if (h.back() != '/') h += '/';
    set_text(SV_HOME, h.c_str());
}

// The steps of other layers the device layer runs; a test may have put its own in already.
void attach_device_hooks() {
    DeviceHooks& h = device_hooks;
    if (!h.system_vars) h.system_vars = device_system_vars;
    // The four sound hooks are taken as one set, judged by sound_start alone; whoever installs
    // that one beforehand has to supply the other three as well.
    if (!h.sound_start) {
        h.sound_start = sound_open;
        h.sound_stop = sound_close;
        h.sound_service = sound_service;
        h.sound_beep = sound_beep;
    }
    if (!h.break_report) h.break_report = [] { process_report_break(); };
}

bool file_exists(const char* name) {
    struct stat st;
    return stat(name, &st) == 0;
}

// Evaluates the operand of CHAIN, RUN and EXEC into text; false after an error.
bool string_operand(std::string* out) {
    Variant v;
    expr_evaluate(&v);
    // The value is dropped on each way out, after an error too, because the evaluation may have
    // stored something in it before it stopped.
    if (run_state) {
        value_drop(&v);
        return false;
    }
    if (v.type != VT_STR) {
        value_drop(&v);
        err_type_mismatch();
        return false;
    }
    *out = v.s ? v.s : "";
    value_drop(&v);
    return true;
}
}  // namespace

// Builds the executor's tables for an image and leaves it ready to run from address 0. The image
// pointer is kept in exec.image, and image_unload later unlocks and frees it, so the caller must
// hand over a locked image and not free it. A previous image has to be unloaded first, since its
// table pointers are overwritten here.
void image_load(ProgramImage* image) {
    builtin_register_all();
    attach_device_hooks();
    exec.image = image;
    int32_t count = image_variable_count(image);
    // An image without variables still gets one slot, so exec.vars is a usable table and its
    // allocation is not of size zero.
    if (count <= 0) count = 1;
    exec.var_count = count;
    exec.vars = static_cast<Variant**>(TMP_ALLOC(sizeof(Variant*) * static_cast<size_t>(count)));
    for (int32_t i = 0; i < count; ++i) exec.vars[i] = value_alloc();
    exec.label_count = image_label_count(image);
    int32_t labels = exec.label_count > 0 ? exec.label_count : 1;
    exec.labels = static_cast<int32_t*>(TMP_ALLOC(sizeof(int32_t) * static_cast<size_t>(labels)));
    // The label table also has at least one entry, and this line gives it a value when the loop
    // below has nothing to copy.
    exec.labels[0] = 0;
    for (int32_t i = 0; i < exec.label_count; ++i) exec.labels[i] = image_label_address(image, i);
    exec.stack.nodes = static_cast<ExecNode*>(TMP_ALLOC(sizeof(ExecNode) * EXEC_STACK_SLOTS));
    stack_reset();
    play_defaults();
    run_state = RS_RUNNING;
    run_line = 0;
    exec.data_cursor = image_data_start(image);
    exec.code_size = static_cast<uint32_t>(image_code_length(image));
    exec.code = image_code(image);
    exec_lines_load();
    exec.pc = 0;
    exec.call_count = 0;
    // A positive interval set earlier survives, so a program started by CHAIN goes on with the
    // interval of the one before it.
    if (exec.poll_interval <= 0) exec.poll_interval = POLL_INTERVAL;
    // Has to follow the allocation of exec.vars, because the setters write straight into those
    // slots.
    set_system_vars();
    graph_pen = {0, 0};
    ui_clear_elements();
    expr_work_init();
}

// Releases what image_load built and returns 1 when the run ended in a state other than running or
// RS_STOPPED. A second call finds exec.image null and frees nothing, but still reports the state.
int image_unload() {
    if (exec.image) {
        ui_clear_elements();
        fmt_clear_list();
        expr_work_free();
        while (exec.stack.count > 0) stack_pop_free();
        // The nodes can go now that the loop has popped them; popping frees what an entry holds
        // and needs the array in place. The variables below follow the same order, contents before
        // table.
        TMP_FREE(exec.stack.nodes);
        exec.stack.nodes = nullptr;
        for (int32_t i = 0; i < exec.var_count; ++i) value_free(exec.vars[i]);
        exec_value_pool_free();
        TMP_FREE(exec.vars);
        exec.vars = nullptr;
        exec.var_count = 0;
        TMP_FREE(exec.labels);
        exec.labels = nullptr;
        exec_lines_free();
        // Undoes the image_lock that load_source_file made before handing the image over.
        image_unlock(exec.image);
        image_free(exec.image);
        exec.image = nullptr;
        exec.code = nullptr;
        exec.code_size = 0;
        exec.pc = 0;
    }
    return run_state != 0 && run_state != RS_STOPPED;
}

// Compiles in stages, each skipped once compile_failed is set, while scan_close runs on both
// outcomes. Success ends in image_load with run_state at RS_RUNNING; failure leaves RS_NO_IMAGE
// and nothing new in the executor.
void load_source_file(const char* file_name) {
    bc_init();
    snprintf(run_file_name, sizeof run_file_name, "%s", process_display_name(file_name));
    scan_load_file(file_name);
    ProgramImage* image = nullptr;
    if (!compile_failed) scan_pass2();
    if (!compile_failed) scan_check_labels();
    if (!compile_failed) image = scan_make_image();
    scan_close();
    if (image && !compile_failed) {
        image_lock(image);
        image_load(image);
    } else {
        // This image was never locked or loaded, so it is freed here directly and image_unload
        // will not see it.
        if (image) image_free(image);
        run_state = RS_NO_IMAGE;
    }
}

// The device is opened after the program has compiled and loaded, so a program that does not
// compile returns before any screen is set up.
void run_source_file(const char* file_name) {
    load_source_file(file_name);
    if (run_state != 0) {
        image_unload();  // a break that came while the program was being loaded
        return;
    }
    device_set_title(process_display_name(file_name));
    device_open(process_state.want_graphics);
    exec.poll_interval = POLL_INTERVAL;
    platform_seed_fresh();
    exec.pc = 0;
    exec_loop(0);
    if (run_state == 0 || run_state == RS_STOPPED) {
        if (device_graphics_active()) device_set_text_colours(0, 15);
        if (!process_state.quiet_mode) device_write("\n\x1b[0m\x1b[80m\a\x1b[7m * DONE * \x1b[0m\n");
        // Running off the end of the program leaves run_state at 0; setting it to RS_STOPPED makes
        // both normal endings look alike to image_unload, which then returns 0.
        run_state = RS_STOPPED;
    }
    // The argument is evaluated first, so the image is released while the device is still open,
    // and device_close learns whether the run ended abnormally.
    device_close(image_unload());
}

namespace {
// CHAIN file
void stmt_chain() {
    // The name is a copy of its own, which matters because image_unload frees the variables it may
    // have come from. "menu" becomes "menu.bas"; a name that has a dot is left as it is.
    std::string name;
    if (!string_operand(&name)) return;
    if (name.find('.') == std::string::npos) name += ".bas";
    if (name.size() >= sizeof run_file_name) name.resize(sizeof run_file_name - 1);
    // Tested before anything is released, so the error is raised while the calling program is
    // still loaded.
    if (!file_exists(name.c_str())) {
        error_runtime("CHAIN: FILE '%s' DOES NOT EXIST", name.c_str());
        return;
    }
    // The old image must go before the new one takes over exec. Afterwards exec.pc is 0 in the new
    // code, so the execution loop continues with the new program's start.
    image_unload();
    load_source_file(name.c_str());
}

// RUN command / EXEC command
void stmt_run_exec(int wait) {
    std::string command;
    if (!string_operand(&command)) return;
    // Pushes out the program's pending text so that it comes before whatever the command prints.
    device_flush();
    bool ok;
    if (wait) {
        // A command that ends with a status other than 0 counts as failed and raises the error
        // below.
        ok = platform_system(command.c_str()) == 0;
    } else {
        // The device is closed so the command finds the terminal released, and is opened again if
        // the call comes back, letting the program continue or report the failure.
        device_close(0);
        front_before_exec();
        ok = platform_exec_try(command.c_str());
        device_open(process_state.want_graphics);
    }
    if (!ok) error_runtime("RUN/EXEC\"%s\" FAILED", command.c_str());
}

// Prints the break line just when the program was still running, and returns 1 when it was already
// stopping. The state set at the end also keeps run_source_file from printing its DONE line.
int report_break() {
    int was_stopping = run_state != 0;
    if (run_state == 0) {
        device_set_text_colours(15, 0);
        device_write_format("\n\x1b[0m\x1b[80m\a\x1b[7m * BREAK AT LINE %d * \x1b[0m\n", run_line);
    }
    run_state = RS_BREAK_REPORTED;
    return was_stopping;
}
}  // namespace

void run_cycle_register() { process_register_run_cycle({stmt_chain, stmt_run_exec, report_break}); }
