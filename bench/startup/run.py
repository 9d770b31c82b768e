#!/usr/bin/env python3
"""Start-up and idle cost of the bar, against an empty Qt window, under a private Xvfb.

    bench/startup/run.py [BUILD_DIR] [--runs N] [--idle SECONDS]

For each run and each program, from exec: the time to the first painted frame and to the
last change of the window's image (the last paint, once the image has stayed the same for
half a second), the CPU time used by the time the image settled, the CPU time and wakeups
(context switches of all threads) over the idle period that follows a one-second settle,
and the peak RSS at the end. Prints the medians and the ratios to the empty window.

The programs: the empty window; a copy of the bar in a fresh program directory without a
settings file; with ten buttons whose commands are programs; and with ten buttons whose
commands are desktop entries with theme icons, started twice: cold, with an empty icon
cache, then warm, with the cache the cold start left (the normal start). The other starts
of the bar use a cache of their own that one unmeasured start fills first.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import Display, ProgramDirectory, settings_text, slot_record  # noqa: E402

SETTLE = 1.0
# Commands for the ten buttons of the first row, so that start-up resolves ten icons.
BUTTON_COMMANDS = ["python3", "Xvfb", "xdotool", "cmake", "ninja", "git", "gcc", "bash", "sh", "ls"]
# Adwaita icons that come in several sizes, for the ten desktop entries.
THEME_ICONS = ["utilities-terminal", "accessories-text-editor", "accessories-calculator", "applications-games",
               "audio-card", "camera-photo", "dialog-information", "document-new", "applications-internet",
               "address-book-new"]


def ten_program_settings():
    row = [slot_record(shutil.which(command) or command, command) for command in BUTTON_COMMANDS]
    return settings_text(135, 2400, slots=row)


def ten_theme_icon_settings(folder):
    row = []
    for icon in THEME_ICONS:
        entry = os.path.join(folder, f"{icon}.desktop")
        with open(entry, "w") as file:
            file.write(f"[Desktop Entry]\nType=Application\nName={icon}\nExec=true\nIcon={icon}\n")
        row.append(slot_record(entry, icon))
    return settings_text(135, 2400, slots=row)


def threads(pid):
    return os.listdir(f"/proc/{pid}/task")


def cpu_ns(pid):
    """CPU time of every thread, from the scheduler's nanosecond counters."""
    total = 0
    for tid in threads(pid):
        with open(f"/proc/{pid}/task/{tid}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total


def wakeups(pid):
    total = 0
    for tid in threads(pid):
        with open(f"/proc/{pid}/task/{tid}/status") as status:
            for line in status:
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    total += int(line.split()[1])
    return total


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def measure(display, program, watcher, idle, settings=None, cache_home=None):
    with ProgramDirectory(program, settings, prefix="tavilune-bench-") as copy:
        env = dict(display.env, XDG_RUNTIME_DIR=copy.directory)
        if cache_home:
            env["XDG_CACHE_HOME"] = cache_home
        watch = subprocess.Popen([watcher], env=env, stdout=subprocess.PIPE, text=True)
        if watch.stdout.readline().strip() != "ready":
            raise RuntimeError("the frame watcher could not connect")
        started = time.monotonic_ns()
        process = subprocess.Popen([copy.program], cwd=copy.directory, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            seen = watch.stdout.readline().split()
            if watch.wait(35) != 0 or not seen:
                raise RuntimeError(f"no frame from {program}")
            first_paint_ms = (int(seen[0]) - started) / 1e6
            last_paint_ms = (int(seen[1]) - started) / 1e6
            startup_cpu_ms = cpu_ns(process.pid) / 1e6
            time.sleep(SETTLE)
            cpu_before, wakeups_before = cpu_ns(process.pid), wakeups(process.pid)
            time.sleep(idle)
            idle_cpu_ms = (cpu_ns(process.pid) - cpu_before) / 1e6
            idle_wakeups = wakeups(process.pid) - wakeups_before
            return {
                "first paint (ms)": first_paint_ms,
                "last paint (ms)": last_paint_ms,
                "CPU by settling (ms)": startup_cpu_ms,
                "peak RSS (MiB)": peak_rss_kib(process.pid) / 1024,
                f"idle CPU over {idle:g} s (ms)": idle_cpu_ms,
                f"idle wakeups over {idle:g} s": idle_wakeups,
                "threads": len(threads(process.pid)),
            }
        finally:
            process.kill()
            process.wait()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    bar = os.path.join(build, "tavilune")
    empty = os.path.join(build, "bench", "startup", "tavilune_empty_window")
    watcher = os.path.join(build, "bench", "startup", "tavilune_first_frame_watch")

    with tempfile.TemporaryDirectory(prefix="tavilune-bench-startup-") as folder, Display() as display:
        def cache(name):
            path = os.path.join(folder, name)
            os.makedirs(path, exist_ok=True)
            return path

        ten_icons = ten_theme_icon_settings(cache("entries"))
        warm_starts = {"bar": None, "10 programs": ten_program_settings()}
        for name, settings in warm_starts.items():
            measure(display, bar, watcher, 0, settings, cache(name))

        columns = ["empty", "bar", "10 programs", "10 icons, cold", "10 icons, warm"]
        results = {name: [] for name in columns}
        for run in range(arguments.runs):
            cold_cache = cache(f"cold {run}")
            starts = [("empty", empty, None, None)]
            starts += [(name, bar, settings, cache(name)) for name, settings in warm_starts.items()]
            # The warm start takes up the cache that the cold one has just filled.
            starts += [("10 icons, cold", bar, ten_icons, cold_cache), ("10 icons, warm", bar, ten_icons, cold_cache)]
            for name, program, settings, cache_home in starts:
                results[name].append(measure(display, program, watcher, arguments.idle, settings, cache_home))
            print(f"run {run + 1}/{arguments.runs} done", flush=True)

    medians = {name: {metric: statistics.median(r[metric] for r in runs) for metric in runs[0]}
               for name, runs in results.items()}
    print(f"\nmedians of {arguments.runs} runs; each bar's ratio to the empty window after its value")
    print(f"{'':30}{'empty':>8}" + "".join(f"{name:>21}" for name in columns[1:]))
    for metric, empty_value in medians["empty"].items():
        row = f"{metric:30}{empty_value:8.1f}"
        for name in columns[1:]:
            value = medians[name][metric]
            row += f"{value:15.1f}" + (f"{value / empty_value:6.2f}" if empty_value else f"{'-':>6}")
        print(row)


if __name__ == "__main__":
    main()
