#!/usr/bin/env python3
"""Plants each fault of faults.py in a scratch copy of the tree, builds it,
runs every test program and says which of them noticed.

    nice -n 10 python3 tools/mutate/mutate.py            # the whole table
    nice -n 10 python3 tools/mutate/mutate.py search     # faults whose file or
                                                         # id holds "search"
    python3 tools/mutate/mutate.py --list                # the table, stale ones marked

The scratch copy lives in build/mutate/ (tree/ and build/ beside it): made
from the worktree's files at the start of each run (only changed files are
rewritten, so the build stays incremental), and every fault is undone before
the next one is planted. See tools/mutate/README.md.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(HERE))
from faults import FAULTS  # noqa: E402

FAILED_TEST = re.compile(r"^\[  FAILED  \] (\S+\.\S+)", re.MULTILINE)


def say(text):
    print(text, flush=True)


def tracked_files():
    listing = subprocess.run(
        ["git", "ls-files", "-co", "--exclude-standard", "-z"],
        cwd=REPO, check=True, capture_output=True).stdout
    return [name for name in listing.decode().split("\0") if name]


def sync_tree(tree):
    """Makes tree a copy of the worktree's files, rewriting only what differs,
    so that the build's timestamps stay valid."""
    wanted = set(tracked_files())
    for name in sorted(wanted):
        source = REPO / name
        target = tree / name
        if not source.is_file() or source.is_symlink():
            continue
        data = source.read_bytes()
        if target.is_file() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)
        shutil.copymode(source, target)
    for path in sorted(tree.rglob("*"), reverse=True):
        name = path.relative_to(tree).as_posix()
        if path.is_file() and name not in wanted:
            path.unlink()
        elif path.is_dir() and not any(path.iterdir()):
            path.rmdir()


def configure(tree, build):
    if (build / "build.ninja").exists():
        return
    # A plain optimised build without sanitizers: the suite runs in seconds
    # rather than minutes, and each fault rebuilds only what it touches.
    subprocess.run(
        ["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja",
         "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
         "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG",
         "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG",
         "-DHEXFLIP_BENCHMARKS=OFF"],
        check=True, stdout=subprocess.DEVNULL)


def build_tree(build, jobs):
    done = subprocess.run(["cmake", "--build", str(build), "-j", str(jobs)],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    return done.returncode == 0, done.stdout.decode(errors="replace")


def test_programs(build, end_to_end):
    """Each test program once, as CTest runs it whole, and every test of
    CTest's that is not one case of a program (scripts): the command,
    folder and environment, read from CTest's own listing."""
    listing = subprocess.run(["ctest", "--test-dir", str(build), "--show-only=json-v1"],
                             check=True, capture_output=True).stdout
    programs = []
    for test in json.loads(listing)["tests"]:
        name = test["name"]
        one_case = any(argument.startswith("--gtest_filter=") for argument in test["command"])
        if one_case or (name == "EndToEnd.UnderXvfb" and not end_to_end):
            continue
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        environment = {}
        for entry in properties.get("ENVIRONMENT", []):
            key, _, value = entry.partition("=")
            environment[key] = value
        programs.append({
            "name": name.removesuffix(".shuffled"),
            "command": test["command"],
            "folder": properties.get("WORKING_DIRECTORY", str(build)),
            "environment": environment,
        })
    return programs


def run_program(program, timeout):
    """(outcome, failed test names, seconds): outcome is None when it passed."""
    with tempfile.TemporaryDirectory(prefix="hexflip-mutate-") as home:
        environment = dict(os.environ)
        environment.update({
            "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy",
            "HOME": home,
            "XDG_RUNTIME_DIR": home, "XDG_CONFIG_HOME": home + "/config",
            "XDG_STATE_HOME": home + "/state", "XDG_DATA_HOME": home + "/data",
        })
        environment.update(program["environment"])
        begin = time.monotonic()
        process = subprocess.Popen(program["command"], cwd=program["folder"], env=environment,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        try:
            output, _ = process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
            return "timeout", [], time.monotonic() - begin
        seconds = time.monotonic() - begin
        if process.returncode == 0:
            return None, [], seconds
        text = output.decode(errors="replace")
        failed = list(dict.fromkeys(FAILED_TEST.findall(text)))
        if process.returncode < 0:
            outcome = "signal " + signal.Signals(-process.returncode).name
        else:
            outcome = "exit %d" % process.returncode
        return outcome, failed, seconds


def run_suite(programs, jobs, every):
    """{program name: (outcome, failed tests)} for the programs that failed.
    Unless every is set, no program is started once one has failed."""
    failed_once = []

    def run(program):
        if failed_once and not every:
            return None, [], 0.0
        result = run_program(program, program["timeout"])
        if result[0]:
            failed_once.append(program["name"])
        return result

    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(run, programs))
    return {program["name"]: (outcome, failed)
            for (outcome, failed, _), program in zip(results, programs) if outcome}


def binary_times(programs):
    times = {}
    for program in programs:
        try:
            times[program["name"]] = os.stat(program["command"][0]).st_mtime_ns
        except OSError:
            times[program["name"]] = None
    return times


def check_table():
    seen = set()
    for fault in FAULTS:
        for key in ("id", "file", "find", "replace", "notice"):
            if key not in fault:
                sys.exit("faults.py: a fault without '%s': %r" % (key, fault))
        if fault["id"] in seen:
            sys.exit("faults.py: two faults named %s" % fault["id"])
        if fault["find"] == fault["replace"]:
            sys.exit("faults.py: %s replaces its text with itself" % fault["id"])
        seen.add(fault["id"])


def staleness(fault, tree):
    """Why the fault cannot be planted in tree, or None."""
    path = tree / fault["file"]
    if not path.is_file():
        return "no file %s" % fault["file"]
    count = path.read_bytes().decode().count(fault["find"])
    if count == 0:
        return "its text is no longer in %s" % fault["file"]
    if count > 1:
        return "its text is in %s %d times" % (fault["file"], count)
    return None


def describe(caught):
    parts = []
    for name, (outcome, failed) in sorted(caught.items()):
        shown = ", ".join(failed[:2]) + (", ..." if len(failed) > 2 else "")
        parts.append("%s (%s)" % (name, shown if shown else outcome))
    return "; ".join(parts)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("only", nargs="*",
                        help="run only the faults whose id or file contains one of these")
    parser.add_argument("--list", action="store_true", help="print the table and stop")
    parser.add_argument("--timeout", type=int,
                        help="seconds a test program may take before it counts as caught "
                             "(three times its time on the clean tree, and 20 s)")
    parser.add_argument("--jobs", type=int, default=2, help="build jobs and programs at once (2)")
    parser.add_argument("--end-to-end", action="store_true",
                        help="also run the game under Xvfb for every fault")
    parser.add_argument("--every", action="store_true",
                        help="run every program a fault reaches, not only until one fails")
    parser.add_argument("--skip-marked", action="store_true",
                        help="leave out the faults marked as noticed by nobody")
    parser.add_argument("--scratch", default=str(REPO / "build" / "mutate"),
                        help="where the copy of the tree and its build live")
    options = parser.parse_args()

    check_table()
    faults = [f for f in FAULTS
              if not options.only or any(word in f["id"] or word in f["file"]
                                         for word in options.only)]
    if options.skip_marked:
        faults = [f for f in faults if not f.get("unnoticeable")]
    if options.list:
        for fault in faults:
            stale = staleness(fault, REPO)
            mark = "stale: " + stale if stale else (
                "unnoticeable: " + fault["unnoticeable"] if fault.get("unnoticeable") else "")
            say("%-28s %-36s %s%s" % (fault["id"], fault["file"], fault["notice"],
                                      "\n" + " " * 29 + mark if mark else ""))
        say("%d faults" % len(faults))
        return 0

    begin = time.monotonic()
    scratch = Path(options.scratch)
    tree, build = scratch / "tree", scratch / "build"
    tree.mkdir(parents=True, exist_ok=True)
    sync_tree(tree)
    configure(tree, build)
    built, log = build_tree(build, options.jobs)
    if not built:
        say(log[-4000:])
        sys.exit("the clean tree does not build")
    programs = test_programs(build, options.end_to_end)
    seconds = {}
    steady = []
    for program in programs:
        outcome, failed, seconds[program["name"]] = run_program(program, 1800)
        if outcome:
            # Once more: a program that passes then fails by chance (an end-to-end
            # check on a loaded machine) would call every fault caught, so it
            # is left out, and said so.
            first = describe({program["name"]: (outcome, failed)})
            outcome, failed, seconds[program["name"]] = run_program(program, 1800)
            if outcome:
                sys.exit("the clean tree fails: " + first)
            say("left out, it failed once on the clean tree: " + first)
            continue
        program["timeout"] = options.timeout or int(3 * seconds[program["name"]] + 20)
        steady.append(program)
    programs = steady
    # The quickest first: a caught fault is told soonest, and the slow ones
    # are started only for faults that survive the rest.
    programs.sort(key=lambda program: seconds[program["name"]])
    say("clean tree: built and passed in %.0f s; %d test programs (%s)" % (
        time.monotonic() - begin, len(programs),
        ", ".join("%s %.0f s" % (p["name"], seconds[p["name"]]) for p in programs)))

    results = []
    for number, fault in enumerate(faults, 1):
        started = time.monotonic()
        head = "[%d/%d] %s (%s)" % (number, len(faults), fault["id"], fault["file"])
        stale = staleness(fault, tree)
        if stale:
            results.append((fault, "stale", stale))
            say("%s: STALE, %s" % (head, stale))
            continue
        path = tree / fault["file"]
        original = path.read_bytes()
        path.write_bytes(original.decode().replace(fault["find"], fault["replace"], 1).encode())
        before = binary_times(programs)
        try:
            built, log = build_tree(build, options.jobs)
            # Only a program built again can behave differently.
            after = binary_times(programs)
            # A script runs programs of its own: it is always run.
            reached = [p for p in programs if after[p["name"]] != before[p["name"]]
                       or not p["command"][0].startswith(str(build))]
            caught = run_suite(reached, options.jobs, options.every) if built else {}
        finally:
            path.write_bytes(original)
            # Built back at once, so that the next fault's build relinks only its own programs.
            build_tree(build, options.jobs)
        seconds = time.monotonic() - started
        if not built:
            errors = [line for line in log.splitlines() if "error" in line][:2]
            results.append((fault, "no build", " / ".join(errors)))
            say("%s: DOES NOT BUILD (fix the fault) %s" % (head, " / ".join(errors)))
        elif caught:
            results.append((fault, "caught", describe(caught)))
            say("%s: caught by %s  [%.0f s]" % (head, describe(caught), seconds))
        else:
            mark = fault.get("unnoticeable")
            results.append((fault, "unnoticeable" if mark else "survived", mark or ""))
            say("%s: %s  [%.0f s]\n    %s" % (
                head, "survived, marked unnoticeable" if mark else "SURVIVED", seconds,
                mark or "would notice: " + fault["notice"]))

    total = time.monotonic() - begin
    counts = {}
    for _, state, _ in results:
        counts[state] = counts.get(state, 0) + 1
    say("\n%d faults: %s; %d min %02d s" % (
        len(results), ", ".join("%d %s" % (n, s) for s, n in sorted(counts.items())),
        total // 60, total % 60))
    for fault, state, detail in results:
        if state in ("survived", "stale", "no build"):
            say("  %-9s %s: %s" % (state, fault["id"], fault["notice"]))
    return 1 if any(state in ("survived", "no build") for _, state, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
