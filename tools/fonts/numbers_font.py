"""The numbers-and-symbols font: compressed figures, from a static Inter instance cut down to the
text characters and narrowed, with the symbols Inter lacks and our private-use glyphs added."""
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

import finishing
from compression import compress_glyphs
from coverage import NUMBERS_PRIVATE, NUMBERS_SYMBOLS, NUMBERS_TEXT, NUMBERS_UNITS, reject_unused, require
from layout_names import feature_name_ids
from outlines import add_truetype_glyphs
from tabular import equalise_tabular_figures

FAMILY, POSTSCRIPT = "Kernwald Numbers", "KernwaldNumbers"
# The window's value areas are laid out for compressed figures. The tightest is "+30.0" at 18 px
# in a compact number box's 32 px, about six tenths of Inter semi-bold's width. Narrowing thins
# vertical stems by the same factor, so the figures come from Inter's heaviest instance: narrowed
# to 0.56 (it is itself a little wider than the semi-bold), its stems are some 85 % of the
# semi-bold's, the weight of the window's regular text, and no instance comes closer. Upright.
INSTANCE = {"wght": 900, "slnt": 0}
TEXT_WIDTH = 0.56
# Our unit glyphs are drawn lighter than the figures, at full width: they narrow less, so that
# their thinner stems stay legible beside the heavy figures; every value with its unit still fits.
UNIT_WIDTH = 0.75
# The width class of the narrowed face: extra-condensed, about 62.5 % of the normal width.
WIDTH_CLASS = 2
# Tabular figures, kerning, and the open digits of stylistic set 1.
FEATURES = ["tnum", "kern", "ss01"]


def build_numbers_font(inter_path, glyphs):
    font = TTFont(inter_path)
    copyright_text = finishing.inter_copyright(font)
    instancer.instantiateVariableFont(font, INSTANCE, inplace=True)
    inter_cmap = font.getBestCmap()
    require("Inter", NUMBERS_TEXT, inter_cmap)
    from_inter = NUMBERS_TEXT + [cp for cp in NUMBERS_SYMBOLS if cp in inter_cmap]
    ours = [cp for cp in NUMBERS_SYMBOLS if cp not in inter_cmap] + NUMBERS_PRIVATE
    require("The glyph source of the numbers font", ours, glyphs)
    reject_unused("The glyph source of the numbers font", sorted(glyphs), ours)

    options = subset.Options()
    options.layout_features = FEATURES
    options.name_IDs += feature_name_ids(font, FEATURES)
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=from_inter)
    subsetter.subset(font)
    equalise_tabular_figures(font)
    compress_glyphs(font, TEXT_WIDTH)

    add_truetype_glyphs(font, [glyphs[cp].compressed(UNIT_WIDTH) if cp in NUMBERS_UNITS else glyphs[cp]
                               for cp in ours])
    copyright_text += f". Unit glyphs, symbols and icons: {finishing.OUR_COPYRIGHT}"
    finishing.set_names(font, FAMILY, POSTSCRIPT, copyright_text, finishing.OFL_NOTICE, finishing.OFL_URL)
    os2 = font["OS/2"]
    os2.usWidthClass = WIDTH_CLASS
    os2.recalcUnicodeRanges(font)
    os2.recalcAvgCharWidth(font)
    os2.updateFirstAndLastCharIndex(font)
    finishing.finish(font)
    return font
