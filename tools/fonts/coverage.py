"""The code points each generated font must map, and where their glyphs come from."""


def code_points(*spans):
    """Code points from single values and inclusive (first, last) ranges."""
    points = []
    for span in spans:
        first, last = span if isinstance(span, tuple) else (span, span)
        points.extend(range(first, last + 1))
    return points


# Text characters of the numbers font, all from Inter.
NUMBERS_TEXT = code_points(0x20, 0x2B, (0x2D, 0x3A), (0x41, 0x47), 0x49, (0x4B, 0x50), (0x52, 0x55), 0x58, 0x61,
                           0x62, (0x64, 0x66), 0x69, 0x6B, (0x6D, 0x70), 0x74, 0x75, 0x78)
# Symbols of the numbers font: Inter's glyph where it has one, else ours.
NUMBERS_SYMBOLS = code_points(0xB0, 0x2009, 0x2206, 0x266D, 0x266F, 0x2714)
# Private-use glyphs of the numbers font, all ours: unit glyphs, menu, toolbar and preset icons.
NUMBERS_PRIVATE = code_points(0xE100, 0xE104, (0xE110, 0xE115), (0xE118, 0xE121), (0xE202, 0xE204), 0xE207, 0xE208,
                              (0xE236, 0xE238), 0xE23A, 0xE23B, (0xE800, 0xE80D), 0xE906, 0xE907, (0xEB00, 0xEB06),
                              (0xEC00, 0xEC06))
# The unit glyphs among them, in their three designs.
NUMBERS_UNITS = code_points((0xE800, 0xE806), 0xE808, 0xE809, (0xEB00, 0xEB06), (0xEC00, 0xEC06))
# The icon font: our glyphs drawn as letters.
PLUGIN_SYMBOLS = code_points((0x41, 0x47), 0x61)
# The display face, Inter's variable font cut down to these.
EMBED_TEXT = code_points(0x20, 0x2C, 0x2E, 0x3A, 0x3B, (0x41, 0x5A), 0x132, 0x201A, (0x201C, 0x201E),
                         (0x2190, 0x2193))


class CoverageError(Exception):
    """A font lacks a code point, or a glyph source holds one no font lists."""


def require(what, wanted, present):
    """Stops the build naming every wanted code point that is not present."""
    missing = [cp for cp in wanted if cp not in present]
    if missing:
        raise CoverageError(f"{what} lacks " + ", ".join(f"U+{cp:04X}" for cp in missing))


def reject_unused(what, glyphs, used):
    """Stops the build naming every glyph of a source that no font takes."""
    unused = [cp for cp in glyphs if cp not in used]
    if unused:
        raise CoverageError(f"{what} has glyphs for code points no font lists: " +
                                ", ".join(f"U+{cp:04X}" for cp in unused))
