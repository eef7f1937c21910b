#!/usr/bin/env bash
# Retakes the screenshots in docs/: builds the game, runs it under a private
# Xvfb screen (640 by 480 unless asked otherwise), plays it with xdotool
# clicks and captures the screen with ImageMagick's import.
#
#   bash tools/screenshots.sh [output folder, default docs]
#
# Settings (environment):
#   HEXFLIP_SHOTS_BUILD   build folder           (default build/screenshots)
#   HEXFLIP_SHOTS_LIMIT   seconds for the run    (default 900)
#   HEXFLIP_SHOTS_ONLY    space-separated names to take, e.g. "title result"
#                         (default: all of title side-choice flip pause-menu
#                         match-set0..3 result review)
#   HEXFLIP_SHOTS_SCREEN  the screen's size, e.g. 1920x1080 (default 640x480);
#                         other sizes than 640x480 name the files
#                         title-1920x1080.png and so on
#   HEXFLIP_SHOTS_DISPLAY first X display number to try (default 57)
#
# Needs xvfb, xdotool and imagemagick besides the build packages (and evilwm
# for screens other than 640x480: full screen needs a window manager there);
# as root it installs what is missing, otherwise it prints the line to run.
set -euo pipefail
cd "$(dirname "$0")/.."

out=${1:-docs}
build=${HEXFLIP_SHOTS_BUILD:-build/screenshots}
limit=${HEXFLIP_SHOTS_LIMIT:-900}
screen=${HEXFLIP_SHOTS_SCREEN:-640x480}

# --- tools -----------------------------------------------------------------
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
{ command -v import >/dev/null && command -v convert >/dev/null; } || missing+=(imagemagick)
command -v python3 >/dev/null || missing+=(python3)
if [ "$screen" != 640x480 ]; then command -v evilwm >/dev/null || missing+=(evilwm); fi
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi

# --- build -----------------------------------------------------------------
bash tools/setup.sh
# A build folder that Make built, before the presets chose Ninja, is
# configured afresh: CMake refuses to change a folder's generator.
if grep -qsx 'CMAKE_GENERATOR:INTERNAL=Unix Makefiles' "$build"/CMakeCache.txt; then
  rm -rf "$build"/CMakeCache.txt "$build"/CMakeFiles
fi
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j 2
game=$(cd "$build" && pwd)/hexflip

# --- X server and game -----------------------------------------------------
work=$(mktemp -d /tmp/hexflip-shots.XXXXXX)   # mode 700: also the game's lock folder
xvfb_pid=""
wm_pid=""
game_pid=""
# shellcheck disable=SC2317  # run by the EXIT trap
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
  sleep 0.3
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

number=${HEXFLIP_SHOTS_DISPLAY:-57}
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 "${screen}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$number"
for _ in $(seq 50); do
  if xdotool getmouselocation >/dev/null 2>&1; then break; fi
  sleep 0.1
done
xdotool getmouselocation >/dev/null
# Without a window manager the game's full-screen window keeps its first size,
# 640 by 480: on a larger screen a small one makes it cover the screen.
if [ "$screen" != 640x480 ]; then
  evilwm >"$work/wm.log" 2>&1 &
  wm_pid=$!
  sleep 2
fi

mkdir -p "$out"
XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# --- play and capture ------------------------------------------------------
# The driver below reads the screen back (raw grabs are fast) to know where
# the game is: which cells hold which stone (the stones' own pixels), whose
# turn the centre orb shows, which background a match drew, whether the
# result plate is up.
status=0
timeout "$limit" python3 - "$out" "$limit" "$game_pid" "${HEXFLIP_SHOTS_ONLY:-}" "$screen" <<'PYTHON' || status=$?
import os
import subprocess
import sys
import time

OUT, LIMIT, GAME, ONLY = sys.argv[1], float(sys.argv[2]), sys.argv[3], sys.argv[4].split()
SCREEN = sys.argv[5]
SW, SH = (int(n) for n in SCREEN.split("x"))   # the screen
W, H = 640, 480                                # the picture, in its own pixels
SUFFIX = "" if (SW, SH) == (W, H) else "-" + SCREEN
# Where the game shows the picture: as large as fits, aspect kept, centred.
if SW * H > SH * W:
    BOX_H = SH
    BOX_W = (SH * W + H // 2) // H
else:
    BOX_W = SW
    BOX_H = (SW * H + W // 2) // W
BOX_X, BOX_Y = (SW - BOX_W) // 2, (SH - BOX_H) // 2
# On a larger screen the picture is scaled smoothly: colours are compared
# within this distance (the sum over red, green and blue) instead of exactly.
TOLERANCE = 0 if (BOX_W, BOX_H) == (W, H) else 36


def on_screen(x, y):
    """The screen pixel at the middle of the picture pixel (x, y)."""
    return (BOX_X + (2 * x + 1) * BOX_W // (2 * W), BOX_Y + (2 * y + 1) * BOX_H // (2 * H))


def near(a, b, tolerance=None):
    limit = TOLERANCE if tolerance is None else tolerance
    return sum(abs(p - q) for p, q in zip(a, b)) <= limit
DEADLINE = time.monotonic() + LIMIT - 20
WANTED = ONLY or ["title", "side-choice", "flip", "pause-menu",
                  "match-set0", "match-set1", "match-set2", "match-set3", "result", "review"]
taken = set()


def log(*words):
    print("screenshots:", *words, flush=True)


def run(*command, data=None, timeout=20):
    return subprocess.run(command, input=data, capture_output=True, check=True,
                          timeout=timeout).stdout


def grab():
    raw = run("import", "-window", "root", "-depth", "8", "rgb:-")
    if len(raw) != SW * SH * 3:
        raise RuntimeError("unexpected screen size")
    return raw


def save(raw, name):
    path = os.path.join(OUT, name + SUFFIX + ".png")
    # No time stamps in the file: retaking an unchanged screen gives the same bytes.
    run("convert", "-size", f"{SW}x{SH}", "-depth", "8", "rgb:-", "-strip",
        "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9",
        "png24:" + path, data=raw, timeout=180)
    taken.add(name)
    log("saved", path)


def wanted(name):
    return name in WANTED and name not in taken


class Finished(Exception):
    """Every wanted shot is taken."""


def stop_when_done():
    if all(name in taken for name in WANTED):
        raise Finished


def pixel(raw, x, y):
    """The colour shown for the picture pixel (x, y)."""
    sx, sy = on_screen(x, y)
    i = 3 * (sy * SW + sx)
    return tuple(raw[i:i + 3])


def picture(path):
    """(width, height, rgba bytes) of one of the game's pictures."""
    size = run("identify", "-format", "%w %h", path + "[0]").split()
    return int(size[0]), int(size[1]), run("convert", path + "[0]", "-depth", "8", "rgba:-")


def opaque_points(path, step):
    """Pixels of a picture that it covers fully, as (x, y, rgb), every step-th."""
    w, h, data = picture(path)
    points = []
    for y in range(0, h, step):
        for x in range(0, w, step):
            i = 4 * (y * w + x)
            if data[i + 3] == 255:
                points.append((x, y, tuple(data[i:i + 3])))
    return points


def click(x, y, button=1):
    sx, sy = on_screen(x, y)
    run("xdotool", "mousemove", str(sx), str(sy), "click", str(button))


def move(x, y):
    sx, sy = on_screen(x, y)
    run("xdotool", "mousemove", str(sx), str(sy))


def key(name):
    run("xdotool", "key", name)


# The review's progress bar: its frame's top-left pixel is gold while it counts.
REVIEW_BAR = (532, 254)
REVIEW_BAR_GOLD = (0xC9, 0x9C, 0x46)


def review_counted(timeout=300.0):
    """Waits until the review's count is over: the bar gone, the screen still."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        time_left()
        raw = settle(1.0, timeout=20)
        if not near(pixel(raw, *REVIEW_BAR), REVIEW_BAR_GOLD):
            return raw
        time.sleep(1.0)
    raise RuntimeError("the review's count did not end")


def time_left():
    if time.monotonic() > DEADLINE:
        raise TimeoutError("out of time")
    try:
        with open(f"/proc/{GAME}/stat") as stat:
            running = stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        running = False
    if not running:
        raise RuntimeError("the game is no longer running")


# The board: row r 0..8, its cells' 32 by 32 boxes; neighbours are found by
# screen offsets (48 down, 40 across and 24 down or up).
CELLS = []
for r in range(9):
    for c in range(5 + r if r <= 4 else 13 - r):
        CELLS.append((144 + 40 * r + 16, 21 + 24 * abs(r - 4) + 48 * c + 16))
CENTRE = (144 + 40 * 4 + 16, 21 + 48 * 4 + 16)
PLAYABLE = [cell for cell in CELLS if cell != CENTRE]
CELL_SET = set(CELLS)
STEPS = [(0, 48), (0, -48), (40, 24), (40, -24), (-40, 24), (-40, -24)]

SAMPLES = [(16, 16), (12, 20), (20, 12), (10, 10), (22, 22)]
def stone_key(path):
    w, h, data = picture(path)
    return [tuple(data[4 * (y * w + x):4 * (y * w + x) + 3]) for x, y in SAMPLES]
BLACK, WHITE = stone_key("image/black.img"), stone_key("image/white.img")
BLACK_ORB, WHITE_ORB = stone_key("image/blackorb.img"), stone_key("image/whiteorb.img")


def cell_key(raw, cell):
    return [pixel(raw, cell[0] - 16 + x, cell[1] - 16 + y) for x, y in SAMPLES]


def same_key(key, wanted):
    return all(near(a, b) for a, b in zip(key, wanted))


def state(raw, cell):
    key = cell_key(raw, cell)
    if cell == CENTRE:
        return "b" if same_key(key, BLACK_ORB) else "w" if same_key(key, WHITE_ORB) else "?"
    return "B" if same_key(key, BLACK) else "W" if same_key(key, WHITE) else "."


BACKGROUNDS = []
for n in range(4):
    w, h, data = picture(f"image/back0{n}.img")
    BACKGROUNDS.append(tuple(data[4 * (20 * w + 20):4 * (20 * w + 20) + 3]))


def scene_set(raw):
    here = pixel(raw, 20, 20)
    distance = [sum(abs(a - b) for a, b in zip(here, colour)) for colour in BACKGROUNDS]
    best = min(range(4), key=lambda n: distance[n])
    return best if distance[best] <= 6 + TOLERANCE else None


PLATES = [opaque_points(f"image/{name}.img", 9) for name in ("winblack", "winwhite", "windraw")]
def result_showing(raw):
    for points in PLATES:
        same = sum(near(pixel(raw, 93 + x, 61 + y), rgb) for x, y, rgb in points)
        if same >= 0.95 * len(points):
            return True
    return False


def settle(seconds_stable=0.3, timeout=10.0):
    """Waits until two grabs seconds_stable apart are the same; returns the grab."""
    end = time.monotonic() + timeout
    before = grab()
    while True:
        time.sleep(seconds_stable)
        now = grab()
        if now == before or time.monotonic() > end:
            return now
        before = now


def human_turn(timeout=25.0):
    """Waits for black's (the human's) turn with nothing moving, or the result.
    Returns (grab, over)."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        time_left()
        raw = settle()
        if result_showing(raw):
            return raw, True
        if state(raw, CENTRE) == "b":
            return raw, False
        time.sleep(0.2)
    raise RuntimeError("the game did not come back to black's turn")


def candidates(raw):
    """Empty cells next to a white stone first (only those can take a move in
    Reversi), then the other empty cells."""
    empty = [cell for cell in PLAYABLE if state(raw, cell) == "."]
    def near_white(cell):
        return any((cell[0] + dx, cell[1] + dy) in CELL_SET
                   and state(raw, (cell[0] + dx, cell[1] + dy)) == "W" for dx, dy in STEPS)
    first = [cell for cell in empty if near_white(cell)]
    return first + [cell for cell in empty if cell not in first]


TURNING = opaque_points("image/wb1.img", 1)   # the edge-on picture, drawn 8 up and left of the cell box


def edge_on(raw, cell):
    x0, y0 = cell[0] - 16 - 8, cell[1] - 16 - 8
    same = sum(near(pixel(raw, x0 + x, y0 + y), rgb) for x, y, rgb in TURNING)
    return same >= 0.5 * len(TURNING)


def take_flip(before, cell, clicked):
    """Grabs the screen for a second after the click that played at cell and
    keeps the first frame in which a turning stone stands edge-on (about
    0.45 s in: the new stone fades in first, then the captured ones turn)."""
    frames = []
    while time.monotonic() - clicked < 1.0:
        frames.append((time.monotonic() - clicked, grab()))
    whites = [c for c in PLAYABLE if state(before, c) == "W"]
    turning_frames = []
    for moment, raw in frames:
        turning = [c for c in whites if state(raw, c) == "."]
        if not turning:
            continue
        if any(edge_on(raw, c) for c in turning):
            save(raw, "flip")
            log(f"flip frame {moment:.2f} s after the click")
            return
        turning_frames.append((abs(moment - 0.45), moment, raw))
    if turning_frames:
        _, moment, raw = min(turning_frames, key=lambda f: f[0])
        save(raw, "flip")
        log(f"flip frame {moment:.2f} s after the click (no edge-on frame caught)")


def play_one(raw, flip_shot=False):
    """Clicks empty cells until one takes black's stone. Returns True if a move
    played. A cell that changes after its click is taking a stone (nothing
    on the board reacts to the pointer alone)."""
    for cell in candidates(raw):
        time_left()
        before = cell_key(raw, cell)
        clicked = time.monotonic()
        click(*cell)
        for _ in range(3):
            time.sleep(0.06)
            now = grab()
            if cell_key(now, cell) != before:
                if flip_shot:
                    take_flip(raw, cell, clicked)
                return True
    return False


def play_moves(count):
    """Plays up to count black moves (the computer answers). Returns (grab, over)."""
    raw, over = human_turn()
    for _ in range(count):
        if over:
            break
        if not play_one(raw, flip_shot=wanted("flip")):
            time.sleep(1.0)
        raw, over = human_turn()
    return raw, over


w, h, data = picture("image/choice.img")
CHOICE = [(x, y, tuple(data[4 * (y * w + x):4 * (y * w + x) + 3]))
          for x, y in ((560, 40), (600, 300), (500, 120), (20, 440), (620, 470))]


def on_side_choice(raw):
    return all(near(pixel(raw, x, y), rgb) for x, y, rgb in CHOICE)


def choose_black():
    """Clicks black on the side choice until the screen is gone: a click made
    while the screen still opens is not taken (slow on a loaded machine)."""
    for _ in range(10):
        time_left()
        click(100, 100)
        time.sleep(1.0)
        if not on_side_choice(settle()):
            return
    raise RuntimeError("the side choice did not take the click")


def new_match():
    """From black's turn: pause menu, Play again, side choice black."""
    click(600, 240, 3)
    time.sleep(1.5)
    click(160, 324)
    time.sleep(2.5)
    choose_black()


try:
    # Title: wait out the opening (the screen stays the same for a second);
    # then the mouse rests on the first entry so its hover mark shows in the socket.
    move(600, 20)
    time.sleep(3.0)
    end = time.monotonic() + 40
    while True:
        time_left()
        title = settle(1.0, timeout=20)
        if len(set(title[::3 * 97])) > 8:
            break
        if time.monotonic() > end:
            raise RuntimeError("the title screen did not come up")
    move(300, 306)
    time.sleep(0.8)
    title = settle()
    if wanted("title"):
        save(title, "title")

    stop_when_done()
    # Side choice: the pointer over the black region shows its highlight frame.
    click(300, 306)
    time.sleep(2.5)
    move(100, 100)
    time.sleep(0.8)
    if wanted("side-choice"):
        save(settle(), "side-choice")
    choose_black()

    stop_when_done()
    # Matches until every scene set has been seen; the background is drawn at
    # random when a match starts.
    matches = 0
    while True:
        time_left()
        matches += 1
        raw, over = human_turn()
        chosen = scene_set(raw)
        log("match", matches, "scene set", chosen)
        if chosen is not None and wanted(f"match-set{chosen}") or wanted("flip") or wanted("pause-menu"):
            raw, over = play_moves(4)
            if over:
                raise RuntimeError("a match ended after four moves")
            if chosen is not None and wanted(f"match-set{chosen}"):
                save(raw, f"match-set{chosen}")
            if wanted("pause-menu"):
                click(600, 240, 3)
                time.sleep(1.5)
                move(160, 324)
                time.sleep(0.8)
                save(settle(), "pause-menu")
                click(600, 240, 3)
                time.sleep(1.5)
                raw, over = human_turn()
        if not any(wanted(f"match-set{n}") for n in range(4)) and not wanted("flip"):
            break
        if matches >= 60:
            raise RuntimeError("not every scene set came up in 60 matches")
        new_match()

    # Result: play this match to its end.
    if wanted("result") or wanted("review"):
        raw, over = human_turn()
        while not over:
            time_left()
            if not play_one(raw):
                time.sleep(1.0)
            raw, over = human_turn(timeout=40.0)
        move(600, 20)   # off the plates' hot spots, so no hover mark shows
        time.sleep(2.0)
        if wanted("result"):
            save(settle(), "result")
        # The review of that match (R), once its count is over.
        if wanted("review"):
            key("r")
            save(review_counted(), "review")
            key("Escape")
            time.sleep(1.5)
        move(480, 324)
        time.sleep(0.5)
        click(480, 324)   # the Exit plate
        time.sleep(2.0)
except Finished:
    pass
except Exception as error:  # report and leave the clean-up to the shell
    log("stopped:", type(error).__name__, error)
    try:
        failure = os.path.join(os.environ.get("TMPDIR", "/tmp"), "hexflip-shots-failure.png")
        run("convert", "-size", f"{SW}x{SH}", "-depth", "8", "rgb:-", failure, data=grab())
        log("the screen at that moment:", failure)
    except Exception:
        pass
    sys.exit(1)
finally:
    missing = [name for name in WANTED if name not in taken]
    log("taken:", " ".join(sorted(taken)) or "none")
    if missing:
        log("not taken:", " ".join(missing))
PYTHON
if [ "$status" -ne 0 ]; then
  echo "screenshots: the driver stopped (status $status); game log:" >&2
  cat "$work/game.log" >&2
fi
exit "$status"
