/*
 * Packs and unpacks document files on disk and checks both the text and the exact layout of the
 * file. Each test works in its own temporary directory through the fixture's pack and unpack,
 * which go through real file descriptors as a caller would. The layout is decoded by read_layout
 * and built by make_document, both separate from the code under test, so an error shared by writer
 * and reader still shows. Damaged files, permissions and failed replacements are covered too,
 * along with the rule that no temporary file stays behind.
 */
#include "files/pdoc_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Numbers in the file are big-endian. These readers do no bounds checks, so they are meant for
// files already known to be whole.
uint32_t be16(const Bytes& b, size_t at) { return uint32_t(b[at]) << 8 | b[at + 1]; }
uint32_t be32(const Bytes& b, size_t at) { return be16(b, at) << 16 | be16(b, at + 2); }
// Keeps the low 16 bits of v, which is why put32 can pass its whole value for the second half.
void put16(Bytes& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v >> 8);
    b[at + 1] = static_cast<uint8_t>(v);
}
void put32(Bytes& b, size_t at, uint32_t v) {
    put16(b, at, v >> 16);
    put16(b, at + 2, v);
}

// What a document file holds, read back independently of the reader under test.
struct Layout {
    Bytes file;
    uint32_t total;
    std::vector<uint32_t> offsets, attributes, uids;
    uint32_t compression, text_length, count, record_size;
};

// After the 78-byte header comes one 8-byte entry per record: four bytes of offset, one of
// attributes, three of id. Record 0 then describes the text. At least one record must exist, since
// offsets[0] is read unconditionally.
Layout read_layout(const Bytes& file) {
    Layout l{file, be16(file, 76), {}, {}, {}, 0, 0, 0, 0};
    for (uint32_t i = 0; i < l.total; ++i) {
        size_t e = 78 + 8 * i;
        l.offsets.push_back(be32(file, e));
        l.attributes.push_back(file[e + 4]);
        l.uids.push_back(file[e + 5] << 16 | be16(file, e + 6));
    }
    size_t r0 = l.offsets[0];
    l.compression = be16(file, r0);
    l.text_length = be32(file, r0 + 4);
    l.count = be16(file, r0 + 8);
    l.record_size = be16(file, r0 + 10);
    return l;
}

// A document built by hand, as another tool might lay it out.
Bytes make_document(const std::vector<Bytes>& records, uint32_t compression, uint32_t count, size_t padding = 0) {
    Bytes doc(78, 0);
    memcpy(&doc[60], "TEXtREAd", 8);
    uint32_t total = static_cast<uint32_t>(records.size() + 1);
    put16(doc, 76, total);
    doc.resize(78 + 8 * total + padding);
    Bytes rec0(16, 0);
    put16(rec0, 0, compression);
    put16(rec0, 8, count);
    put16(rec0, 10, 4096);
    std::vector<Bytes> all = {rec0};
    all.insert(all.end(), records.begin(), records.end());
    for (uint32_t i = 0; i < total; ++i) {
        // The offset is the size before the record is appended, so the order of these two lines
        // matters.
        put32(doc, 78 + 8 * i, static_cast<uint32_t>(doc.size()));
        doc.insert(doc.end(), all[i].begin(), all[i].end());
    }
    return doc;
}

class PdocFile : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        // mkdtemp writes the chosen name into this array, so it cannot be a string literal.
        char tmpl[] = "/tmp/vn-pdoc-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // Permissions come first: a test that stops early can leave the directory read-only, and
        // rm could then not empty it.
        std::string cmd = "chmod -R u+rwx '" + dir + "'; rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    std::string path(const char* name) const { return dir + "/" + name; }
    static Bytes slurp(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void spill(const std::string& p, const Bytes& b) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<long>(b.size()));
    }
    // Skips . and .. but reports other names with a leading dot, so a hidden temporary file left
    // by the packer would be noticed.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        DIR* d = opendir(dir.c_str());
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.')) names.push_back(e->d_name);
        closedir(d);
        return names;
    }
    // Packs text into doc.pdc and returns the file.
    Bytes pack(const std::string& text) {
        std::string src = path("text");
        spill(src, Bytes(text.begin(), text.end()));
        int fd = open(src.c_str(), O_RDONLY);
        int err = 0;
        EXPECT_EQ(pdoc_pack(fd, path("doc.pdc").c_str(), &err), PDOC_OK) << err;
        close(fd);
        unlink(src.c_str());
        return slurp(path("doc.pdc"));
    }
    // Unpacks a document file; the status, and the text in *text.
    PdocStatus unpack(const std::string& pdc, std::string* text) {
        std::string out = path("out");
        int fd = open(out.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        int err = 0;
        PdocStatus s = pdoc_unpack_file(pdc.c_str(), fd, &err);
        close(fd);
        Bytes b = slurp(out);
        text->assign(b.begin(), b.end());
        unlink(out.c_str());
        return s;
    }
    PdocStatus unpack_bytes(const Bytes& doc, std::string* text) {
        spill(path("given.pdc"), doc);
        return unpack(path("given.pdc"), text);
    }
};

// Numbered lines make a lost, repeated or swapped record visible, which a text of one repeated
// line could hide. The result is cut to exactly n bytes.
std::string numbered_text(size_t n) {
    std::string s;
    for (int i = 0; s.size() < n; ++i) s += "line " + std::to_string(i) + " of a longer text\n";
    s.resize(n);
    return s;
}

TEST_F(PdocFile, RoundTripsTextsOfEverySize) {
    // 4096 bytes fill one record exactly and 10000 need three. Each text replaces the document of
    // the one before, so shrinking and growing are covered as well.
    const std::string texts[] = {"", "one line\n", numbered_text(4096), numbered_text(10000), std::string(9000, 'q')};
    for (const std::string& t : texts) {
        pack(t);
        std::string back;
        ASSERT_EQ(unpack(path("doc.pdc"), &back), PDOC_OK);
        EXPECT_EQ(back, t) << t.size();
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.pdc"});  // nothing left beside it
}

TEST_F(PdocFile, WritesTheHeaderRecordListAndRecordZero) {
    // Taken before packing, so the time stored in the file cannot be earlier.
    time_t before = time(nullptr);
    Layout l = read_layout(pack(numbered_text(10000)));
    // The header counts seconds from 1904; 2082844800 is the distance to the Unix epoch of 1970.
    uint32_t palm_now = static_cast<uint32_t>(before + 2082844800);
    EXPECT_EQ(std::string(l.file.begin(), l.file.begin() + 7), "doc.pdc");
    EXPECT_EQ(l.file[7], 0);
    // The subtraction is unsigned: a stored time before palm_now wraps to a huge number and fails,
    // so this accepts zero to two seconds later.
    EXPECT_LE(be32(l.file, 36) - palm_now, 2u);
    EXPECT_EQ(be32(l.file, 40), be32(l.file, 36));
    EXPECT_EQ(std::string(l.file.begin() + 60, l.file.begin() + 68), "TEXtREAd");
    EXPECT_EQ(l.total, 4u);
    // Four list entries end at 78 + 32 = 110 with no padding, and record 0 takes 16 bytes, so the
    // text starts at 126.
    EXPECT_EQ(l.offsets[0], 78u + 8 * 4);
    EXPECT_EQ(l.offsets[1], l.offsets[0] + 16);
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(l.attributes[i], 0x40u);
        EXPECT_EQ(l.uids[i], 0x6F8000u + i);
        if (i) {
            EXPECT_LT(l.offsets[i - 1], l.offsets[i]);
        }
    }
    EXPECT_EQ(l.compression, 2u);
    EXPECT_EQ(l.text_length, 10000u);
    EXPECT_EQ(l.count, 3u);
    EXPECT_EQ(l.record_size, 4096u);
    // The records hold 4096, 4096 and 1808 bytes of text.
    const size_t sizes[] = {4096, 4096, 1808};
    // Text records are numbered from 1, as record 0 is the description. The one reader is reused
    // for the three loads and unloaded once at the end.
    PdocReader r;
    ASSERT_EQ(pdoc_read_header(path("doc.pdc").c_str(), &r), PDOC_OK);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(pdoc_load_record(&r, i), PDOC_OK);
        EXPECT_EQ(r.text_len, sizes[i - 1]);
    }
    pdoc_unload(&r);
}

TEST_F(PdocFile, StoresLineEndsAsLineFeeds) {
    // The carriage return is byte 4096 and its line feed byte 4097, so the pair straddles the
    // 4096-byte boundary and must still become one line feed. The stored length counts the
    // converted text: 4095 + 6 = 4101.
    std::string text = std::string(4095, 'a') + "\r\nb\rc\fd\x01";
    pack(text);
    std::string back;
    ASSERT_EQ(unpack(path("doc.pdc"), &back), PDOC_OK);
    EXPECT_EQ(back, std::string(4095, 'a') + "\nb\nc\nd");
    EXPECT_EQ(read_layout(slurp(path("doc.pdc"))).text_length, back.size());
}

TEST_F(PdocFile, LongNamesAreCutInTheHeader) {
    std::string name = path("a-very-long-document-name-for-the-header.pdc");
    int err = 0;
    ASSERT_EQ(pdoc_create_empty(name.c_str(), &err), PDOC_OK);
    Bytes f = slurp(name);
    // 28 characters and three dots make 31, leaving the last of the field's 32 bytes for the
    // terminator. Building the string from a pointer stops at that zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "a-very-long-document-name-fo...");
}

TEST_F(PdocFile, EmptyDocumentHasOneRecordOfNoText) {
    int err = 0;
    ASSERT_EQ(pdoc_create_empty(path("e.pdc").c_str(), &err), PDOC_OK);
    Layout l = read_layout(slurp(path("e.pdc")));
    // 78 bytes of header, 8 for the one list entry and 16 for record 0.
    EXPECT_EQ(l.file.size(), 102u);
    EXPECT_EQ(l.total, 1u);
    EXPECT_EQ(l.offsets[0], 86u);
    EXPECT_EQ(l.attributes[0], 0u);
    EXPECT_EQ(l.uids[0], 0x806F40u);
    EXPECT_EQ(l.compression, 1u);
    EXPECT_EQ(l.text_length, 0u);
    EXPECT_EQ(l.count, 0u);
    // Starts non-empty so that the comparison shows the text was really replaced.
    std::string back = "x";
    EXPECT_EQ(unpack(path("e.pdc"), &back), PDOC_OK);
    EXPECT_EQ(back, "");
}

TEST_F(PdocFile, ReadsDocumentsOfOtherTools) {
    // Stored records, padding after the record list, and a bookmark record after the text.
    Bytes doc = make_document({Bytes{'H', 'i', ' '}, Bytes{'t', 'h', 'e', 'r', 'e'}, Bytes{'B', 'M'}}, 1, 2, 2);
    std::string back;
    ASSERT_EQ(unpack_bytes(doc, &back), PDOC_OK);
    EXPECT_EQ(back, "Hi there");
    doc = make_document({Bytes{'a', 'b', 'c', 0x80, 0x18, 0xE1}, Bytes{0xFF, 0xFF}}, 2, 1);
    ASSERT_EQ(unpack_bytes(doc, &back), PDOC_OK);
    EXPECT_EQ(back, "abcabc a");
}

TEST_F(PdocFile, HostileDocumentsAreSignatureErrors) {
    // Each damaged copy starts from this document and changes one thing. Its record 0 lies at 94
    // and its text at 110, and it is 113 bytes long. The good document is unpacked at the end to
    // show that the damage alone causes the refusals.
    Bytes good = make_document({Bytes{'a', 'b', 'c'}}, 2, 1);
    std::vector<Bytes> hostile;
    hostile.push_back(Bytes(good.begin(), good.begin() + 70));  // truncated header
    Bytes b = good;
    b[60] = 'X';  // not a text database
    hostile.push_back(b);
    b = good;
    put16(b, 76, 0);  // no records at all
    hostile.push_back(b);
    b = good;
    put16(b, 76, 60000);  // a record list longer than the file
    hostile.push_back(b);
    b = good;
    put32(b, 78 + 8, be32(good, 78) - 1);  // offsets going backwards
    hostile.push_back(b);
    b = good;
    put32(b, 78 + 8, static_cast<uint32_t>(good.size() + 1));  // an offset past the end
    hostile.push_back(b);
    b = good;
    put32(b, 78, 70);  // record 0 inside the header
    hostile.push_back(b);
    b = good;
    put16(b, be32(good, 78) + 8, 2);  // more text records than records
    hostile.push_back(b);
    b = good;
    put16(b, be32(good, 78), 3);  // an unknown compression
    hostile.push_back(b);
    hostile.push_back(make_document({Bytes{'a', 0x80, 0x10}}, 2, 1));           // distance before the start
    hostile.push_back(make_document({Bytes{'a', 0x07, 'b'}}, 2, 1));            // literals cut off
    // One byte more than the 6144 that a record may unpack to.
    hostile.push_back(make_document({Bytes(6145, 'x')}, 1, 1));                 // an over-long stored record
    Bytes flood = {'a'};
    for (int i = 0; i < 700; ++i) flood.insert(flood.end(), {0x80, 0x0F});
    hostile.push_back(make_document({flood}, 2, 1));                            // unpacks past 6144 bytes
    hostile.push_back(make_document({Bytes(20000, 'x')}, 2, 1));                // longer than any record
    for (size_t i = 0; i < hostile.size(); ++i) {
        std::string back;
        EXPECT_EQ(unpack_bytes(hostile[i], &back), PDOC_BAD_SIGNATURE) << "case " << i;
    }
    std::string back;
    EXPECT_EQ(unpack_bytes(good, &back), PDOC_OK);
    EXPECT_EQ(unpack(path("missing.pdc"), &back), PDOC_CANNOT_OPEN);
    // A directory can be opened for reading on Unix, so it takes a check of its own to report it
    // as a file that cannot be opened.
    EXPECT_EQ(unpack(dir, &back), PDOC_CANNOT_OPEN);
}

TEST_F(PdocFile, AFailedPackKeepsTheOriginal) {
    Bytes original = pack("first text\n");
    // Replacing a file by rename needs write permission on the directory, not on the file. The
    // directory is still writable here, so the refusal has to come from a check on the document
    // itself.
    chmod(path("doc.pdc").c_str(), 0444);
    std::string src = path("text");
    spill(src, Bytes{'n', 'e', 'w'});
    int fd = open(src.c_str(), O_RDONLY);
    int err = 0;
    if (geteuid() != 0) {  // root may write anything
        EXPECT_EQ(pdoc_pack(fd, path("doc.pdc").c_str(), &err), PDOC_SYSTEM);
        EXPECT_EQ(err, EACCES);
        EXPECT_EQ(slurp(path("doc.pdc")), original);
    }
    chmod(path("doc.pdc").c_str(), 0644);
    chmod(dir.c_str(), 0555);
    // Asks the system instead of testing for root again: where the directory is writable in spite
    // of its mode, packing would succeed and there is nothing to check.
    if (access(dir.c_str(), W_OK) != 0) {
        EXPECT_EQ(pdoc_pack(fd, path("doc.pdc").c_str(), &err), PDOC_SYSTEM);
        EXPECT_EQ(slurp(path("doc.pdc")), original);
    }
    chmod(dir.c_str(), 0755);
    // Whoever runs the test: a rename that cannot replace the target leaves it as it was.
    mkdir(path("dir.pdc").c_str(), 0755);
    // With a file inside, the directory cannot be replaced by a rename, whatever rights the user
    // has.
    spill(path("dir.pdc") + "/inside", original);
    EXPECT_EQ(pdoc_pack(fd, path("dir.pdc").c_str(), &err), PDOC_SYSTEM);
    EXPECT_EQ(slurp(path("dir.pdc") + "/inside"), original);
    unlink((path("dir.pdc") + "/inside").c_str());
    rmdir(path("dir.pdc").c_str());
    close(fd);
    unlink(src.c_str());
    // The three failed attempts must also have removed their temporary files.
    EXPECT_EQ(entries(), std::vector<std::string>{"doc.pdc"});
}

TEST_F(PdocFile, KeepsThePermissionsOfTheDocument) {
    pack("x");
    // Set between the two packs. The second one replaces the document, and a newly created file
    // would not have mode 0640 unless it was carried over.
    chmod(path("doc.pdc").c_str(), 0640);
    pack("y");
    struct stat st;
    ASSERT_EQ(stat(path("doc.pdc").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
