"""What every generated font gets: names of our own and fixed dates, so that a build writes the
same bytes every time."""

VENDOR = "KRNW"
VERSION = "Version 1.000"
OUR_COPYRIGHT = "Copyright 2026 Kernwald"
OFL_NOTICE = ("This Font Software is licensed under the SIL Open Font License, Version 1.1. "
              "This license is available with a FAQ at: https://openfontlicense.org")
OFL_URL = "https://openfontlicense.org"
# 2026-01-01 00:00:00 UTC in seconds since 1904-01-01, the epoch of the head table.
FIXED_DATE = 3850070400
# Name IDs this generator writes, and those describing the source font that it drops (trademark,
# manufacturer, designer, addresses, typographic family and style, compatible and sample names).
WRITTEN_NAME_IDS = {0, 1, 2, 3, 4, 5, 6, 13, 14, 25}
DROPPED_NAME_IDS = {7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21}


def inter_copyright(inter):
    return inter["name"].getDebugName(0)


def set_names(font, family, postscript, copyright_text, licence, licence_url, variable=False):
    """Family "family", style Regular, in Windows name records only; names the layout tables and
    the variation axes refer to are kept."""
    name = font["name"]
    name.names = [n for n in name.names
                  if n.nameID not in WRITTEN_NAME_IDS | DROPPED_NAME_IDS and n.platformID == 3]
    strings = {0: copyright_text, 1: family, 2: "Regular", 3: f"{VENDOR};{postscript}", 4: family, 5: VERSION,
               6: postscript + ("" if variable else "-Regular"), 13: licence, 14: licence_url}
    if variable:
        strings[25] = postscript
    for name_id, text in strings.items():
        name.setName(text, name_id, 3, 1, 0x409)
    name.names.sort(key=lambda n: (n.platformID, n.platEncID, n.langID, n.nameID))
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript + "-Regular"]
        top = cff.topDictIndex[0]
        top.FamilyName, top.FullName, top.Copyright, top.Notice = family, family, copyright_text, ""


def finish(font):
    font["head"].created = font["head"].modified = FIXED_DATE
    font["OS/2"].achVendID = VENDOR
    font.recalcTimestamp = False
