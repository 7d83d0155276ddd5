"""The icon font: our glyphs drawn as letters, in CFF outlines."""
from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen

import finishing
from coverage import PLUGIN_SYMBOLS, reject_unused, require
from glyph_source import SOURCE_UNITS_PER_EM, glyph_name

FAMILY, POSTSCRIPT = "Kernwald Plugin Symbols", "KernwaldPluginSymbols"
LICENCE = "Part of Tessaphon Studio, licensed under the GNU General Public License, version 3 or later."
LICENCE_URL = "https://www.gnu.org/licenses/gpl-3.0.html"
# Vertical metrics in source units: the icons stand on the text's cap-height band.
ASCENT, DESCENT, CAP_HEIGHT, X_HEIGHT = 900, -200, 727, 550
NOTDEF_ADVANCE = 600


def notdef_charstring():
    """An empty box: an outer contour counter-clockwise, the hole inside it clockwise."""
    pen = T2CharStringPen(NOTDEF_ADVANCE, None)
    for contour in (((60, 0), (540, 0), (540, 727), (60, 727)), ((120, 60), (120, 667), (480, 667), (480, 60))):
        pen.moveTo(contour[0])
        for corner in contour[1:]:
            pen.lineTo(corner)
        pen.closePath()
    return pen.getCharString()


def build_plugin_symbols(glyphs):
    require("The glyph source of the icon font", PLUGIN_SYMBOLS, glyphs)
    reject_unused("The glyph source of the icon font", sorted(glyphs), PLUGIN_SYMBOLS)
    units = SOURCE_UNITS_PER_EM
    charstrings = {".notdef": notdef_charstring()}
    metrics = {".notdef": (NOTDEF_ADVANCE, 60)}
    for cp in PLUGIN_SYMBOLS:
        glyph = glyphs[cp]
        pen = T2CharStringPen(glyph.scaled_advance(units), None)
        glyph.draw(pen, units)
        charstrings[glyph_name(cp)] = pen.getCharString()
        metrics[glyph_name(cp)] = (glyph.scaled_advance(units), glyph.left_bearing(units))

    builder = FontBuilder(units, isTTF=False)
    builder.setupGlyphOrder(list(charstrings))
    builder.setupCharacterMap({cp: glyph_name(cp) for cp in PLUGIN_SYMBOLS})
    builder.setupCFF(POSTSCRIPT + "-Regular", {"FamilyName": FAMILY, "FullName": FAMILY, "Weight": "Regular"},
                     charstrings, {})
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    builder.setupNameTable({"familyName": FAMILY, "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, sTypoLineGap=0, usWinAscent=ASCENT,
                     usWinDescent=-DESCENT, sCapHeight=CAP_HEIGHT, sxHeight=X_HEIGHT, fsType=0)
    builder.setupPost()
    font = builder.font
    finishing.set_names(font, FAMILY, POSTSCRIPT, finishing.OUR_COPYRIGHT, LICENCE, LICENCE_URL)
    font["OS/2"].recalcUnicodeRanges(font)
    finishing.finish(font)
    return font
