"""The review's pictures: the panel beside the board, the keys' panel, the
control on the result and replay screens, a small digit strip, the words
the panel shows as the review goes, and small stones.

usage: review.py ROOT [FACTOR ...]   (default factors: 1 2 3)

images.py draws them with the rest; this script alone redraws only these.
The places named below are the game's (src/flow/review_screen.cpp).
"""
import os
import sys

import numpy as np

import artlib
import pieces
import ui
from artlib import (FONT_TITLE, FONT_UI, blank, draw, fit_size, hexrgb, over, paste, save_rgba)
from ui import GOLD, glass_panel, gold_text_fill, text_layers

# The panel, drawn at (522, 4): 116x428. The game draws into it the move's
# number at (570, 54) and its mover's stone at (606, 53), the ply's two lines
# of words at y 86 and 106 (x 534), the match's summary lines from y 228,
# 22 apart, and the progress bar at y 252.
PANEL_SIZE = (116, 428)
# The close control inside the panel, in the panel's own pixels.
CLOSE_BOX = (14, 378, 88, 34)
# The keys' panel, drawn at (2, 4).
KEYS_SIZE = (116, 190)
# The control that opens the review, drawn at (546, 400).
BUTTON_SIZE = (88, 34)
# The small digits: ten cells of 11x16 in a row.
DIGIT_SIZE = (11, 16)
# The words: cells of 104x18, one under another, in the game's order.
WORD_SIZE = (104, 18)
WORDS = ("Best move", "Cost", "stones", "stone", "counted exactly", "estimated",
         "Not reviewed", "A pass", "The start", "Not counted yet", "mistakes", "mistake",
         "No mistakes", "Largest: move", "Analysing", "Paused")
STONE_SIZE = 18

PALE = (hexrgb("f4f0e2"), hexrgb("d9d2b8"))
MINT = (hexrgb("d8f2e8"), hexrgb("a8d8c6"))


def _rule(w, h, y, x0, x1):
    _, mid, _ = GOLD

    def fn(ctx):
        ctx.set_line_width(1.0)
        ctx.move_to(x0, y + 0.5)
        ctx.line_to(x1, y + 0.5)
        ctx.set_source_rgba(mid[0], mid[1], mid[2], 0.55)
        ctx.stroke()
    return draw(w, h, fn)


def _label(w, h, text, x, cy, size=13.0, fill=MINT, bold=False, cx=None):
    if cx is not None:
        return text_layers(w, h, text, size, FONT_UI, cx=cx, cy=cy, fill=fill, shadow=0.6,
                           shadow_dy=1, bold=bold)
    return text_layers(w, h, text, size, FONT_UI, x=x, cy=cy, fill=fill, shadow=0.6, shadow_dy=1,
                       bold=bold)


def _heading(w, h, text, cy, size=20.0):
    return text_layers(w, h, text, size, FONT_TITLE, cx=w / 2.0, cy=cy, fill=gold_text_fill(),
                       outline=hexrgb("1a1306"), outline_w=1.0, shadow=0.7, shadow_dy=1)


def _button(w, h, x, y, bw, bh, text, key):
    """A small glass control: its name, and its key in a little cap."""
    img = glass_panel(w, h, x, y, bw, bh, 9, trim=1.2, shadow=False)
    size = fit_size(FONT_TITLE, text, bw - 34, 14.0)
    img = over(img, text_layers(w, h, text, size, FONT_TITLE, cx=x + (bw - 24) / 2.0 + 2,
                                cy=y + bh / 2.0, fill=gold_text_fill(), outline=hexrgb("1a1306"),
                                outline_w=0.8, shadow=0.6, shadow_dy=1))
    cap_w = 8 + 6 * len(key)
    cap_x, cap_y = x + bw - cap_w - 7, y + bh / 2.0 - 8
    _, mid, light = GOLD

    def cap(ctx):
        artlib.rounded_rect(ctx, cap_x, cap_y, cap_w, 16, 3)
        ctx.set_source_rgba(mid[0], mid[1], mid[2], 0.9)
        ctx.set_line_width(1.0)
        ctx.stroke()
    img = over(img, draw(w, h, cap))
    img = over(img, _label(w, h, key, 0, cap_y + 8, 10.0, fill=(light, light), bold=True,
                           cx=cap_x + cap_w / 2.0))
    return img


def panel():
    w, h = PANEL_SIZE
    img = glass_panel(w, h, 2, 2, w - 4, h - 4, 12)
    img = over(img, _heading(w, h, "Review", 22.0))
    img = over(img, _rule(w, h, 38, 12, w - 12))
    img = over(img, _label(w, h, "Move", 12, 58.0))
    img = over(img, _rule(w, h, 76, 12, w - 12))
    # The marks as the board shows them, named.
    img = paste(img, pieces.hint_mark(), 6, 124)
    img = over(img, _label(w, h, "best move", 42, 140.0, 12.0))
    img = paste(img, pieces.stone(32, "black"), 6, 158)
    img = paste(img, pieces.last_move_mark(), 6, 158)
    img = over(img, _label(w, h, "move played", 42, 174.0, 12.0))
    img = over(img, _rule(w, h, 198, 12, w - 12))
    img = over(img, _label(w, h, "The match", 12, 212.0, 13.0, fill=gold_text_fill(), bold=True))
    x, y, bw, bh = CLOSE_BOX
    img = over(img, _button(w, h, x, y, bw, bh, "Close", "Esc"))
    return img


def keys():
    w, h = KEYS_SIZE
    img = glass_panel(w, h, 2, 2, w - 4, h - 4, 12)
    img = over(img, _heading(w, h, "Keys", 22.0, 18.0))
    img = over(img, _rule(w, h, 38, 12, w - 12))
    lines = (("Left  Right", "a move back, on"), ("Home  End", "the start, the end"),
             ("Click", "on; right: back"), ("Esc", "close"))
    for k, (key, what) in enumerate(lines):
        top = 46 + 35 * k
        img = over(img, _label(w, h, key, 12, top + 8.0, 13.0, fill=gold_text_fill(), bold=True))
        img = over(img, _label(w, h, what, 12, top + 24.0, 12.0))
    return img


def button():
    w, h = BUTTON_SIZE
    return _button(w, h, 1, 1, w - 2, h - 2, "Review", "R")


def digits():
    cw, ch = DIGIT_SIZE
    img = blank(10 * cw, ch)
    for d in range(10):
        cell = text_layers(cw, ch, str(d), 14.0, FONT_UI, cx=cw / 2.0, cy=ch / 2.0,
                           fill=(hexrgb("ffffff"), hexrgb("e2dcc6")), outline=hexrgb("081210"),
                           outline_w=1.0, shadow=0.5, shadow_dy=1)
        img[:, artlib.dev(cw * d):artlib.dev(cw * d + cw)] = cell
    return img


def words():
    cw, ch = WORD_SIZE
    img = blank(cw, ch * len(WORDS))
    for k, word in enumerate(WORDS):
        size = fit_size(FONT_UI, word, cw - 2, 13.0, bold=False)
        fill = gold_text_fill() if word in ("Best move", "No mistakes") else PALE
        cell = text_layers(cw, ch, word, size, FONT_UI, x=1.0, cy=ch / 2.0, fill=fill,
                           shadow=0.6, shadow_dy=1, bold=False)
        img[artlib.dev(ch * k):artlib.dev(ch * k + ch)] = cell
    return img


def pictures(folder):
    """Writes the review's pictures at the scale set (artlib.set_scale)."""
    def out(name):
        return os.path.join(folder, name)
    save_rgba(out("reviewpanel.img"), panel())
    save_rgba(out("reviewkeys.img"), keys())
    save_rgba(out("reviewbutton.img"), button())
    save_rgba(out("reviewdigits.img"), digits())
    save_rgba(out("reviewwords.img"), words())
    for colour in ("black", "white"):
        save_rgba(out("review%s.img" % colour),
                  pieces.stone(STONE_SIZE, colour, STONE_SIZE / 32.0))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    factors = [int(f) for f in sys.argv[2:]] or [1, 2, 3]
    for factor in factors:
        artlib.set_scale(factor)
        folder = os.path.join(root, "image" if factor == 1 else "image@%dx" % factor)
        os.makedirs(folder, exist_ok=True)
        pictures(folder)


if __name__ == "__main__":
    main()
