"""Adds our glyphs to a TrueType font."""
from fontTools.pens.cu2quPen import Cu2QuPen
from fontTools.pens.ttGlyphPen import TTGlyphPen

from glyph_source import glyph_name

# Largest distance between a source curve and its quadratic approximation, in em units.
CURVE_TOLERANCE = 1 / 1000


def truetype_glyph(glyph, units_per_em):
    """The outline in quadratic curves, its contours turned clockwise as TrueType has them."""
    pen = TTGlyphPen(None)
    glyph.draw(Cu2QuPen(pen, max_err=units_per_em * CURVE_TOLERANCE, reverse_direction=True), units_per_em)
    return pen.glyph()


def add_truetype_glyphs(font, glyphs):
    """Appends the glyphs to the glyph order and maps each one's code point to it."""
    units_per_em = font["head"].unitsPerEm
    order = list(font.getGlyphOrder())
    glyf, hmtx = font["glyf"], font["hmtx"]
    for glyph in glyphs:
        name = glyph_name(glyph.code_point)
        if name in glyf.glyphs:
            raise ValueError(f"the font already has a glyph named {name}")
        outline = truetype_glyph(glyph, units_per_em)
        outline.recalcBounds(glyf)
        glyf.glyphs[name] = outline
        hmtx.metrics[name] = (glyph.scaled_advance(units_per_em), outline.xMin)
        order.append(name)
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    for table in font["cmap"].tables:
        if table.isUnicode() and table.format != 14:
            table.cmap.update({glyph.code_point: glyph_name(glyph.code_point) for glyph in glyphs})
