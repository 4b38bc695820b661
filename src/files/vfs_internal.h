// Pieces the file layer's own modules share; drivers of other file systems use vfs.h.
#pragma once
#include <cstdint>
#include <string>

#include "files/vfs.h"

// The entry of an open number, or null after raising "VFS: Bad file number (Use OPEN)" (or
// "FS: INVALID USER HANDLE" outside 1 ... 256).
FileHandle* vfs_open_handle(int32_t n);

// The name-level operations installed for VFS_MEMO or VFS_PDOC, or null.
const VfsNameOps* vfs_name_ops(uint32_t id);

// Closes every open number (CLOSE without a number); the file systems stay up.
void vfs_close_numbers();

// True when the file's data is read straight from its descriptor (plain, memo, document).
bool vfs_reads_descriptor(const FileHandle* fh);

// Bytes between the position and the end of a regular file; -1 when the file has no such
// length (pipes, devices, sockets) or the position cannot be told. Raises nothing.
int64_t vfs_bytes_left(const FileHandle* fh);

// The next byte of an open file, or -1 at its end or after an error (raised).
int vfs_read_byte(int32_t n);

// Exactly count bytes into out, taken in blocks so that room grows only with what arrives;
// false after an error (raised) or at the end of a stream, out then holding the whole blocks
// that came before.
bool vfs_read_count(int32_t n, int64_t count, std::string* out);

// Reads to the end of the file; false after an error (raised).
bool vfs_read_rest(int32_t n, std::string* out);

// True when name starts with prefix, compared without regard to case.
bool vfs_is_prefixed(const char* name, const char* prefix);

// One line of an open file: bytes up to a line feed (not stored) or the end of the file,
// carriage returns dropped. With quotes, a line feed between double quotes does not end the
// line. False after an error (raised).
bool vfs_read_line(int32_t n, std::string* out, bool quotes);

inline constexpr const char* FILES_MODULE = "files";  // name shown by internal-consistency errors
