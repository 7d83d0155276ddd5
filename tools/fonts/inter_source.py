"""Finds Debian's Inter variable font through fontconfig."""
import subprocess

from fontTools.ttLib import TTFont

WANTED_AXES = {"wght", "slnt"}


def axes_of(path):
    font = TTFont(path, lazy=True)
    return {axis.axisTag for axis in font["fvar"].axes} if "fvar" in font else set()


def find_inter():
    """The Inter file whose variation axes include weight and slant. The same package ships
    weight-only roman and italic files under the same family name, so the axes decide, not
    fontconfig's order; of several such files the first by path is taken."""
    listed = subprocess.run(["fc-list", "--format", "%{file}\n", "Inter"], check=True, capture_output=True,
                            text=True).stdout.split("\n")
    candidates = sorted({path for path in listed if path.endswith((".ttf", ".otf"))})
    for path in candidates:
        if WANTED_AXES <= axes_of(path):
            return path
    return None
