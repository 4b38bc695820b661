// "MEMO:name": the plain file name.mem, listed by FILES("memo:*") without its extension.
#include "files/file_channels.h"
#include "files/store_names.h"
#include "files/vfs.h"

namespace {

constexpr char MEMO_EXTENSION[] = ".mem";
constexpr size_t MEMO_NAME_LIMIT = 255;  // the longest memo name (the part after the prefix)

int memo_open(FileHandle* fh) {
    std::string file;
    if (!store_file_name(fh->name.c_str() + 5, MEMO_EXTENSION, MEMO_NAME_LIMIT, &file)) return 0;
    fh->name = file;
    return vfs_plain_open(fh);
}

}  // namespace

void memo_driver_register() {
    static VfsDriver memo_driver;
    memo_driver = store_driver(memo_open);
    vfs_set_driver(VFS_MEMO, &memo_driver);
    vfs_set_name_ops(VFS_MEMO, store_name_ops<MEMO_EXTENSION, MEMO_NAME_LIMIT>());
}
