// The file behind a name of the memo and document file systems: the name after the prefix
// with the store's extension, and the store's listing with names cut at their first ".".
#pragma once
#include <string>
#include <vector>

#include "files/vfs.h"

// name + extension; false (after "FS(%d): FILE NAME TOO LONG") when name is longer than
// limit bytes (0: no limit of the store's own).
bool store_file_name(const char* name, const char* extension, size_t limit, std::string* file);

// The matches of pattern + extension (pattern "*" when empty), each cut at its first ".".
void store_list(const char* pattern, const char* extension, std::vector<std::string>* names);

// The name-level operations on name + extension.
int store_exist(const char* name, const char* extension, size_t limit);
int store_remove(const char* name, const char* extension, size_t limit);
int store_attr(const char* name, const char* extension, size_t limit);
int64_t store_mode(const char* name, const char* extension, size_t limit);

// The driver of a store: the plain driver's operations with the store's open; stores have
// no tell. Built at registration, after the plain driver's table is surely initialised.
inline VfsDriver store_driver(int (*open)(FileHandle* fh)) {
    VfsDriver d = vfs_plain_driver;
    d.open = open;
    d.tell = nullptr;
    return d;
}

// The name-level operations of a store whose files carry Extension (names up to Limit bytes;
// 0 for no limit of the store's own). Starting and stopping the store need nothing.
template <const char* Extension, size_t Limit>
const VfsNameOps* store_name_ops() {
    static const VfsNameOps ops = {
        .init = [] { return 1; },
        .shutdown = [] {},
        .exist = [](const char* name) { return store_exist(name, Extension, Limit); },
        .remove = [](const char* name) { return store_remove(name, Extension, Limit); },
        .list = [](const char* pattern, std::vector<std::string>* names) { store_list(pattern, Extension, names); },
        .attr = [](const char* name) { return store_attr(name, Extension, Limit); },
        .mode = [](const char* name) { return store_mode(name, Extension, Limit); },
    };
    return &ops;
}
