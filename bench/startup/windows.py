#!/usr/bin/env python3
"""The Windows row of the start-up benchmark: tavilune.exe with ten configured buttons, and
without a settings file, against an empty Win32 window (tavilune_empty_window.exe), all under
Wine on a private Xvfb, as ratios in one run.

    bench/startup/windows.py [WINDOWS_BUILD_DIR] [--linux-build DIR] [--runs N]

For each run and each program, from exec: the time to the first painted frame and to the
last change of the window's image (once it has stayed the same for half a second), the CPU
time used by then, and the peak RSS of the program's process. The window watcher is the
Linux build's tavilune_first_frame_watch. The Wine prefix is WINEPREFIX when set, else the
Windows build's test prefix (build-windows/wine-prefix, booted by its tests), else a fresh one
booted first. One wineserver serves every start, started and settled before the first
measured one, so that each start costs what a start on a running desktop costs.
"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from xsession import Display, ProgramDirectory, settings_text, slot_record  # noqa: E402

# Programs and places every Wine prefix has, so that start-up resolves ten icons: programs,
# a document and a folder.
BUTTON_COMMANDS = [
    "C:\\windows\\notepad.exe", "C:\\windows\\regedit.exe", "C:\\windows\\system32\\winecfg.exe",
    "C:\\windows\\system32\\taskmgr.exe", "C:\\windows\\system32\\control.exe", "C:\\windows\\system32\\cmd.exe",
    "C:\\windows\\system32\\winemine.exe", "C:\\windows\\system32\\clock.exe", "C:\\windows\\win.ini",
    "C:\\windows\\system32",
]


def ten_button_settings():
    return settings_text(135, 2400, slots=[slot_record(command, f"button {n}") for n, command in
                                           enumerate(BUTTON_COMMANDS)])


def proc_value(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key):
                return int(line.split()[1])
    return 0


def cpu_ns(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{tid}/schedstat") as stat:
            total += int(stat.read().split()[0])
    return total


def measure(display, program, watcher, settings=None):
    with ProgramDirectory(program, settings, prefix="tavilune-bench-win-") as copy:
        watch = subprocess.Popen([watcher], env=display.env, stdout=subprocess.PIPE, text=True)
        if watch.stdout.readline().strip() != "ready":
            raise RuntimeError("the frame watcher could not connect")
        started = time.monotonic_ns()
        process = subprocess.Popen(["wine", copy.program], cwd=copy.directory, env=display.env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            seen = watch.stdout.readline().split()
            if watch.wait(35) != 0 or not seen:
                raise RuntimeError(f"no frame from {program}")
            return {
                "first paint (ms)": (int(seen[0]) - started) / 1e6,
                "last paint (ms)": (int(seen[1]) - started) / 1e6,
                "CPU by settling (ms)": cpu_ns(process.pid) / 1e6,
                "peak RSS (MiB)": proc_value(process.pid, "VmHWM:") / 1024,
            }
        finally:
            process.kill()
            process.wait()
            # Nothing of this start may still be on the screen when the next one is watched.
            while display.xdotool("search", "--onlyvisible", "--pid", str(process.pid)):
                time.sleep(0.05)


def prepared_prefix(build, scratch):
    prefix = os.environ.get("WINEPREFIX") or os.path.join(build, "wine-prefix")
    if os.path.isdir(prefix):
        return prefix
    prefix = os.path.join(scratch, "prefix")
    env = dict(os.environ, WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    subprocess.run(["wineboot", "-i"], env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, check=True)
    return prefix


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build_dir", nargs="?", default=os.path.join(here, "..", "..", "build-windows"))
    parser.add_argument("--linux-build", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build_dir)
    bar = os.path.join(build, "tavilune.exe")
    empty = os.path.join(build, "bench", "startup", "windows", "tavilune_empty_window.exe")
    watcher = os.path.join(os.path.abspath(arguments.linux_build), "bench", "startup", "tavilune_first_frame_watch")

    with tempfile.TemporaryDirectory(prefix="tavilune-bench-windows-") as scratch, Display() as display:
        display.env.update(WINEPREFIX=prepared_prefix(build, scratch), WINEDEBUG="-all",
                           WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run(["wineserver", "-k"], env=display.env)
        subprocess.run(["wineserver", "-w"], env=display.env)
        server = subprocess.Popen(["wineserver", "-f", "-p"], env=display.env)
        try:
            starts = [("empty", empty, None), ("bar", bar, None), ("bar, 10 buttons", bar, ten_button_settings())]
            for name, program, settings in starts:  # unmeasured: Wine's own start-up, the files in the cache
                measure(display, program, watcher, settings)
            results = {name: [] for name, _, _ in starts}
            for run in range(arguments.runs):
                for name, program, settings in starts:
                    results[name].append(measure(display, program, watcher, settings))
                print(f"run {run + 1}/{arguments.runs} done", flush=True)
        finally:
            subprocess.run(["wineserver", "-k"], env=display.env)
            server.wait()

    medians = {name: {metric: statistics.median(r[metric] for r in runs) for metric in runs[0]}
               for name, runs in results.items()}
    columns = [name for name, _, _ in starts]
    print(f"\nunder Wine, medians of {arguments.runs} runs; each bar's ratio to the empty window after its value")
    print(f"{'':24}{'empty':>10}" + "".join(f"{name:>22}" for name in columns[1:]))
    for metric, empty_value in medians["empty"].items():
        row = f"{metric:24}{empty_value:10.1f}"
        for name in columns[1:]:
            value = medians[name][metric]
            row += f"{value:16.1f}" + (f"{value / empty_value:6.2f}" if empty_value else f"{'-':>6}")
        print(row)


if __name__ == "__main__":
    main()
