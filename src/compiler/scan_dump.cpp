/*
 * Prints a diagnosis to stderr when pass 2 finds a structure word without its partner. The nodes
 * are read once into a vector, from which come the likely whereabouts of the partner, a table of
 * the nodes with the failing one marked, a total per code, and hints from comparing opening and
 * closing totals. The compiled code is only read.
 */
#include <cstdio>
#include <vector>

#include "compiler/keywords.h"
#include "compiler/scan.h"

namespace {

struct DumpNode {
    ScanNode node;
    int code;  // code byte at the node's position
};

std::vector<DumpNode> read_nodes() {
    std::vector<DumpNode> all(scan.node_count);
    for (int32_t i = 0; i < scan.node_count; ++i) {
        scan_node_read(i, &all[i].node);
        // A node without a position gets -1, which no code byte can equal; the table shows it as
        // "---".
        all[i].code = all[i].node.pos < 0 ? -1 : scan.code.bytes[all[i].node.pos];
    }
    return all;
}

// Returning the buffer lets the call stand inside an argument list. Two names in one call need two
// buffers, or the second would overwrite the first.
const char* code_name(int code, char* buffer) {
    keyword_name(code, buffer);
    return buffer;
}

void found_line(const char* name, const DumpNode& d, int level, int32_t failing) {
    fprintf(stderr, "\n%s found on level %d (@%d) instead of %d (@%d+)\n", name, d.node.level, d.node.pos, level,
            failing);
}

// Where the missing partner went: one level off, or every later one of its kind
void dump_partner(const std::vector<DumpNode>& all, int32_t failing, int partner, int level) {
    char name[KEYWORD_NAME_MAX];
    code_name(partner, name);
    // The level below is searched to the end before the level above. For a word on level 2, a
    // partner on level 1 is reported even if one on level 3 comes sooner.
    for (int off : {-1, 1}) {
        for (size_t i = failing + 1; i < all.size(); ++i) {
            if (all[i].code == partner && all[i].node.level == level + off) {
                found_line(name, all[i], level, failing);
                return;
            }
        }
    }
    // With nothing one level off, up to four later nodes of the wanted kind are listed, whatever
    // their level.
    int shown = 0;
    for (size_t i = failing + 1; i < all.size() && shown < 4; ++i) {
        if (all[i].code != partner) continue;
        found_line(name, all[i], level, failing);
        ++shown;
    }
}

struct CodeCount {
    int code;
    int count;
};

int count_of(const std::vector<CodeCount>& counts, int code) {
    for (const CodeCount& c : counts)
        if (c.code == code) return c.count;
    return 0;
}

// Equal totals print nothing. With 3 openings and 2 closings, diff is 1 and the hint offers both
// readings: one closing word missing or one opening word too many.
void dump_hint(int opening, const char* open_name, int closing, const char* close_name) {
    int diff = opening - closing;
    if (diff > 0)
        fprintf(stderr, "Hint: Missing %d %s or there is/are %d more %s\n", diff, close_name, diff, open_name);
    else if (diff < 0)
        fprintf(stderr, "Hint: There is/are %d more %s or missing %d %s\n", -diff, close_name, -diff, open_name);
}

}  // namespace

void scan_dump(int32_t failing, int partner, int level) {
    std::vector<DumpNode> all = read_nodes();
    dump_partner(all, failing, partner, level);
    fprintf(stderr, "\n");
    fprintf(stderr, "--- Pass 2 - stack ------------------------------------------------------\n");
    fprintf(stderr, "%s%4s  %16s %16s %6s %6s %5s %5s %5s\n", "  ", "   i", "Command", "Section", "Addr", "Line",
            "Level", "BlkID", "Count");
    fprintf(stderr, "-------------------------------------------------------------------------\n");
    std::vector<CodeCount> counts;
    for (size_t i = 0; i < all.size(); ++i) {
        const DumpNode& d = all[i];
        CodeCount* seen = nullptr;
        for (CodeCount& c : counts)
            if (c.code == d.code) seen = &c;
        if (!seen) {
            counts.push_back({d.code, 0});
            // push_back may move the elements, so the pointer is taken after it and used just for
            // this node.
            seen = &counts.back();
        }
        // The count printed in a row is the running one, so the third node of a kind shows 3.
        ++seen->count;
        char name[KEYWORD_NAME_MAX];
        fprintf(stderr, "%s%4d: %16s %16s %6d %6d %5d %5d %5d\n", static_cast<int32_t>(i) == failing ? ">>" : "  ",
                static_cast<int>(i), d.node.pos < 0 ? "---" : code_name(d.code, name), d.node.section, d.node.pos,
                d.node.line, d.node.level, d.node.block_id, seen->count);
    }
    fprintf(stderr, "\n");
    fprintf(stderr, "--- Sum -----------------------------------------------------------------\n");
    for (const CodeCount& c : counts) {
        char name[KEYWORD_NAME_MAX];
        fprintf(stderr, "%16s - %5d\n", code_name(c.code, name), c.count);
    }
    fprintf(stderr, "\n");
    char open_name[KEYWORD_NAME_MAX], close_name[KEYWORD_NAME_MAX];
    const int pairs[][2] = {{BC_WHILE, BC_WEND}, {BC_REPEAT, BC_UNTIL}, {BC_IF, BC_ENDIF}, {BC_FOR, BC_NEXT}};
    for (const auto& pair : pairs)
        dump_hint(count_of(counts, pair[0]), code_name(pair[0], open_name), count_of(counts, pair[1]),
                  code_name(pair[1], close_name));
    // FUNC and SUB both end in BC_RET, so their totals are added before the comparison.
    dump_hint(count_of(counts, BC_FUNC) + count_of(counts, BC_SUB), "SUB/FUNC", count_of(counts, BC_RET),
              code_name(BC_RET, close_name));
    fprintf(stderr, "\n");
}
