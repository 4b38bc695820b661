// "PDOC:name": the document name.pdc, unpacked at OPEN into a private temporary file that the
// plain driver reads, writes and positions, and packed back at CLOSE when it was written to.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/file_channels.h"
#include "files/pdoc_file.h"
#include "files/pdoc_temp.h"
#include "files/store_names.h"
#include "files/vfs.h"
#include "runtime/errors.h"

namespace {

constexpr char PDOC_EXTENSION[] = ".pdc";

// An open document.
struct PdocOpen {
    std::string path;    // the document, absolute: a CHDIR before CLOSE changes nothing
    std::string shown;   // the document as the program named it, for messages
    std::string temp;    // the temporary file holding the text
    uint32_t open_mode;  // the mode OPEN gave
    bool written;        // something was written to the text
};

PdocOpen* state_of(FileHandle* fh) { return static_cast<PdocOpen*>(fh->drvdata); }

// Raises the error of a status other than PDOC_OK.
void report(PdocStatus status, int error_number, const std::string& shown) {
    if (status == PDOC_CANNOT_OPEN) err_pdoc_cannot_open(shown.c_str());
    if (status == PDOC_BAD_SIGNATURE) err_pdoc_signature(shown.c_str());
    if (status == PDOC_SYSTEM) error_system(error_number);
}

// A missing document is created empty; one that will be written back must be writable.
bool prepare_document(const PdocOpen& doc) {
    int error_number = 0;
    if (access(doc.path.c_str(), F_OK) != 0) {
        if (pdoc_create_empty(doc.path.c_str(), &error_number) == PDOC_OK) return true;
    } else if (doc.open_mode == VFS_INPUT || access(doc.path.c_str(), W_OK) == 0) {
        return true;
    }
    err_pdoc_cannot_open(doc.shown.c_str());
    return false;
}

// Fills the temporary file: the old text unless OUTPUT replaces it, positioned for the mode.
bool fill_text(const PdocOpen& doc, int fd) {
    PdocStatus status = PDOC_OK;
    int error_number = 0;
    if (doc.open_mode != VFS_OUTPUT) status = pdoc_unpack_file(doc.path.c_str(), fd, &error_number);
    if (status == PDOC_OK && lseek(fd, 0, doc.open_mode == VFS_APPEND ? SEEK_END : SEEK_SET) < 0) {
        status = PDOC_SYSTEM;
        error_number = errno;
    }
    report(status, error_number, doc.shown);
    return status == PDOC_OK;
}

// Whatever happens on the way, a failed open leaves nothing behind and the number free.
int pdoc_open(FileHandle* fh) {
    auto* doc = new PdocOpen{"", fh->name.substr(5) + PDOC_EXTENSION, "", fh->mode, false};
    doc->path = doc->shown[0] == '/' ? doc->shown : vfs_cwd() + doc->shown;
    int fd = -1;
    if (prepare_document(*doc)) {
        fd = pdoc_temp_create(doc->path, &doc->temp);
        if (fd < 0) error_system(errno);
    }
    if (fd >= 0 && !fill_text(*doc, fd)) {
        close(fd);
        pdoc_temp_remove(doc->temp);
        fd = -1;
    }
    if (fd < 0) {
        delete doc;
        return 0;
    }
    fh->drvdata = doc;
    fh->status = static_cast<int32_t>(doc->open_mode);
    fh->name = doc->temp;
    fh->mode = VFS_INPUT | VFS_OUTPUT;
    fh->handle = fd;
    return 1;
}

// OUTPUT and APPEND always give the document its new text; an open without a mode does when
// something was written.
int pdoc_close(FileHandle* fh) {
    PdocOpen* doc = state_of(fh);
    bool pack = doc->open_mode & (VFS_OUTPUT | VFS_APPEND) || (doc->open_mode == 0 && doc->written);
    int error_number = 0;
    PdocStatus status = pack ? pdoc_pack(fh->handle, doc->path.c_str(), &error_number) : PDOC_OK;
    close(fh->handle);
    fh->handle = -1;
    pdoc_temp_remove(doc->temp);
    report(status, error_number, doc->shown);
    delete doc;
    fh->drvdata = nullptr;
    return status == PDOC_OK ? 1 : 0;
}

int pdoc_write(FileHandle* fh, const void* bytes, int64_t count) {
    PdocOpen* doc = state_of(fh);
    if (doc->open_mode == VFS_INPUT) {
        err_pdoc_input_only(doc->shown.c_str());
        return 0;
    }
    doc->written = true;
    return vfs_plain_driver.write(fh, bytes, count);
}

}  // namespace

void pdoc_driver_register() {
    static VfsDriver pdoc_driver;
    pdoc_driver = store_driver(pdoc_open);
    pdoc_driver.close = pdoc_close;
    pdoc_driver.write = pdoc_write;
    vfs_set_driver(VFS_PDOC, &pdoc_driver);
    vfs_set_name_ops(VFS_PDOC, store_name_ops<PDOC_EXTENSION, 0>());
}
