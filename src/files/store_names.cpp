/*
 * Maps store names to plain files by appending an extension, then passes the result to the system
 * or the vfs helpers. The single-name operations build the file name first, so an overlong name
 * raises its error there and gives 0 without touching a file. Listing has no such check.
 */
#include "files/store_names.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/vfs.h"
#include "runtime/errors.h"

bool store_file_name(const char* name, const char* extension, size_t limit, std::string* file) {
    size_t len = strlen(name);
    // The limit counts bytes before the extension: with limit 8, an 8-byte name passes whatever
    // the extension adds.
    if (limit && len > limit) {
        error_system(ENAMETOOLONG);
        return false;
    }
    file->assign(name, len);
    file->append(extension);
    return true;
}

void store_list(const char* pattern, const char* extension, std::vector<std::string>* names) {
    std::string full = *pattern ? pattern : "*";
    full += extension;
    for (std::string& found : vfs_list(full.c_str())) {
        size_t dot = found.find('.');
        // A file "a.b" plus the extension lists as "a"; duplicates this produces are kept.
        if (dot != std::string::npos) found.resize(dot);
        names->push_back(std::move(found));
    }
}

int store_exist(const char* name, const char* extension, size_t limit) {
    std::string file;
    return store_file_name(name, extension, limit, &file) && access(file.c_str(), F_OK) == 0 ? 1 : 0;
}

int store_remove(const char* name, const char* extension, size_t limit) {
    std::string file;
    // A failed unlink raises nothing here, only gives 0.
    return store_file_name(name, extension, limit, &file) && unlink(file.c_str()) == 0 ? 1 : 0;
}

int store_attr(const char* name, const char* extension, size_t limit) {
    std::string file;
    return store_file_name(name, extension, limit, &file) ? vfs_attr(file.c_str()) : 0;
}

int64_t store_mode(const char* name, const char* extension, size_t limit) {
    std::string file;
    return store_file_name(name, extension, limit, &file) ? vfs_mode(file.c_str()) : 0;
}
