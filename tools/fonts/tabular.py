"""Tabular figures that are really all of one width: Inter's instances between its masters give
the tabular four a few units less than the other tabular digits."""

DIGITS = "0123456789"


def single_substitutions(font, tag):
    """The glyph-to-glyph substitutions of a feature's single-substitution lookups."""
    gsub = font["GSUB"].table
    mapping = {}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == tag:
            for index in record.Feature.LookupListIndex:
                for table in gsub.LookupList.Lookup[index].SubTable:
                    mapping.update(getattr(table, "mapping", {}))
    return mapping


def equalise_tabular_figures(font):
    """Gives each tabular digit the widest one's advance, its outline moved to stay centred."""
    cmap = font.getBestCmap()
    tabular = single_substitutions(font, "tnum")
    glyphs = sorted({tabular.get(cmap[ord(d)], cmap[ord(d)]) for d in DIGITS})
    glyf, hmtx = font["glyf"], font["hmtx"]
    width = max(hmtx[name][0] for name in glyphs)
    for name in glyphs:
        advance, left = hmtx[name]
        shift = (width - advance + 1) // 2
        if shift or advance != width:
            glyph = glyf[name]
            if glyph.isComposite():
                for component in glyph.components:
                    component.x += shift
            elif glyph.numberOfContours:
                glyph.coordinates.translate((shift, 0))
            glyph.recalcBounds(glyf)
            hmtx[name] = (width, left + shift)
