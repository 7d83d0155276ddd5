"""Our glyph outlines: SVG path data in a JSON file, one entry per code point."""
import json

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.transformPen import TransformPen
from fontTools.svgLib.path import parse_path

SOURCE_UNITS_PER_EM = 1000


class Glyph:
    def __init__(self, code_point, name, advance, path, width=1.0):
        """width narrows (below 1) the outline and advance horizontally."""
        self.code_point, self.name, self.advance, self.path, self.width = code_point, name, advance, path, width

    def compressed(self, width):
        return Glyph(self.code_point, self.name, self.advance, self.path, self.width * width)

    def draw(self, pen, units_per_em):
        """Draws the outline scaled to the font's em, y upwards as fonts have it."""
        scale = units_per_em / SOURCE_UNITS_PER_EM
        parse_path(self.path, TransformPen(pen, (scale * self.width, 0, 0, -scale, 0, 0)))

    def scaled_advance(self, units_per_em):
        return round(self.advance * self.width * units_per_em / SOURCE_UNITS_PER_EM)

    def left_bearing(self, units_per_em):
        bounds = BoundsPen(None)
        self.draw(bounds, units_per_em)
        return round(bounds.bounds[0]) if bounds.bounds else 0


def read_glyphs(path):
    """The glyphs of a source file by code point ("U+E110" keys)."""
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)["glyphs"]
    glyphs = {}
    for key, entry in entries.items():
        code_point = int(key.removeprefix("U+"), 16)
        glyphs[code_point] = Glyph(code_point, entry["name"], entry["advance"], entry["path"])
    return glyphs


def glyph_name(code_point):
    return f"uni{code_point:04X}"
