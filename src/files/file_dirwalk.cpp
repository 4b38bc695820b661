// DIRWALK dir [, wildcard] [USE expr]: every path below dir, depth first, each directory's
// USE call before its contents.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "files/file_handlers.h"
#include "library/like.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

namespace {
constexpr size_t NAME_LIMIT = 1024;  // paths this long are reported and passed over

struct Walk {
    const char* wildcard;  // null: every entry
    UseClause use;
    std::set<std::pair<dev_t, ino_t>> seen;  // directories entered, so none is walked twice

    void visit(const std::string& full) {
        if (!use.present) return;
        Variant x;
        value_reset(&x);
        value_put_text(&x, full.c_str());
        use_expr_1(&x, use.expr_pc);
        value_drop(&x);
    }

    bool enter(const std::string& path) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return true;  // opendir reports it
        return seen.insert({st.st_dev, st.st_ino}).second;
    }

    void walk(const std::string& path) {
        if (!enter(path)) return;
        std::vector<std::string> names;
        DIR* d = opendir(path.c_str());
        if (!d) {
            err_dirwalk_cannot_open(path.c_str());
            return;
        }
        while (const dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.emplace_back(e->d_name);
        closedir(d);
        std::sort(names.begin(), names.end());
        const bool slash = !path.empty() && path.back() == '/';
        for (const std::string& name : names) {
            if (run_state) return;
            if (path.size() + name.size() + 2 > NAME_LIMIT) {
                err_dirwalk_too_long(path.c_str(), name.c_str());
                return;
            }
            std::string full = slash ? path + name : path + "/" + name;
            if (!wildcard || wildcard_match(wildcard, name.c_str())) visit(full);
            if (run_state) return;
            // Links to directories are reported but not followed, so a loop of links ends.
            struct stat st;
            if (access(full.c_str(), R_OK) == 0 && lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
                walk(full);
        }
    }
};

void proc_dirwalk(int32_t) {
    ArgTexts a;
    if (arg_list("Ss", &a.t[0], &a.t[1]) < 0) return;
    Walk w{a.t[1], strlib_use_clause(), {}};
    w.walk(a.t[0]);
    if (w.use.present && run_state == 0) exec.pc = w.use.after_pc;
}
}  // namespace

void file_dirwalk_register() { builtin_add_procedure(BC_P_DIRWALK, proc_dirwalk); }
