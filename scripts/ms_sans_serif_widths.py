#!/usr/bin/env python3
"""Prints common/texts/ms_sans_serif_widths.h: the advance widths of the printable ASCII
characters (0x20 to 0x7E) in a TrueType font, in its units per em, read from its cmap and hmtx
tables. Made from Wine's metric-compatible MS Sans Serif (package fonts-wine):

    python3 scripts/ms_sans_serif_widths.py /usr/share/wine/fonts/ms_sans_serif.ttf \
        > common/texts/ms_sans_serif_widths.h
"""
import struct
import sys


def tables_of(font):
    count = struct.unpack_from('>H', font, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from('>4sIII', font, 12 + 16 * i)
        tables[tag.decode('ascii')] = font[offset:offset + length]
    return tables


def glyph_of_character(cmap):
    """A map of character to glyph from the cmap's format 4 subtable of Unicode (3, 1)."""
    count = struct.unpack_from('>H', cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from('>HHI', cmap, 4 + 8 * i)
        if (platform, encoding) != (3, 1) or struct.unpack_from('>H', cmap, offset)[0] != 4:
            continue
        segments = struct.unpack_from('>H', cmap, offset + 6)[0] // 2
        ends_at = offset + 14
        starts_at = ends_at + 2 * segments + 2
        deltas_at = starts_at + 2 * segments
        ranges_at = deltas_at + 2 * segments
        glyphs = {}
        for s in range(segments):
            end = struct.unpack_from('>H', cmap, ends_at + 2 * s)[0]
            start = struct.unpack_from('>H', cmap, starts_at + 2 * s)[0]
            delta = struct.unpack_from('>h', cmap, deltas_at + 2 * s)[0]
            range_offset = struct.unpack_from('>H', cmap, ranges_at + 2 * s)[0]
            for c in range(start, min(end, 0x7E) + 1):
                if range_offset == 0:
                    glyphs[c] = (c + delta) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + range_offset + 2 * (c - start)
                    glyph = struct.unpack_from('>H', cmap, at)[0]
                    glyphs[c] = (glyph + delta) & 0xFFFF if glyph else 0
        return glyphs
    sys.exit('the font has no Unicode cmap of format 4')


def main():
    font = open(sys.argv[1], 'rb').read()
    tables = tables_of(font)
    units_per_em = struct.unpack_from('>H', tables['head'], 18)[0]
    metrics = struct.unpack_from('>H', tables['hhea'], 34)[0]
    hmtx = tables['hmtx']
    glyphs = glyph_of_character(tables['cmap'])

    def advance(glyph):
        return struct.unpack_from('>H', hmtx, 4 * min(glyph, metrics - 1))[0]

    widths = [advance(glyphs.get(c, 0)) for c in range(0x20, 0x7F)]
    print('#pragma once')
    print('// Made by scripts/ms_sans_serif_widths.py from Wine\'s ms_sans_serif.ttf (fonts-wine).')
    print('// The advance widths of MS Sans Serif, the installer window\'s face, for the printable')
    print('// ASCII characters 0x20 to 0x7E, in units of kMsSansSerifUnitsPerEm.')
    print()
    print('#include <array>')
    print('#include <cstdint>')
    print()
    print('namespace common {')
    print()
    print(f'inline constexpr int kMsSansSerifUnitsPerEm = {units_per_em};')
    print()
    print('// clang-format off')
    print('inline constexpr std::array<std::uint16_t, 95> kMsSansSerifAsciiWidths = {')
    for row in range(0, len(widths), 8):
        chars = ' '.join(repr(chr(c)) for c in range(0x20 + row, min(0x7F, 0x20 + row + 8)))
        values = ', '.join(f'{w:4d}' for w in widths[row:row + 8])
        print(f'    {values},  // {chars}')
    print('};')
    print('// clang-format on')
    print()
    print('}  // namespace common')


if __name__ == '__main__':
    main()
