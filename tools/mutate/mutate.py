#!/usr/bin/env python3
"""Plants each fault of faults.py in a scratch copy of the tree, builds it,
runs every test program and says which of them noticed.

    nice -n 10 python3 tools/mutate/mutate.py            # the whole table, but the
                                                         # faults marked unnoticeable
    nice -n 10 python3 tools/mutate/mutate.py --marked   # those too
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
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
sys.path.insert(0, str(HERE))
from faults import FAULTS  # noqa: E402

FAILED_TEST = re.compile(r"^\[  FAILED  \] (\S+\.\S+)", re.MULTILINE)
STARTED_TEST = re.compile(r"^\[ RUN      \] (\S+\.\S+)", re.MULTILINE)
PASSED_TEST = re.compile(r"^\[       OK \] (\S+\.\S+) \((\d+) ms\)", re.MULTILINE)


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
    # A plain optimised build without sanitizers or debug information: the
    # suite runs in seconds rather than minutes, and each fault rebuilds only
    # what it touches. ccache, where installed, makes building the clean file
    # back after each fault a lookup, and lld makes each relink quick.
    arguments = ["-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DNDEBUG",
                 "-DHEXFLIP_BENCHMARKS=OFF"]
    if shutil.which("ccache"):
        arguments += ["-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"]
    if shutil.which("ld.lld"):
        arguments += ["-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld"]
    stamp = build / "mutate-configuration"
    if (build / "build.ninja").exists() and stamp.is_file() and \
            stamp.read_text() == "\n".join(arguments):
        return
    shutil.rmtree(build, ignore_errors=True)
    subprocess.run(["cmake", "-S", str(tree), "-B", str(build)] + arguments,
                   check=True, stdout=subprocess.DEVNULL)
    stamp.write_text("\n".join(arguments))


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
        command = test["command"]
        if any(argument.startswith("--gtest_") for argument in command):
            # Each test's start and time: a test that hangs is then known by
            # name, and run alone it is given a time of its own.
            command = command + ["--gtest_brief=0"]
        programs.append({
            "name": name.removesuffix(".shuffled"),
            "command": command,
            "test_ms": {},
            "folder": properties.get("WORKING_DIRECTORY", str(build)),
            "environment": environment,
        })
    return programs


class Suite:
    """Runs test programs, two at a time, and stops them all at the first
    failure unless every program is wanted."""

    def __init__(self, jobs, every=False, timing=False):
        self.jobs = jobs
        self.every = every
        self.timing = timing  # keeps each passing test's time (the clean tree's)
        self.lock = threading.Lock()
        self.running = set()
        self.stopped = False

    def run_program(self, program, timeout, arguments=()):
        """(outcome, failed test names, seconds): outcome is None when it
        passed, or when it was stopped because another program failed."""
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
            with self.lock:
                if self.stopped:
                    return None, [], 0.0
                process = subprocess.Popen(
                    program["command"] + list(arguments), cwd=program["folder"],
                    env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                    start_new_session=True)
                self.running.add(process)
            try:
                output, _ = process.communicate(timeout=timeout)
            except subprocess.TimeoutExpired:
                kill(process)
                output, _ = process.communicate()
                return self.settle(process, "timeout", hanging_tests(output), begin)
            text = output.decode(errors="replace")
            if process.returncode == 0:
                if self.timing:
                    program["test_ms"].update(
                        (name, int(ms)) for name, ms in PASSED_TEST.findall(text))
                return self.settle(process, None, [], begin)
            failed = list(dict.fromkeys(FAILED_TEST.findall(text)))
            if process.returncode < 0:
                outcome = "signal " + signal.Signals(-process.returncode).name
            else:
                outcome = "exit %d" % process.returncode
            return self.settle(process, outcome, failed, begin)

    def settle(self, process, outcome, failed, begin):
        with self.lock:
            self.running.discard(process)
            if self.stopped:
                # Killed because another program caught the fault first.
                return None, [], time.monotonic() - begin
            if outcome and not self.every:
                self.stopped = True
                for other in self.running:
                    kill(other)
        return outcome, failed, time.monotonic() - begin

    def run(self, programs):
        """{program name: (outcome, failed tests)} for the programs that failed."""
        with ThreadPoolExecutor(max_workers=self.jobs) as pool:
            results = list(pool.map(
                lambda program: self.run_program(program, program["timeout"]), programs))
        return {program["name"]: (outcome, failed)
                for (outcome, failed, _), program in zip(results, programs) if outcome}


def kill(process):
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def hanging_tests(output):
    """The test a program was in when it was stopped, as a list."""
    text = output.decode(errors="replace")
    ended = set(name for name, _ in PASSED_TEST.findall(text)) | set(FAILED_TEST.findall(text))
    started = [name for name in STARTED_TEST.findall(text) if name not in ended]
    return started[-1:]


def is_gtest(program):
    return any(argument.startswith("--gtest_") for argument in program["command"])


def run_remembered(programs, remembered):
    """Runs alone the tests that caught this fault last time, if their program
    was built again: a fault still caught is then told in a moment, whatever
    else the suite holds. The result, as Suite.run's, or None."""
    if not remembered:
        return None
    for program in programs:
        if program["name"] == remembered["program"] and is_gtest(program):
            tests = remembered["tests"]
            timeout = program["timeout"]
            if all(name in program["test_ms"] for name in tests):
                # A test that hangs now is caught in seconds, not the whole
                # program's time.
                timeout = min(timeout, 3 * sum(program["test_ms"][name] for name in tests) / 1000 + 5)
            outcome, failed, _ = Suite(1).run_program(
                program, timeout, ["--gtest_filter=" + ":".join(tests)])
            return {program["name"]: (outcome, failed)} if outcome else None
    return None


def binary_times(programs, build):
    """For each program, when the built programs it runs (itself, or those a
    script is given) were last written."""
    times = {}
    for program in programs:
        built = [argument for argument in program["command"]
                 if argument.startswith(str(build) + os.sep)]
        stamps = []
        for name in built:
            try:
                stamps.append(os.stat(name).st_mtime_ns)
            except OSError:
                stamps.append(None)
        times[program["name"]] = stamps
    return times


def load_catchers(path):
    """The tests that caught each fault: those of this machine's last run,
    over those kept in the tree, so that a first run is as quick as later
    ones. An entry gone stale costs only time."""
    catchers = {}
    for source in (HERE / "catchers.json", path):
        try:
            catchers.update(json.loads(source.read_text()))
        except (OSError, ValueError):
            pass
    return catchers


def save_catchers(path, catchers):
    partial = path.with_suffix(".partial")
    # A line a fault, so that a change to the kept copy reads as a diff.
    lines = ["  %s: %s" % (json.dumps(name), json.dumps(catchers[name])) for name in sorted(catchers)]
    partial.write_text("{\n" + ",\n".join(lines) + "\n}\n")
    partial.replace(path)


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
        if outcome == "timeout" and shown:
            shown = "timeout in " + shown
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
    parser.add_argument("--marked", action="store_true",
                        help="also run the faults marked as noticed by nobody (a fault "
                             "named by its id is run all the same)")
    parser.add_argument("--scratch", default=str(REPO / "build" / "mutate"),
                        help="where the copy of the tree and its build live")
    options = parser.parse_args()

    check_table()
    faults = [f for f in FAULTS
              if not options.only or any(word in f["id"] or word in f["file"]
                                         for word in options.only)]
    if options.list:
        for fault in faults:
            stale = staleness(fault, REPO)
            mark = "stale: " + stale if stale else (
                "unnoticeable: " + fault["unnoticeable"] if fault.get("unnoticeable") else "")
            say("%-28s %-36s %s%s" % (fault["id"], fault["file"], fault["notice"],
                                      "\n" + " " * 29 + mark if mark else ""))
        say("%d faults" % len(faults))
        return 0

    # Showing that a marked fault survives takes every program it reaches,
    # run to the end: minutes each.
    not_run = [f for f in faults if f.get("unnoticeable") and not options.marked
               and f["id"] not in options.only]
    faults = [f for f in faults if f not in not_run]
    begin = time.monotonic()
    scratch = Path(options.scratch)
    tree, build = scratch / "tree", scratch / "build"
    os.environ.setdefault("CCACHE_DIR", str(scratch / "ccache"))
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
    clean = Suite(options.jobs, every=True, timing=True)
    with ThreadPoolExecutor(max_workers=options.jobs) as pool:
        first_runs = list(pool.map(lambda program: clean.run_program(program, 1800), programs))
    for program, (outcome, failed, seconds[program["name"]]) in zip(programs, first_runs):
        if outcome:
            # Once more: a program that passes then fails by chance (an end-to-end
            # check on a loaded machine) would call every fault caught, so it
            # is left out, and said so.
            first = describe({program["name"]: (outcome, failed)})
            outcome, failed, seconds[program["name"]] = Suite(1).run_program(program, 1800)
            if outcome:
                sys.exit("the clean tree fails: " + first)
            say("left out, it failed once on the clean tree: " + first)
            continue
        program["timeout"] = options.timeout or int(3 * seconds[program["name"]] + 20)
        if is_gtest(program) and not options.every:
            # Within a program too, the first failing test is enough.
            program["command"] = program["command"] + ["--gtest_fail_fast"]
        steady.append(program)
    programs = steady
    # The quickest first: a caught fault is told soonest, and the slow ones
    # are started only for faults that survive the rest.
    programs.sort(key=lambda program: seconds[program["name"]])
    say("clean tree: built and passed in %.0f s; %d test programs (%s)" % (
        time.monotonic() - begin, len(programs),
        ", ".join("%s %.0f s" % (p["name"], seconds[p["name"]]) for p in programs)))

    catchers_path = scratch / "catchers.json"
    catchers = load_catchers(catchers_path)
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
        before = binary_times(programs, build)
        try:
            built, log = build_tree(build, options.jobs)
            # Only a program built again, or a script given one, can behave
            # differently.
            after = binary_times(programs, build)
            reached = [p for p in programs if after[p["name"]] != before[p["name"]]]
            remembered = catchers.get(fault["id"])
            caught = None
            if built and not options.every:
                caught = run_remembered(reached, remembered)
            if built and caught is None:
                # The program that caught it last time first, then the quickest.
                first = remembered["program"] if remembered else None
                reached.sort(key=lambda p: p["name"] != first)
                caught = Suite(options.jobs, options.every).run(reached)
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
            name, (_, failed) = sorted(caught.items())[0]
            catchers[fault["id"]] = {"program": name, "tests": failed}
            save_catchers(catchers_path, catchers)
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
    if not_run:
        say("%d marked as noticed by nobody, not run (--marked runs them): %s" % (
            len(not_run), ", ".join(f["id"] for f in not_run)))
    for fault, state, detail in results:
        if state in ("survived", "stale", "no build"):
            say("  %-9s %s: %s" % (state, fault["id"], fault["notice"]))
    return 1 if any(state in ("survived", "no build") for _, state, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
