"""The numbers-and-symbols font: a static Inter instance cut down to the text characters, with
the symbols Inter lacks and our private-use glyphs added."""
from fontTools import subset
from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

import finishing
from coverage import NUMBERS_PRIVATE, NUMBERS_SYMBOLS, NUMBERS_TEXT, reject_unused, require
from layout_names import feature_name_ids
from outlines import add_truetype_glyphs
from tabular import equalise_tabular_figures

FAMILY, POSTSCRIPT = "Kernwald Numbers", "KernwaldNumbers"
# The instance of Inter: semi-bold like the window's regular text, upright.
INSTANCE = {"wght": 600, "slnt": 0}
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

    add_truetype_glyphs(font, [glyphs[cp] for cp in ours])
    copyright_text += f". Unit glyphs, symbols and icons: {finishing.OUR_COPYRIGHT}"
    finishing.set_names(font, FAMILY, POSTSCRIPT, copyright_text, finishing.OFL_NOTICE, finishing.OFL_URL)
    os2 = font["OS/2"]
    os2.recalcUnicodeRanges(font)
    os2.recalcAvgCharWidth(font)
    os2.updateFirstAndLastCharIndex(font)
    finishing.finish(font)
    return font
