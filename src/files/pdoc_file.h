// Document database files: a 78-byte header (name, dates, type "TEXt", creator "REAd", record
// total), a list of 8-byte record entries, record 0 (compression, text length, record count,
// record size) and the text records; big-endian throughout. The reader trusts nothing it
// reads; the writer builds the new file beside the old one and renames it over.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/pdoc_codec.h"

inline constexpr size_t PDOC_HEADER_SIZE = 78;
inline constexpr size_t PDOC_ENTRY_SIZE = 8;
inline constexpr size_t PDOC_RECORD0_SIZE = 16;
inline constexpr uint32_t PDOC_MAX_TEXT_RECORDS = 65534;  // the record total is 16 bits

enum PdocStatus {
    PDOC_OK,
    PDOC_CANNOT_OPEN,     // the file cannot be opened (error number kept)
    PDOC_BAD_SIGNATURE,   // not a text database, or a field or record that does not hold up
    PDOC_SYSTEM,          // a read, write or rename failed (error number kept)
};

// The state of one document being read.
struct PdocReader {
    int fd = -1;                    // the document, opened for reading
    uint64_t file_size = 0;         // its length when the header was read
    std::vector<uint64_t> offsets;  // each record's offset, then the file size as an end mark
    uint16_t compression = 0;       // 1 stored, 2 compressed
    uint32_t text_length = 0;       // as record 0 says; the records' own lengths are used
    uint16_t record_count = 0;      // text records 1 ... record_count
    uint16_t record_size = 0;
    int32_t loaded = -1;            // index of the record in text, -1 for none
    size_t text_len = 0;            // bytes of text of the loaded record
    uint8_t text[PDOC_UNPACK_CAPACITY];
    int error_number = 0;           // for PDOC_CANNOT_OPEN and PDOC_SYSTEM
};

// Opens path and checks its header, record list and record 0.
PdocStatus pdoc_read_header(const char* path, PdocReader* r);
// Loads text record i (1 ... record_count) into r->text.
PdocStatus pdoc_load_record(PdocReader* r, int32_t i);
// Closes the document; the reader may be used again.
void pdoc_unload(PdocReader* r);
// Writes the whole text of the document at path to out_fd at its position.
PdocStatus pdoc_unpack_file(const char* path, int out_fd, int* error_number);

// Writes a document of no text (compression 1, no text records) at path.
PdocStatus pdoc_create_empty(const char* path, int* error_number);
// Packs the text of text_fd (from its start) into a new document at path: the text is
// checked against the header's limits first, then written to a private file in path's
// directory, which replaces path only when all of it was written.
PdocStatus pdoc_pack(int text_fd, const char* path, int* error_number);
