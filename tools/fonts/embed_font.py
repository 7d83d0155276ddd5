"""The display face: Inter's variable font cut down to a few characters, its axes kept."""
from fontTools import subset
from fontTools.ttLib import TTFont

import finishing
from coverage import EMBED_TEXT, require

FAMILY, POSTSCRIPT = "Kernwald Embed", "KernwaldEmbed"


def build_embed_font(inter_path):
    font = TTFont(inter_path)
    copyright_text = finishing.inter_copyright(font)
    require("Inter", EMBED_TEXT, font.getBestCmap())
    options = subset.Options()
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=EMBED_TEXT)
    subsetter.subset(font)
    finishing.set_names(font, FAMILY, POSTSCRIPT, copyright_text, finishing.OFL_NOTICE, finishing.OFL_URL,
                        variable=True)
    font["OS/2"].recalcUnicodeRanges(font)
    finishing.finish(font)
    return font
