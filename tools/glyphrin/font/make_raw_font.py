#!/usr/bin/env python3
"""Converts an 8x16 PSF (version 1 or 2) console font into the raw 4096-byte font file Glyphrin reads.

Usage: make_raw_font.py FONT.psf[.gz] OUT.raw

Codes 32-126 take the font's ASCII glyphs; 1-31, 127 and 128-255 take the shapes of code
page 437 (faces, arrows, box drawing, blocks, accented letters) found through the font's own
Unicode table. The four half blocks are drawn by rule and the dark shade is the inverse of
the font's light shade when the font lacks them; any other shape it lacks stays blank. Run
once; the output is committed.
"""
import gzip
import struct
import sys

# Code page 437 shapes of the control codes 1-31 and of 127.
LOW_SHAPES = "\u263a\u263b\u2665\u2666\u2663\u2660\u2022\u25d8\u25cb\u25d9\u2642\u2640\u266a\u266b\u263c" \
             "\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190\u221f\u2194\u25b2\u25bc"
DEL_SHAPE = "\u2302"


def psf1(data):
    mode, size = data[2], data[3]
    if size != 16:
        sys.exit("not an 8x16 font")
    count = 512 if mode & 1 else 256
    glyphs = [data[4 + i * 16:4 + (i + 1) * 16] for i in range(count)]
    table = {}
    if mode & 2:
        pos = 4 + count * 16
        for index in range(count):
            single = True
            while True:
                (u,) = struct.unpack_from("<H", data, pos)
                pos += 2
                if u == 0xFFFF:
                    break
                if u == 0xFFFE:
                    single = False  # combining sequences follow; only single code points count
                elif single:
                    table.setdefault(u, index)
    return glyphs, table


def psf2(data):
    _magic, _version, header, flags, count, size, height, width = struct.unpack_from("<8I", data)
    if width != 8 or height != 16 or size != 16:
        sys.exit("not an 8x16 font")
    glyphs = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
    table = {}
    if flags & 1:
        pos = header + count * size
        for index in range(count):
            end = data.index(b"\xff", pos)
            entry = data[pos:end]
            pos = end + 1
            for ch in entry.split(b"\xfe")[0].decode("utf-8"):
                table.setdefault(ord(ch), index)
    return glyphs, table


def read_psf(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":
        return psf1(data)
    if data[:4] == b"\x72\xb5\x4a\x86":
        return psf2(data)
    sys.exit("not a PSF font: " + path)


def code_point(code):
    if 1 <= code <= 31:
        return ord(LOW_SHAPES[code - 1])
    if code == 127:
        return ord(DEL_SHAPE)
    if code >= 128:
        return ord(bytes([code]).decode("cp437"))
    return code if code >= 32 else None


# Shapes made from geometry or from another glyph of the same font.
def derived(cp, glyphs, table):
    if cp == 0x2580:
        return bytes([0xFF] * 8 + [0] * 8)
    if cp == 0x2584:
        return bytes([0] * 8 + [0xFF] * 8)
    if cp == 0x258C:
        return bytes([0xF0] * 16)
    if cp == 0x2590:
        return bytes([0x0F] * 16)
    if cp == 0x2593 and 0x2591 in table:
        return bytes(b ^ 0xFF for b in glyphs[table[0x2591]])
    return None


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    glyphs, table = read_psf(sys.argv[1])
    out = bytearray(4096)
    missing = []
    for code in range(256):
        cp = code_point(code)
        if cp is None:
            continue
        index = table.get(cp)
        glyph = glyphs[index] if index is not None else derived(cp, glyphs, table)
        if glyph is None:
            missing.append(code)
            continue
        out[code * 16:(code + 1) * 16] = glyph
    with open(sys.argv[2], "wb") as f:
        f.write(out)
    if missing:
        print("blank (not in the font):", " ".join(str(c) for c in missing))


main()
