#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Prints the C++ table of a TrueType face's advance widths that the SVG
# canvas measures text with (vcl/dejavu_sans_widths.h): the widths in font
# units of the characters it covers, and each face's ascent and descent.
#   scripts/font-widths.py /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DejaVuSans \
#     /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf DejaVuSansBold > vcl/dejavu_sans_widths.h
import struct
import sys

# The characters measured: ASCII, Latin-1, Greek, and the ellipsis and
# minus that plots write. Any other takes the width of '?' (the canvas says so).
RANGES = [(0x20, 0x7E), (0xA0, 0xFF), (0x391, 0x3C9), (0x2026, 0x2026), (0x2212, 0x2212)]


def tables(font):
    count = struct.unpack(">H", font[4:6])[0]
    found = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        found[tag.decode()] = font[offset:offset + length]
    return found


def glyph_of(cmap):
    # The Unicode BMP subtable (format 4).
    count = struct.unpack(">H", cmap[2:4])[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack(">HHI", cmap[4 + 8 * i:12 + 8 * i])
        sub = cmap[offset:]
        if platform in (0, 3) and struct.unpack(">H", sub[0:2])[0] == 4:
            break
    else:
        sys.exit("no format 4 cmap")
    segs = struct.unpack(">H", sub[6:8])[0] // 2
    ends = struct.unpack(">%dH" % segs, sub[14:14 + 2 * segs])
    base = 16 + 2 * segs
    starts = struct.unpack(">%dH" % segs, sub[base:base + 2 * segs])
    deltas = struct.unpack(">%dh" % segs, sub[base + 2 * segs:base + 4 * segs])
    range_at = base + 4 * segs
    ranges = struct.unpack(">%dH" % segs, sub[range_at:range_at + 2 * segs])

    def glyph(code):
        for i in range(segs):
            if starts[i] <= code <= ends[i]:
                if ranges[i] == 0:
                    return (code + deltas[i]) & 0xFFFF
                at = range_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                g = struct.unpack(">H", sub[at:at + 2])[0]
                return (g + deltas[i]) & 0xFFFF if g else 0
        return 0

    return glyph


def read_face(path):
    """The face's units to the em, ascent, descent (positive) and a function
    from a code point to its advance width (None for a character it lacks)."""
    font = open(path, "rb").read()
    t = tables(font)
    units = struct.unpack(">H", t["head"][18:20])[0]
    ascent, descent = struct.unpack(">hh", t["hhea"][4:8])
    metrics = struct.unpack(">H", t["hhea"][34:36])[0]
    advances = [struct.unpack(">H", t["hmtx"][4 * i:4 * i + 2])[0] for i in range(metrics)]
    glyph = glyph_of(t["cmap"])

    def advance(code):
        g = glyph(code)
        return advances[min(g, metrics - 1)] if g else None

    return units, ascent, -descent, advance


def face(path, name):
    units, ascent, descent, advance = read_face(path)
    fallback = advance(ord("?"))
    widths = [advance(c) or fallback for first, last in RANGES for c in range(first, last + 1)]
    rows = [", ".join(str(w) for w in widths[i:i + 14]) for i in range(0, len(widths), 14)]
    print("// %s" % path.rsplit("/", 1)[-1])
    print("inline constexpr std::uint16_t k%sWidths[] = {\n    %s};" % (name, ",\n    ".join(rows)))
    print("inline constexpr FaceMetrics k%s = {%d, %d, %d, %d, k%sWidths};" % (name, units, ascent, descent, fallback, name))


def main():
    print("// SPDX-License-Identifier: MIT")
    print("// Made by scripts/font-widths.py from the DejaVu fonts' files: their advance")
    print("// widths, ascent and descent in font units (numbers only, no outlines).")
    print("#pragma once")
    print()
    print("#include <cstdint>")
    print()
    print("#include \"vcl/font_metrics.h\"")
    print()
    print("namespace vcl {")
    print()
    print("// clang-format off")
    print("inline constexpr CodeRange kMeasuredCharacters[] = {")
    print("    " + ", ".join("{0x%04X, 0x%04X}" % r for r in RANGES) + "};")
    for path, name in zip(sys.argv[1::2], sys.argv[2::2]):
        print()
        face(path, name)
    print("// clang-format on")
    print()
    print("}  // namespace vcl")


if __name__ == "__main__":
    main()
