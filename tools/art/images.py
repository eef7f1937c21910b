"""Writes every picture of the game into image/ (and the desktop icons), and
the same pictures drawn at two and three times their size into image@2x/ and
image@3x/.

usage: images.py ROOT [FACTOR ...]   (default factors: 1 2 3)
"""
import os
import sys

import artlib
import board
import pieces
import review
import ui
from artlib import opaque, save_rgb, save_rgba, solid

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."
FACTORS = [int(f) for f in sys.argv[2:]] or [1, 2, 3]
# The computer levels, weakest first, with the ratings shown beside their
# names: the ladder in tools/engine/README.md (Classic fixed at 1000).
LEVEL_RATINGS = [("classic", 1000), ("casual", 1265), ("steady", 1524), ("sharp", 1806),
                 ("strong", 2067), ("master", 2408)]
ICONS = os.path.join(ROOT, "icons")


def folder(factor):
    return os.path.join(ROOT, "image" if factor == 1 else "image@%dx" % factor)


def icon(size):
    """The icon is drawn at its own pixel size, whatever set is being made."""
    factor = artlib.SCALE
    artlib.set_scale(1)
    try:
        return ui.icon(size)
    finally:
        artlib.set_scale(factor)


def pictures(factor):
    artlib.set_scale(factor)
    img = folder(factor)
    os.makedirs(img, exist_ok=True)

    def out(name):
        return os.path.join(img, name)
    save_rgba(out("grid.img"), board.grid_image())
    for i in range(4):
        save_rgb(out("back%02d.img" % i), board.background(i), dither_seed=100 + i)
        save_rgba(out("back%02dm.img" % i), board.overlay(i))
    save_rgba(out("black.img"), pieces.stone(32, "black"))
    save_rgba(out("white.img"), pieces.stone(32, "white"))
    for k in range(3):
        save_rgba(out("wb%d.img" % k), pieces.turning(k))
    save_rgba(out("blackorb.img"), pieces.orb("black"))
    save_rgba(out("whiteorb.img"), pieces.orb("white"))
    save_rgba(out("bargreen.img"), ui.bar_highlight())
    save_rgba(out("numbers.img"), ui.numbers())
    save_rgba(out("emeraldorb2.img"), pieces.emerald(32, bright=False))
    save_rgba(out("emeraldorb3.img"), pieces.emerald(32, bright=True))
    save_rgba(out("marklegal.img"), pieces.legal_mark())
    save_rgba(out("marklast.img"), pieces.last_move_mark())
    save_rgba(out("markhint.img"), pieces.hint_mark())
    save_rgba(out("markcursor.img"), pieces.cursor_mark())
    for kind in ("black", "white"):
        save_rgba(out("pass%s.img" % kind), ui.pass_notice(kind))
    for kind in ("failing", "again"):
        save_rgba(out("saving%s.img" % kind), ui.saving_notice(kind))
    save_rgba(out("title256.img"), ui.title_picture())
    for name, text in (("titlebarcom", "Play against the computer"),
                       ("titlebarhuman", "Two players"), ("titlebarexit", "Exit")):
        save_rgba(out(name + ".img"), ui.title_bar(text))
    for name, text in (("plateplay", "Play again"), ("platetitle", "Title"),
                       ("plateexit", "Exit")):
        save_rgba(out(name + ".img"), ui.menu_plate(text))
    for kind in ("black", "white", "draw"):
        save_rgba(out("win%s.img" % kind), ui.result_plate(kind))
    save_rgb(out("choice.img"), opaque(ui.choice_picture()), dither_seed=200)
    save_rgba(out("titlecontinue.img"), ui.continue_strip())
    save_rgb(out("statistics.img"), opaque(ui.statistics_picture(LEVEL_RATINGS)), dither_seed=300)
    for level, rating in LEVEL_RATINGS:
        save_rgba(out("level%s.img" % level), ui.level_name(level.capitalize(), rating))
    save_rgb(out("options.img"), opaque(ui.options_picture()), dither_seed=400)
    for name, text in (("on", "On"), ("off", "Off"), ("window", "Window"),
                       ("fullscreen", "Full screen"), ("normal", "Normal"), ("fast", "Fast"),
                       ("show", "Show")):
        save_rgba(out("value%s.img" % name), ui.option_value(text))
    save_rgba(out("optionsmark.img"), ui.options_mark())
    save_rgba(out("keys.img"), ui.keys_overlay())
    save_rgb(out("totalblack.img"), solid(640, 480, (0, 0, 0)))
    save_rgb(out("totalwhite.img"), solid(640, 480, (1, 1, 1)))
    save_rgba(out("icon.img"), icon(64 * factor), keyed=False)
    review.pictures(img)


def main():
    for factor in FACTORS:
        pictures(factor)
    if 1 in FACTORS:
        os.makedirs(ICONS, exist_ok=True)
        for size in (32, 48, 256):
            save_rgba(os.path.join(ICONS, "hexflip-%d.png" % size), icon(size), keyed=False)


if __name__ == "__main__":
    main()
