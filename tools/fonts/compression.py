"""Narrows TrueType glyphs horizontally: outlines, advances, side bearings and kerning together,
so that text set with them is the same text, only narrower."""
from fontTools.misc.roundTools import otRound

# Pair adjustment is the only positioning the numbers font keeps (kerning).
PAIR_ADJUSTMENT = 2
HORIZONTAL_VALUES = ("XPlacement", "XAdvance")


def compress_glyphs(font, factor):
    """Scales every glyph of the font horizontally by factor, and the pair kerning with them."""
    glyf, hmtx = font["glyf"], font["hmtx"]
    names = font.getGlyphOrder()
    for name in names:
        glyph = glyf[name]
        if glyph.isComposite():
            for component in glyph.components:
                transform = getattr(component, "transform", None)
                if transform and (transform[0][1] or transform[1][0]):
                    raise ValueError(f"{name}: a rotated or skewed component does not scale along x alone")
                component.x = otRound(component.x * factor)
        elif glyph.numberOfContours:
            glyph.coordinates.scale((factor, 1))
            glyph.coordinates.toInt()
    # Composites take their bounds from their components, so only now that all are scaled.
    for name in names:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        hmtx[name] = (otRound(advance * factor), glyph.xMin if glyph.numberOfContours else 0)
    compress_kerning(font["GPOS"].table, factor)


def compress_kerning(gpos, factor):
    for lookup in gpos.LookupList.Lookup:
        if lookup.LookupType != PAIR_ADJUSTMENT:
            raise ValueError(f"positioning lookup type {lookup.LookupType} is not scaled")
        for table in lookup.SubTable:
            for first, second in pair_values(table):
                for record in (first, second):
                    for field in HORIZONTAL_VALUES:
                        if record is not None and hasattr(record, field):
                            setattr(record, field, otRound(getattr(record, field) * factor))


def pair_values(table):
    """The (first, second) value records of a pair adjustment subtable in either format."""
    if table.Format == 1:
        pairs = [pair for pair_set in table.PairSet for pair in pair_set.PairValueRecord]
    else:
        pairs = [pair for row in table.Class1Record for pair in row.Class2Record]
    return [(getattr(pair, "Value1", None), getattr(pair, "Value2", None)) for pair in pairs]
