#!/usr/bin/env python3
"""Writes the three fonts embedded in the plug-in from our glyph sources and Debian's Inter.

  make_fonts.py --find-inter                     prints the Inter file the build uses
  make_fonts.py --inter FILE --glyphs DIR --out DIR

Needs fontTools (Debian's python3-fonttools). Fails, writing nothing, when a code point a font
must map has no glyph."""
import argparse
import os
import sys

from coverage import CoverageError
from embed_font import build_embed_font
from glyph_source import read_glyphs
from inter_source import find_inter
from numbers_font import build_numbers_font
from plugin_symbols import build_plugin_symbols


def build_all(inter, glyph_folder):
    symbols = read_glyphs(os.path.join(glyph_folder, "symbols.json"))
    icons = read_glyphs(os.path.join(glyph_folder, "plugin-symbols.json"))
    return {
        "KrnNumbersCompressed.ttf": build_numbers_font(inter, symbols),
        "PluginSymbols.otf": build_plugin_symbols(icons),
        "CustomEmbedFont.ttf": build_embed_font(inter),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--find-inter", action="store_true")
    parser.add_argument("--inter")
    parser.add_argument("--glyphs")
    parser.add_argument("--out")
    args = parser.parse_args()
    if args.find_inter:
        inter = find_inter()
        if inter is None:
            sys.exit("no Inter font with weight and slant axes is installed (Debian package fonts-inter-variable)")
        print(inter)
        return
    if not (args.inter and args.glyphs and args.out):
        parser.error("--inter, --glyphs and --out are needed")
    try:
        fonts = build_all(args.inter, args.glyphs)
    except CoverageError as error:
        sys.exit(f"make_fonts.py: {error}")
    os.makedirs(args.out, exist_ok=True)
    for name, font in fonts.items():
        path = os.path.join(args.out, name)
        font.save(path + ".part")
        os.replace(path + ".part", path)


if __name__ == "__main__":
    main()
